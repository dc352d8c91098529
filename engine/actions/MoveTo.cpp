/*
 * Blends from the position read at the start to a fixed end. Each update sets an absolute
 * position, so moves made meanwhile by others are overwritten.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    auto a = make<MoveTo>();
    a->initWithDuration(duration);
    a->end_ = position;
    return a;
}

Ptr<Action> MoveTo::clone() const {
    auto c = create(duration_, end_);
    c->setTag(tag());
    return c;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    // From t = 1 the end itself is used, since the float sum could miss it slightly.
    if (Node* n = target()) n->setPosition(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
