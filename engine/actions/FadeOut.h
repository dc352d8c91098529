#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node to fully transparent from wherever it is.
class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;
};

}  // namespace engine
