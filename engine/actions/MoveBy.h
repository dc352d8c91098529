#pragma once
#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace engine {

// Moves the node by an offset from where it is when the action starts. Moves
// made meanwhile by anything else (another MoveBy, a drag setting the
// position) add to it: the node ends at its start plus every offset.
class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 delta_, start_;
    Vec2 placed_;  // where this move last put the node
};

}  // namespace engine
