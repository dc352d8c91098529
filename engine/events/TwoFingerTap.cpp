/*
 * Remembers where each finger came down and decides at the last lift whether the sequence was a
 * tap; down() resets the state for the first finger, and a failure lasts until the next first
 * finger.
 */
#include "engine/events/TwoFingerTap.h"

namespace engine {

void TwoFingerTap::down(int id, Vec2 pixel, double seconds) {
    if (starts_.empty()) {
        startSeconds_ = seconds;
        first_ = id;
        twoDown_ = false;
        failed_ = false;
    }
    starts_[id] = pixel;
    if (starts_.size() == 2) {
        twoDown_ = true;
        if (seconds - startSeconds_ > kMaxSeconds) failed_ = true;
    } else if (starts_.size() > 2) {
        failed_ = true;  // three fingers are another gesture
    }
}

void TwoFingerTap::move(int id, Vec2 pixel) {
    auto found = starts_.find(id);
    if (found == starts_.end()) return;
    const Vec2 d = pixel - found->second;
    // Squared lengths are compared, so no root is needed: with a slop of 40, an offset of (30, 30)
    // gives 1800 against 1600 and fails.
    if (d.x * d.x + d.y * d.y > slop_ * slop_) failed_ = true;
}

bool TwoFingerTap::up(int id, Vec2 pixel, double seconds) {
    if (starts_.count(id) == 0) return false;
    move(id, pixel);
    starts_.erase(id);
    if (!starts_.empty()) return false;
    const bool tapped = twoDown_ && !failed_ && seconds - startSeconds_ <= kMaxSeconds;
    twoDown_ = false;
    return tapped;
}

void TwoFingerTap::cancel(int id) {
    if (starts_.erase(id) == 0) return;
    failed_ = true;
    if (starts_.empty()) twoDown_ = false;
}

}  // namespace engine
