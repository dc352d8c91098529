#pragma once
// Recognises a tap with two fingers: both down together, neither moving more
// than `slop` pixels, all lifted within kMaxSeconds of the first touch, and no
// third finger. Fed with the platform's pointers (the phone layer does it);
// while two fingers are down the gesture owns them, so the caller keeps them
// from the single-touch listeners (and cancels the first finger's touch).
// A recognised tap is announced as the custom event kEventName.
#include <map>

#include "engine/math/Vec2.h"

namespace engine {

class TwoFingerTap {
public:
    static constexpr const char* kEventName = "twoFingerTap";
    static constexpr double kMaxSeconds = 0.6;

    explicit TwoFingerTap(float slop = 40.f) : slop_(slop) {}

    void down(int id, Vec2 pixel, double seconds);
    void move(int id, Vec2 pixel);
    // True when this lift completes a two-finger tap.
    bool up(int id, Vec2 pixel, double seconds);
    void cancel(int id);

    // Fingers down now, and whether two have been down at once since the first came down.
    int fingers() const { return static_cast<int>(starts_.size()); }
    bool twoFingers() const { return twoDown_; }
    // The id of the finger that came down first (meaningful while one is down).
    int firstFinger() const { return first_; }

private:
    float slop_;
    std::map<int, Vec2> starts_;
    double startSeconds_ = 0;
    int first_ = -1;
    bool twoDown_ = false;
    bool failed_ = false;
};

}  // namespace engine
