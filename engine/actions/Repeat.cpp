#include "engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Fixed steps of 1/60 s must end a round exactly on its boundary.
constexpr double kEpsilon = 1e-6;
}  // namespace

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) {
        log("Repeat: no action given");
        return nullptr;
    }
    if (times == 0) {
        log("Repeat: the number of times must be at least 1");
        return nullptr;
    }
    auto r = make<Repeat>();
    r->initWithDuration(action->duration() * static_cast<float>(times));
    r->inner_ = std::move(action);
    r->times_ = times;
    return r;
}

Ptr<Action> Repeat::clone() const {
    auto c = create(ptr_cast<FiniteTimeAction>(inner_->clone()), times_);
    c->setTag(tag());
    return c;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

void Repeat::abandon() {
    inner_->abandon();
    ActionInterval::abandon();
}

void Repeat::update(float t) {
    double rounds = static_cast<double>(t) * times_;
    auto whole = static_cast<unsigned>(std::min<double>(std::floor(rounds + kEpsilon), times_));
    // Finish every round this step has passed, restarting for the next one.
    while (completed_ < whole) {
        inner_->update(1.f);
        if (!target()) return;  // the action was dropped from inside
        inner_->stop();
        ++completed_;
        if (completed_ < times_) inner_->startWithTarget(target());
    }
    if (completed_ < times_) inner_->update(static_cast<float>(std::clamp(rounds - completed_, 0.0, 1.0)));
}

}  // namespace engine
