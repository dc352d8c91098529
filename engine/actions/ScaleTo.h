#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Changes the node's scale from its value at the start to given factors.
class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
    static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

}  // namespace engine
