#pragma once
#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the node in a straight line to a position in its parent's space.
class MoveTo : public ActionInterval {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 end_, start_;
};

}  // namespace engine
