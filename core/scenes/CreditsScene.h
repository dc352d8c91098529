#pragma once
// The credits page, opened from the home screen: who made the pictures, the
// type and the sounds the game is built from, under which licence, and where
// the licence texts are (assets/licenses/). Built from
// "app assets/scenes/CreditsScreen.xml"; "back" and the back key return to
// the screen below.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class CreditsScene : public engine::Scene, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "CreditsScreen.xml";
    static constexpr const char* kNodeName = "CreditsScene";

    // A new, initialised credits page; null when its scene file cannot be loaded.
    static engine::Ptr<CreditsScene> create();
    static engine::Ptr<CreditsScene> createScene() { return create(); }

    bool init() override;
    Callback callbackFor(const std::string& description) override;
    void onKeyReleased(int keyCode);

    bool isLeaving() const { return leaving_; }

private:
    void leave();

    bool leaving_ = false;
};
