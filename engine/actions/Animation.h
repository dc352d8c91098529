#pragma once
// A list of sprite frames shown one after another. Each frame lasts its
// delay units times the animation's delay per unit (seconds); the whole list
// is played `loops` times by an Animate action. With restoreOriginalFrame on,
// the sprite shows the frame it had before once the action stops.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprites/SpriteFrame.h"

namespace engine {

struct AnimationFrame {
    Ptr<SpriteFrame> spriteFrame;
    float delayUnits = 1;
};

class Animation : public Ref {
public:
    // An empty animation; frames are added afterwards.
    static Ptr<Animation> create();
    // Every frame lasts one unit. Null (logged) for a null frame, a delay that
    // is negative or not a number, or zero loops.
    static Ptr<Animation> createWithSpriteFrames(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit,
                                                 unsigned loops = 1);

    // A null frame or a delay that is negative or not a number is logged and ignored.
    void addSpriteFrame(Ptr<SpriteFrame> frame, float delayUnits = 1);
    // The frame from the sprite-frame cache; false (logged) when unknown.
    bool addSpriteFrameWithName(const std::string& name, float delayUnits = 1);
    const std::vector<AnimationFrame>& frames() const { return frames_; }

    float delayPerUnit() const { return delayPerUnit_; }
    // A negative value or one that is not a number is logged and ignored.
    void setDelayPerUnit(float seconds);
    float totalDelayUnits() const;
    // One pass over the frames, in seconds.
    float duration() const { return totalDelayUnits() * delayPerUnit_; }

    unsigned loops() const { return loops_; }
    // Zero is logged and ignored.
    void setLoops(unsigned loops);
    bool restoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // Same settings, the same frame objects.
    Ptr<Animation> clone() const;

private:
    std::vector<AnimationFrame> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
