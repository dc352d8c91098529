#pragma once
#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the node's scale at the start by given factors, over time.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor) { return create(duration, factor, factor); }
    static Ptr<ScaleBy> create(float duration, float factorX, float factorY);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    float byX_ = 1, byY_ = 1;
};

}  // namespace engine
