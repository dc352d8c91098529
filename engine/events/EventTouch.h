/*
 * Groups touches that share one phase, so touches in different phases need separate events. Phase
 * and list are set at construction and have no setters.
 */
#pragma once
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace engine {

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    EventTouch(Phase phase, std::vector<Touch*> touches) : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}

    Phase phase() const { return phase_; }
    const std::vector<Touch*>& touches() const { return touches_; }

private:
    Phase phase_;
    std::vector<Touch*> touches_;  // not owned: the caller keeps them alive
};

}  // namespace engine
