/*
 * Shows a text file in a scroll view and pops the scene on the "back" callback or the back key.
 * init() loads the scene file and, if that works, showText() fills the label and sizes the scroll
 * area around it; if not, a notice appears and leads to the same leave(). Both cases count as a
 * successful start, so the player gets a screen either way.
 */
#include "core/scenes/CreditsScene.h"

#include <algorithm>
#include <optional>

#include "core/lang/ScreenFailureNotice.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

engine::Ptr<CreditsScene> CreditsScene::createScene() {
    auto scene = engine::make<CreditsScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool CreditsScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;
    setName(kNodeName);

    if (!loadScene(kSceneFolder, kSceneFile))
        ScreenFailureNotice::show(*this, "CreditsScene", kSceneFolder, kSceneFile, [this] { leave(); });
    else
        showText();
    runEvent("onEnter");

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    applyEffects();
    return true;
}

void CreditsScene::showText() {
    auto* view = dynamic_cast<engine::ScrollView*>(childByName(kScrollView));
    auto* label = view ? dynamic_cast<engine::Label*>(view->innerContainer()->childByName(kTextLabel)) : nullptr;
    // One check covers a missing view, a missing label and a node of another type, as each leaves
    // the label null.
    if (!label) {
        engine::log("CreditsScene: %s has no scroll view '%s' with a label '%s'; no credits shown", kSceneFile,
                    kScrollView, kTextLabel);
        return;
    }
    const std::optional<std::string> text = engine::FileUtils::instance().stringFromFile(kTextFile);
    if (!text || text->empty()) {
        engine::log("CreditsScene: cannot read '%s'", kTextFile);
        label->setString(std::string("The credits file \"") + kTextFile + "\" is missing or cannot be read.");
    } else {
        label->setString(*text);
    }
    const engine::Size visible = view->contentSize();
    // The width comes first, because it decides where lines wrap and so how tall the text is.
    label->setWidth(visible.width - 2 * kTextPadding);
    const float textHeight = label->textExtent().height;
    // Never smaller than the view. With a padding of 10 and a view 300 high, a text of 500 gives
    // 520, while one of 100 gives 300.
    const float innerHeight = std::max(visible.height, textHeight + 2 * kTextPadding);
    view->setInnerContainerSize(engine::Size(visible.width, innerHeight));
    // Anchored by its top left corner and placed one padding below the top, so a short text starts
    // at the top too.
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setPosition(engine::Vec2(kTextPadding, innerHeight - kTextPadding));
    view->jumpToTop();
}

CreditsScene::Callback CreditsScene::callbackFor(const std::string& description) {
    if (description == "back") return [this](engine::Ref*) { leave(); };
    return [](engine::Ref*) {};
}

void CreditsScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) leave();
}

void CreditsScene::leave() {
    // Popping twice would also remove the scene beneath.
    if (leaving) return;
    leaving = true;
    engine::Director::instance().popScene();
}
