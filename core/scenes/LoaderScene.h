#pragma once
// The loading scene: every entry into the game's screens goes through it. It
// frees the atlases the previous loading scene reserved, empties the texture
// cache, reads the resource list "app assets/resources.xml", reloads the
// atlases of its group "images" one texture after another behind a progress
// bar, reloads the player from the host and, 1 s after loading ends, fades to
// its forward target (home, the level list or the play screen).
//
// While the host's catalogue is not ready (totalIcons below 50) the player is
// asked for again every second for as long as the scene runs; the change of
// scene happens once per loading scene.
//
// The targets are reached through Navigation: home, the level list of the
// player's mode, the play screen of the level played last. One loading scene
// can be given another target of its own (setTarget).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bridge/User.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class LoaderScene : public engine::Scene, public toolkit::SceneNode {
public:
    enum FORWARD { HOME = 0, LEVELS = 1, PLAY = 2 };

    using ResourceItem = std::pair<std::string, std::string>;  // (path, name)
    using TargetFactory = std::function<engine::Ptr<engine::Scene>()>;

    static constexpr const char* kNodeName = "LoaderScene";
    static constexpr const char* kResourceList = "app assets/resources.xml";
    static constexpr const char* kImagesGroup = "images";
    // The logo over the bar, and the sky behind both (+ resolution suffix + ".png").
    static constexpr const char* kBackgroundImage = "my assets/images/progressBarBg";
    static constexpr const char* kSkyImage = "app assets/images/backgrounds/bg-main";
    static constexpr int kLayerTag = 291;
    static constexpr int kLayerZ = 999;
    // Below this many icons the host's catalogue is not ready yet.
    static constexpr int kReadyIcons = 50;
    static constexpr float kDelaySeconds = 1.f;
    static constexpr float kFadeSeconds = 1.f;

    // A loading scene heading for `forward`; null (logged) when its set-up fails.
    static engine::Ptr<LoaderScene> create(int forward);
    // The most recently constructed loading scene still alive, or null.
    static LoaderScene* getInstance();

    // Replaces the running scene (or runs the first one) by a new loading
    // scene for `forward`, through a fade of 1 s or at once.
    static void replaceRunningScene(int forward, bool withFade);

    // This scene opens what `target` makes instead of its forward target
    // (the desktop program's auto-play start); an empty function restores it.
    void setTarget(TargetFactory target) { target_ = std::move(target); }

    LoaderScene();
    ~LoaderScene() override;

    bool init() override;
    void onEnter() override;
    bool onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) override;

    void createLoading();
    void onLoadingFinished();
    void callNextScene();

    // --- read by tests ---
    int forward() const { return forward_; }
    bool isFinished() const { return finished_; }
    bool isLeaving() const { return leaving_; }
    const std::map<std::string, std::vector<ResourceItem>>& resourceGroups() const { return resourceGroups_; }

private:
    bool setUp(int forward);
    void onUser(const bridge::User& user);
    void runDelayed(float seconds, std::function<void()> fn);
    engine::Ptr<engine::Scene> makeTarget() const;

    int forward_ = HOME;
    TargetFactory target_;
    std::map<std::string, std::vector<ResourceItem>> resourceGroups_;
    bool finished_ = false;
    bool leaving_ = false;  // the change of scene has been made
    // Host replies hold a weak reference: once the scene is gone a late reply does nothing.
    std::shared_ptr<LoaderScene*> alive_;
};
