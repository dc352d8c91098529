/*
 * Keeps one scale per axis between frame pixels and design points. Both setters end in update(),
 * and the size, rectangle and point queries derive their results from the stored scales on each
 * call, so nothing else has to be refreshed after a resize.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace engine {

void View::setFrameSize(Size s) {
    frameSize_ = s;
    update();
}

void View::setDesignResolution(Size design, Policy policy) {
    design_ = design;
    policy_ = policy;
    update();
}

void View::update() {
    // An empty design size would divide by zero, so the previous scales stay.
    if (design_.width <= 0 || design_.height <= 0) return;
    scaleX_ = frameSize_.width / design_.width;
    scaleY_ = frameSize_.height / design_.height;
    switch (policy_) {
        // Design 480x320 on a 960x720 frame gives 2 and 2.25; covering takes 2.25, fitting takes
        // 2.
        case Policy::NoBorder: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
        case Policy::ShowAll: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
        case Policy::ExactFit: break;
    }
}

Size View::visibleSize() const {
    if (policy_ != Policy::NoBorder) return design_;
    // With scale 2.25 on that frame, 960 / 2.25 leaves 426.67 of 480 points visible across, and
    // all 320 up.
    return {std::min(design_.width, frameSize_.width / scaleX_), std::min(design_.height, frameSize_.height / scaleY_)};
}

Rect View::frameRect() const {
    if (policy_ != Policy::ShowAll || scaleX_ <= 0 || scaleY_ <= 0) return visibleRect();
    const Size s(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    // The origin goes negative where bars exist: at scale 2 the 720 pixel height is 360 points, so
    // y starts at -20.
    return {(design_.width - s.width) / 2, (design_.height - s.height) / 2, s.width, s.height};
}

Vec2 View::visibleOrigin() const {
    Size v = visibleSize();
    return {(design_.width - v.width) / 2, (design_.height - v.height) / 2};
}

Vec2 View::frameToDesign(Vec2 pixel) const {
    // The design area is centred on the frame.
    float offX = (frameSize_.width - design_.width * scaleX_) / 2;
    float offY = (frameSize_.height - design_.height * scaleY_) / 2;
    float x = (pixel.x - offX) / scaleX_;
    float yTop = (pixel.y - offY) / scaleY_;
    return {x, design_.height - yTop};
}

Vec2 View::designToFrame(Vec2 p) const {
    float offX = (frameSize_.width - design_.width * scaleX_) / 2;
    float offY = (frameSize_.height - design_.height * scaleY_) / 2;
    return {p.x * scaleX_ + offX, (design_.height - p.y) * scaleY_ + offY};
}

}  // namespace engine
