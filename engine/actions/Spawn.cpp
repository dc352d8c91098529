/*
 * Feeds the same progress to two actions in each update. That works because createWithTwo makes
 * both equally long, wrapping the shorter one in a Sequence that ends with a delay. Starting,
 * updating and ending go to the padded pair, while the actions as given are kept for cloning.
 * Longer lists become nested pairs.
 */
#include "engine/actions/Spawn.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace engine {

Ptr<Spawn> Spawn::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) {
    return create(std::vector<Ptr<FiniteTimeAction>>(actions));
}

Ptr<Spawn> Spawn::create(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    if (actions.empty()) {
        log("Spawn: no actions given");
        return nullptr;
    }
    for (size_t i = 0; i < actions.size(); ++i)
        if (!actions[i]) {
            log("Spawn: action %zu of %zu is missing", i + 1, actions.size());
            return nullptr;
        }
    // A lone action is paired with an instant delay, which is then padded to the action's length.
    if (actions.size() == 1) return createWithTwo(actions[0], DelayTime::create(0));
    Ptr<FiniteTimeAction> chain = actions[0];
    for (size_t i = 1; i < actions.size(); ++i) chain = createWithTwo(chain, actions[i]);
    return ptr_cast<Spawn>(chain);
}

Ptr<Spawn> Spawn::createWithTwo(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second) {
    if (!first || !second) {
        log("Spawn: an action of the pair is missing");
        return nullptr;
    }
    auto s = make<Spawn>();
    float d1 = first->duration(), d2 = second->duration();
    s->initWithDuration(d1 > d2 ? d1 : d2);
    s->one_ = first;
    s->two_ = second;
    s->runOne_ = first;
    s->runTwo_ = second;
    // For 3 s and 1 s the second gets a 2 s delay, so it finishes at a third of the shared
    // progress. Equal durations need no wrapper.
    if (d1 > d2) s->runTwo_ = Sequence::createWithTwo(second, DelayTime::create(d1 - d2));
    else if (d2 > d1) s->runOne_ = Sequence::createWithTwo(first, DelayTime::create(d2 - d1));
    return s;
}

Ptr<Action> Spawn::clone() const {
    // Passes the unpadded actions, so the padding is worked out once more instead of being wrapped
    // again.
    auto c = createWithTwo(ptr_cast<FiniteTimeAction>(one_->clone()), ptr_cast<FiniteTimeAction>(two_->clone()));
    c->setTag(tag());
    return c;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both halves start before either is updated, so the second does not read values the first's
    // updates have changed.
    runOne_->startWithTarget(target);
    runTwo_->startWithTarget(target);
}

void Spawn::stop() {
    runOne_->stop();
    runTwo_->stop();
    ActionInterval::stop();
}

void Spawn::abandon() {
    runOne_->abandon();
    runTwo_->abandon();
    ActionInterval::abandon();
}

void Spawn::update(float t) {
    if (!target()) return;
    runOne_->update(t);
    if (!target()) return;  // the action was dropped from inside
    // Runs last, so where both halves set the same property this one's value stays.
    runTwo_->update(t);
}

}  // namespace engine
