/*
 * Forwards key input straight to the director's dispatcher and keeps no record of held keys, so
 * repeated presses or unmatched releases pass through unchanged.
 */
#include "engine/events/KeyInput.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"

namespace engine {

void KeyInput::pressed(int keyCode) { Director::instance().eventDispatcher().dispatchKeyPressed(keyCode); }

void KeyInput::released(int keyCode) { Director::instance().eventDispatcher().dispatchKeyReleased(keyCode); }

void KeyInput::back() {
    pressed(KeyCode::Back);
    released(KeyCode::Back);
}

}  // namespace engine
