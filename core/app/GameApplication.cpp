#include "core/app/GameApplication.h"

#include <memory>
#include <utility>

#include "core/a11y/Announcer.h"
#include "core/app/GameNavigation.h"
#include "core/app/SceneElements.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/lang/Language.h"
#include "core/scenes/LoaderScene.h"
#include "core/scenes/TimeoutScene.h"
#include "core/util/DebugIDs.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"

#if !defined(QUIZ_TEST_DEVICE_ID_1) || !defined(QUIZ_TEST_DEVICE_ID_2) || !defined(QUIZ_TEST_DEVICE_ID_3)
#error "the test-device identifiers come from the build (cmake/app.cmake)"
#endif

namespace {

bool cachedPlayerInHeartsMode() { return MyUser::getInstance()->getUser().gameMode == "2"; }

}  // namespace

GameApplication::GameApplication()
    : firstScene_([] { return Navigation::to().loading(Navigation::Loading::Home); }),
      heartsStart_(&PlayHeartsCounter::startWithApplication),
      heartsCatchUp_(&PlayHeartsCounter::catchUpOnForeground) {
    DebugIDs* ids = DebugIDs::getInstance();
    ids->addTestDevice(QUIZ_TEST_DEVICE_ID_1);
    ids->addTestDevice(QUIZ_TEST_DEVICE_ID_2);
    ids->addTestDevice(QUIZ_TEST_DEVICE_ID_3);
    Callbacks::setDeviceIdHook([](const std::string& id) { GameApplication::setDeviceID(id); });
    GameNavigation::install();
    // The host's "show the home screen" restarts the screens through a loading scene.
    Callbacks::setShowHomeScreenHook(
        [] { Navigation::to().restartThroughLoading(Navigation::Loading::Home, true); });
    Callbacks::setRewardVideoCompletedHook(&TimeoutScene::rewardVideoCompleted);
    Language::installTextHook();
    declareGameSceneElements();  // and the effects
}

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

float GameApplication::designHeightFor(float width, float height) {
    // Single precision throughout, the product first and then the quotient.
    const float ratio19 = width * 19.f / 9.f;
    const float ratio18 = width * 18.f / 9.f;
    if (height >= ratio19) return kDesignHeight / 0.87f;
    if (height >= ratio18) return kDesignHeight / 0.92f;
    return kDesignHeight;
}

GameApplication::AssetDensity GameApplication::assetDensityFor(float width) {
    if (width >= 1080.f) return kHighDensity;
    if (width >= 480.f) return kMediumDensity;
    return kLowDensity;
}

bool GameApplication::applicationDidFinishLaunching() {
    // The engine's director always holds a view (the desktop program titles
    // its window kWindowTitle), so there is none to create here.
    setAnimationInterval(1.0f / 60.f);

    const engine::Size frame = frameSize();
    if (frame.height > frame.width) {
        // The game is landscape (the phone locks it): a portrait window shows the
        // landscape design area whole, letterboxed, never cropped.
        setDesignResolution(kDesignWidth, kDesignHeight, engine::View::Policy::ShowAll);
    } else {
        setDesignResolution(kDesignWidth, designHeightFor(frame.width, frame.height), engine::View::Policy::NoBorder);
    }

    AssetDensity density = assetDensityFor(frame.width);
    if (isTestDevice()) density = kHighDensity;
    toolkit::setResolutionSuffix(density.suffix);
    setContentScaleFactor(density.scaleFactor);

    // The player's music and effects volumes, kept from the last run.
    toolkit::SceneAudio::applyStoredVolumes();

    // The screen reader's announcements follow the screens from the first one.
    Announcer::instance().start();

    // No rewarded video is known to be ready until the host says so.
    engine::Settings::instance().setBool(kHasRewardedVideoKey, false);

    engine::Ptr<engine::Scene> first = firstScene_ ? firstScene_() : nullptr;
    if (first)
        engine::Director::instance().runWithScene(first);
    else
        engine::log("GameApplication: no first scene to run");

    if (cachedPlayerInHeartsMode() && heartsStart_) heartsStart_();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    stopAnimation();
    toolkit::SceneAudio::pauseAll();
}

void GameApplication::applicationWillEnterForeground() {
    startAnimation();
    if (cachedPlayerInHeartsMode() && heartsCatchUp_) heartsCatchUp_();
    toolkit::SceneAudio::resumeAll();
}

void GameApplication::applicationScreenSizeChanged(int width, int height) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    setDesignResolution(kDesignWidth, designHeightFor(w, h), engine::View::Policy::NoBorder);
}

void GameApplication::setDeviceID(std::string id) { DebugIDs::getInstance()->setDeviceID(std::move(id)); }

bool GameApplication::isTestDevice() { return DebugIDs::getInstance()->isTestDevice(); }

void GameApplication::startWithAutoPlay() {
    firstScene_ = []() -> engine::Ptr<engine::Scene> {
        engine::Ptr<LoaderScene> loader = LoaderScene::create(LoaderScene::PLAY);
        if (loader) loader->setTarget([] { return Navigation::to().play(1, 1, true); });
        return loader;
    };
}

namespace {

std::unique_ptr<GameApplication>& createdApplication() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

}  // namespace

extern "C" void quizCreateApplication(void* jniEnv) {
    (void)jniEnv;
    engine::logTagged("main", "quizCreateApplication: creating the application");
    // The new object is made before the old one goes, so the engine always has one.
    createdApplication() = std::make_unique<GameApplication>();
}

GameApplication* quizCreatedApplication() { return createdApplication().get(); }

void quizDestroyCreatedApplication() { createdApplication().reset(); }
