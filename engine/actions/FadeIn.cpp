/*
 * Fixes the end opacity at 255 and leaves reading the start value and blending to FadeTo.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

Ptr<FadeIn> FadeIn::create(float duration) {
    auto a = make<FadeIn>();
    a->initWithDuration(duration);
    a->to_ = 255;
    return a;
}

Ptr<Action> FadeIn::clone() const {
    auto c = create(duration_);
    c->setTag(tag());
    return c;
}

}  // namespace engine
