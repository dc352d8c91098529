/*
 * Turns back requests and level picks into scene changes on the director. The "back" action and
 * the back key both end in back(), which shares the leaving flag with openPlay(), so whichever
 * comes first blocks the other.
 */
#include "core/scenes/LevelsList.h"

#include "core/app/Navigation.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

LevelsList::Callback LevelsList::callbackFor(const std::string& description) {
    if (description == "back") return [this](engine::Ref*) { back(); };
    return toolkit::SceneNode::callbackFor(description);
}

void LevelsList::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) back();
}

void LevelsList::listenToKeys() {
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void LevelsList::back() {
    // Without this, a second back press would pop the scene beneath the list as well.
    if (leaving) return;
    leaving = true;
    engine::Director::instance().popScene();
}

void LevelsList::openPlay(int level, int difficulty, bool replace, const char* list) {
    if (leaving) return;
    engine::Ptr<engine::Scene> play = Navigation::to().play(level, difficulty, false);
    if (!play) {
        engine::log("%s: the play scene of level %d cannot be created", list, level);
        return;
    }
    // Set only once the play scene exists, so after a failure the list still takes taps and back.
    leaving = true;
    auto fade = engine::TransitionFade::create(kFadeSeconds, play);
    // A pushed list stays on the stack; LevelsScene clears leaving in onEnter when play returns to
    // it.
    if (replace)
        engine::Director::instance().replaceScene(fade);
    else
        engine::Director::instance().pushScene(fade);
}
