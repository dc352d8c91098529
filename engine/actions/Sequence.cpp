/*
 * Runs two halves one after the other from a single progress value. split_ marks where the second
 * half takes over, and update rescales the progress for the half that is due. Longer lists become
 * nested pairs, so a first half may itself be a Sequence. current_ records which half has been
 * started: update starts a half only when it is reached, stop ends just the running one, and
 * abandon reaches both.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Fixed steps of 1/60 s must land exactly on the split between halves.
constexpr float kEpsilon = 1e-6f;
}  // namespace

Ptr<Sequence> Sequence::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>(actions));
}

Ptr<Sequence> Sequence::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    if (actions.empty()) {
        log("Sequence: no actions given");
        return nullptr;
    }
    for (size_t i = 0; i < actions.size(); ++i)
        if (!actions[i]) {
            log("Sequence: action %zu of %zu is missing", i + 1, actions.size());
            return nullptr;
        }
    // A pair needs two halves, so a lone action is joined with an instant delay.
    if (actions.size() == 1) return createWithTwo(actions[0], DelayTime::create(0));
    Ptr<FiniteTimeAction> chain = actions[0];
    // Actions of 1, 2 and 3 s become ((1, 2), 3): the inner pair splits at 1/3, the outer one at
    // 0.5.
    for (size_t i = 1; i < actions.size(); ++i) chain = createWithTwo(chain, actions[i]);
    return ptr_cast<Sequence>(chain);
}

Ptr<Sequence> Sequence::createWithTwo(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second) {
    if (!first || !second) {
        log("Sequence: an action of the pair is missing");
        return nullptr;
    }
    auto s = make<Sequence>();
    float total = first->duration() + second->duration();
    s->initWithDuration(total);
    // Two instant halves split at 0, so the first update already lands in the second half, after
    // finishing the first.
    s->split_ = total > 0 ? first->duration() / total : 0.f;
    s->first_ = std::move(first);
    s->second_ = std::move(second);
    return s;
}

Ptr<Action> Sequence::clone() const {
    auto c = createWithTwo(ptr_cast<FiniteTimeAction>(first_->clone()), ptr_cast<FiniteTimeAction>(second_->clone()));
    c->setTag(tag());
    return c;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No half is started here, because the second must read the node as the first leaves it.
    current_ = -1;
}

void Sequence::stop() {
    if (current_ == 0) first_->stop();
    else if (current_ == 1) second_->stop();
    current_ = -1;
    ActionInterval::stop();
}

void Sequence::abandon() {
    first_->abandon();
    second_->abandon();
    ActionInterval::abandon();
}

void Sequence::update(float t) {
    Node* node = target();
    if (!node) return;
    int found;
    float local;
    // Halves of 1 s and 3 s split at 0.25: t = 0.125 is halfway through the first, t = 0.625
    // halfway through the second.
    if (t + kEpsilon < split_) {
        found = 0;
        local = split_ > 0 ? t / split_ : 1.f;
    } else {
        found = 1;
        // A split at 1 means the second half is instant, so it gets full progress and no division
        // by zero.
        local = split_ < 1 ? (t - split_) / (1 - split_) : 1.f;
    }
    // Within the epsilon below the split the second half is chosen although t - split_ is still
    // negative.
    local = std::clamp(local, 0.f, 1.f);

    if (found == 1 && current_ != 1) {
        // Finish the first half, even if a long step jumped over it.
        if (current_ == -1) {
            current_ = 0;
            first_->startWithTarget(node);
        }
        first_->update(1.f);
        if (!target()) return;  // the action was dropped from inside
        first_->stop();
    }
    if (found == current_ && half(found)->duration() <= 0) return;  // an instant half runs once
    if (found != current_) {
        current_ = found;
        half(found)->startWithTarget(node);
    }
    half(found)->update(local);
}

}  // namespace engine
