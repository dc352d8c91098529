#pragma once
// Shows the frames of an Animation on a sprite over time. Frame i appears
// once the animation has run the delay units of the frames before it; each
// of the animation's loops starts again at the first frame, and the last
// frame stays when the action ends. With the animation's
// restoreOriginalFrame on, the frame the sprite showed at the start comes
// back when the action finishes (also at the end of every round inside a
// Repeat). An action dropped early (stopAction, the node's end) leaves the
// sprite as it is. A target that is no sprite is logged and left alone.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"

namespace engine {

class Animate : public ActionInterval {
public:
    // Null (logged) for a missing animation or one without frames.
    static Ptr<Animate> create(Ptr<Animation> animation);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* animation() const { return animation_.get(); }
    // The index of the frame shown last, or -1 before the first one.
    int currentFrameIndex() const { return currentFrame_; }

private:
    Ptr<Animation> animation_;
    std::vector<double> splitTimes_;  // start of each frame within one loop, 0..1
    Ptr<SpriteFrame> originalFrame_;
    size_t nextFrame_ = 0;
    unsigned executedLoops_ = 0;
    int currentFrame_ = -1;
};

}  // namespace engine
