#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = make<MoveBy>();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return a;
}

Ptr<Action> MoveBy::clone() const {
    auto c = create(duration_, delta_);
    c->setTag(tag());
    return c;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveBy::update(float t) {
    if (Node* n = target()) n->setPosition(t >= 1.f ? start_ + delta_ : start_ + delta_ * t);
}

}  // namespace engine
