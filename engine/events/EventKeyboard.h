/*
 * An event for one key change: the key code and pressed flag are set at construction and have no
 * setters.
 */
#pragma once
#include "engine/events/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    EventKeyboard(int keyCode, bool pressed) : Event(Type::Keyboard), keyCode_(keyCode), pressed_(pressed) {}

    int keyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

private:
    int keyCode_;
    bool pressed_;
};

}  // namespace engine
