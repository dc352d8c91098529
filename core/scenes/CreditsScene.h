#pragma once
// The credits page, opened from the home screen: the works of others the game
// is made with, their authors and licences, in a scroll view. The text is the
// shipped file kTextFile (the full licence texts lie beside it in
// "licenses/"); the page's title comes from the language packs. The back
// button and the back key pop the page.
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class CreditsScene : public engine::Scene, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "CreditsScreen.xml";
    static constexpr const char* kNodeName = "CreditsScene";
    static constexpr const char* kTextFile = "licenses/credits.txt";
    // Node names of the scene file the code relies on.
    static constexpr const char* kScrollView = "creditsScroll";
    static constexpr const char* kTextLabel = "creditsText";
    // Points kept free around the text inside the scroll view.
    static constexpr float kTextPadding = 8.f;

    // A new, initialised page; null when initialisation fails.
    static engine::Ptr<CreditsScene> createScene();

    bool init() override;
    Callback callbackFor(const std::string& description) override;
    void onKeyReleased(int keyCode);

    bool isLeaving() const { return leaving; }

private:
    // Puts the credits text (or why it is missing) into the scroll view, the
    // view's content as tall as the text, scrolled to its top.
    void showText();
    // Pops the page off the scene stack, once.
    void leave();

    bool leaving = false;
};
