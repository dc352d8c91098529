/*
 * Fixes the end opacity at 0 and leaves reading the start value and blending to FadeTo.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

Ptr<FadeOut> FadeOut::create(float duration) {
    auto a = make<FadeOut>();
    a->initWithDuration(duration);
    a->to_ = 0;
    return a;
}

Ptr<Action> FadeOut::clone() const {
    auto c = create(duration_);
    c->setTag(tag());
    return c;
}

}  // namespace engine
