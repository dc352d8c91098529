#pragma once
// The closing screen, shown once the player has answered every icon of the
// game. It asks the cached player to reload and builds itself from
// "my assets/TheEndScreen.xml" when the record arrives (until then it is
// empty). "back" and the back key both return to the root of the scene stack.
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class TheEndScene : public engine::Scene, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "my assets";
    static constexpr const char* kSceneFile = "TheEndScreen.xml";
    // Run once the file is built: the trophy, the party poppers and the fanfare.
    static constexpr const char* kCelebrateEvent = "onCelebrate";
    // The scene's own node name.
    static constexpr const char* kNodeName = "TheEndScene";

    // A new, initialised end scene; null when initialisation fails.
    static engine::Ptr<TheEndScene> create();
    static engine::Ptr<TheEndScene> createScene() { return create(); }

    TheEndScene();
    ~TheEndScene() override;

    bool init() override;
    Callback callbackFor(const std::string& description) override;
    void onKeyReleased(int keyCode);

    bool isLeaving() const { return leaving; }
    // True once the scene file has been loaded (the player record arrived).
    bool isBuilt() const { return built_; }

private:
    void onUserReloaded();
    void leave();

    bool leaving = false;
    bool built_ = false;
    // Shared with the pending reload; emptied when the scene goes, so a
    // player record arriving later finds no scene to build.
    std::shared_ptr<TheEndScene*> self_;
};
