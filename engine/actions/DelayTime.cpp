/*
 * Holds just a duration and adds no update of its own, so a clone needs only duration and tag.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

Ptr<DelayTime> DelayTime::create(float duration) {
    auto a = make<DelayTime>();
    a->initWithDuration(duration);
    return a;
}

Ptr<Action> DelayTime::clone() const {
    auto c = create(duration_);
    c->setTag(tag());
    return c;
}

}  // namespace engine
