#pragma once
// Key presses and releases; key codes are those of engine/events/KeyCode.h.
#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    static Ptr<EventListenerKeyboard> create() { return make<EventListenerKeyboard>(); }
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

    bool hasCallbacks() const override { return onKeyPressed || onKeyReleased; }
};

}  // namespace engine
