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
    start_ = placed_ = target->position();
}

void MoveBy::update(float t) {
    Node* n = target();
    if (!n) return;
    // Whatever moved the node since this move last placed it (another move,
    // a drag) carries over: the offset adds to it instead of undoing it.
    start_ += n->position() - placed_;
    placed_ = t >= 1.f ? start_ + delta_ : start_ + delta_ * t;
    n->setPosition(placed_);
}

}  // namespace engine
