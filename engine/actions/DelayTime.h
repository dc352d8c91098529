#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Does nothing for a while; the gap in a sequence.
class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    Ptr<Action> clone() const override;
};

}  // namespace engine
