#pragma once
#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node to full opacity from wherever it is.
class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;
};

}  // namespace engine
