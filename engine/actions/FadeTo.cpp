/*
 * Blends the opacity in a straight line from the value read at the start to the given one.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = make<FadeTo>();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return a;
}

Ptr<Action> FadeTo::clone() const {
    auto c = create(duration_, to_);
    c->setTag(tag());
    return c;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->opacity();
}

void FadeTo::update(float t) {
    Node* n = target();
    if (!n) return;
    // Worked in float because the change may be negative: from 200 to 100, t = 0.25 gives 175.
    float v = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Rounds to the nearest step instead of cutting off, and takes the end value as it is from t =
    // 1.
    n->setOpacity(t >= 1.f ? to_ : static_cast<uint8_t>(std::lround(v)));
}

}  // namespace engine
