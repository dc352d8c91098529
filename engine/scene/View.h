#pragma once
// The surface: frame size in pixels, the design resolution and the policy
// that maps one onto the other. With the no-border policy the design area is
// scaled uniformly to cover the whole frame; what overflows is cut off, and
// the visible rectangle (origin + size, design points) is what remains. With
// the show-all policy the whole design area is shown, scaled uniformly to fit,
// and centred; the rest of the frame is a letterbox (frameRect() is larger
// than the design area).
#include "engine/math/Rect.h"

namespace engine {

class View {
public:
    enum class Policy { NoBorder, ShowAll, ExactFit };

    Size frameSize() const { return frameSize_; }
    void setFrameSize(Size s);
    Size designResolution() const { return design_; }
    void setDesignResolution(Size design, Policy policy);
    Policy policy() const { return policy_; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    Rect visibleRect() const { return {visibleOrigin(), visibleSize()}; }
    // The whole frame in design points: what the projection maps onto the
    // surface. The visible rectangle, except under show-all, where it also
    // holds the letterbox round the design area.
    Rect frameRect() const;

    // Pixel position on the frame (origin top-left, y down) to design points (origin bottom-left).
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 designToFrame(Vec2 point) const;

private:
    void update();
    Size frameSize_{480, 320};
    Size design_{480, 320};
    Policy policy_ = Policy::NoBorder;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
