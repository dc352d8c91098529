/*
 * Drives the inner action through step, because an endless action has no overall progress to
 * divide. A finished round is stopped, started again on the same target and given the time left
 * over.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Rounds this short (instant ones) restart once per step instead of looping.
constexpr float kMinRound = 1e-5f;
}  // namespace

Ptr<RepeatForever> RepeatForever::create(Ptr<ActionInterval> action) {
    if (!action) {
        log("RepeatForever: no action given");
        return nullptr;
    }
    auto r = make<RepeatForever>();
    r->initWithDuration(0);
    r->inner_ = std::move(action);
    return r;
}

Ptr<Action> RepeatForever::clone() const {
    auto c = create(ptr_cast<ActionInterval>(inner_->clone()));
    c->setTag(tag());
    return c;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::abandon() {
    inner_->abandon();
    ActionInterval::abandon();
}

void RepeatForever::step(float dt) {
    if (!target()) return;
    inner_->step(dt);
    while (target() && inner_->isDone()) {
        // Taken before the restart, while elapsed still belongs to the finished round: 0.6 s into
        // a 0.5 s round carries 0.1 s over.
        double over = inner_->elapsed() - inner_->duration();
        inner_->stop();
        inner_->startWithTarget(target());
        // A round without length would be done again after every step and keep this loop from
        // ending, so the restarted round waits for the next step.
        if (inner_->duration() < kMinRound) return;
        inner_->step(static_cast<float>(std::max(0.0, over)));
    }
}

}  // namespace engine
