#pragma once
// The application object the engine drives. Construction registers the test
// devices, installs the game's navigation (GameNavigation) and wires the
// host's device-id, show-home and rewarded-video calls; launching sets up the surface
// (frame interval, design resolution, asset density) and shows the first
// scene; going to the background stops the frame loop and pauses all sound,
// and coming back resumes both (catching up the hearts counter's time in the
// hearts mode).
//
// The desktop program and the test harness create it themselves: construct
// it, set the frame size and device language on it (engine::Application),
// then run(). The phone build goes through quizCreateApplication().
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

class GameApplication : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "My Game";
    static constexpr float kDesignWidth = 480.f;
    static constexpr float kDesignHeight = 320.f;
    static constexpr const char* kHasRewardedVideoKey = "hasRewardedVideo";

    // Asset density for a frame width.
    struct AssetDensity {
        const char* suffix;  // resolutionSuffix: "", "-midres" or "-lowres"
        float scaleFactor;   // content scale factor
    };
    static constexpr AssetDensity kHighDensity{"", 4.26f};
    static constexpr AssetDensity kMediumDensity{"-midres", 2.13f};
    static constexpr AssetDensity kLowDensity{"-lowres", 1.0f};

    GameApplication();
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // A new surface size after launch: the design height is picked again for
    // the new shape; the asset density stays (the assets are loaded at it).
    void applicationScreenSizeChanged(int width, int height) override;

    // The device identifier the host reports.
    static void setDeviceID(std::string id);
    // True when the device identifier is known and is one of the test devices.
    static bool isTestDevice();

    // The design height for a frame of w x h pixels: taller than 2:1 screens
    // get more design points so the layout keeps its width.
    static float designHeightFor(float width, float height);
    static AssetDensity assetDensityFor(float width);

    // --- what the start-up and the foreground run, for this application object ---
    // Makes the first scene; by default the loading scene heading for home.
    // With an empty factory, or one that gives null, the engine is given no scene.
    using SceneFactory = std::function<engine::Ptr<engine::Scene>()>;
    void setFirstSceneFactory(SceneFactory factory) { firstScene_ = std::move(factory); }
    // The first scene is a loading scene heading for level 1, which then
    // plays by itself (the desktop program's --autoplay).
    void startWithAutoPlay();
    // In the hearts mode: create the hearts counter at start-up, and make it
    // catch up the time spent away on return to the foreground. By default
    // PlayHeartsCounter::startWithApplication and ::catchUpOnForeground;
    // tests put their own in place.
    using HeartsHook = std::function<void()>;
    void setHeartsCounterStart(HeartsHook hook) { heartsStart_ = std::move(hook); }
    void setHeartsCatchUp(HeartsHook hook) { heartsCatchUp_ = std::move(hook); }

private:
    SceneFactory firstScene_;
    HeartsHook heartsStart_;
    HeartsHook heartsCatchUp_;
};

// The phone build's start-up calls this once, before the frame loop starts,
// with its JNI environment (unused here). It logs under the tag "main",
// creates the GameApplication and makes it the process's application object,
// destroying one created earlier.
extern "C" void quizCreateApplication(void* jniEnv);

// The application object made by quizCreateApplication, or null.
GameApplication* quizCreatedApplication();
// Destroys that object now instead of at process end (tests).
void quizDestroyCreatedApplication();
