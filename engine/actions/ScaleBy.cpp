/*
 * Borrows ScaleTo's blending by working out its end scale at each start.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

Ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    auto a = make<ScaleBy>();
    a->initWithDuration(duration);
    a->byX_ = factorX;
    a->byY_ = factorY;
    return a;
}

Ptr<Action> ScaleBy::clone() const {
    auto c = create(duration_, byX_, byY_);
    c->setTag(tag());
    return c;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale the base call has just read. A factor of 3 on 0.5 ends at 1.5, and a
    // restart multiplies again from there.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

}  // namespace engine
