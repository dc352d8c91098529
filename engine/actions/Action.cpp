/*
 * Keeps the timing of actions: an interval turns the summed dt into a progress from 0 to 1 for
 * update(), while an instant passes 1 in its first step and is then done. startWithTarget resets
 * both, so an action can be run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed steps of 1/60 s must add up to whole seconds.
constexpr double kEpsilon = 1e-6;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.f, d);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1.f;
    if (duration_ > 0) {
        double p = elapsed_ / duration_;
        // Within the tolerance the progress is exactly 1, matching isDone(), so the last update()
        // is a full one: 0.9999995 of 1 second counts as finished.
        t = elapsed_ + kEpsilon >= duration_ ? 1.f : static_cast<float>(std::clamp(p, 0.0, 1.0));
    }
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ + kEpsilon >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.f);
}

}  // namespace engine
