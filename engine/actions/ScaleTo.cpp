/*
 * Blends each axis on its own from the scale read at the start to its end value. The end fields
 * can be set after the start scale is known, which ScaleBy relies on.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto a = make<ScaleTo>();
    a->initWithDuration(duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}

Ptr<Action> ScaleTo::clone() const {
    auto c = create(duration_, endX_, endY_);
    c->setTag(tag());
    return c;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    Node* n = target();
    if (!n) return;
    // Sets the exact end values, free of the rounding in the sums below.
    if (t >= 1.f) {
        n->setScaleX(endX_);
        n->setScaleY(endY_);
        return;
    }
    n->setScaleX(startX_ + (endX_ - startX_) * t);
    n->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace engine
