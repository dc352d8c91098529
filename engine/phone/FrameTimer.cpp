/*
 * Turns successive clock readings into step lengths: a 3 s gap yields 0.25.
 */
#include "engine/phone/FrameTimer.h"

#include <algorithm>

namespace engine {

float FrameTimer::next(Clock::time_point now) {
    float dt = 0.f;
    if (last_) dt = std::chrono::duration<float>(now - *last_).count();
    last_ = now;
    return std::clamp(dt, 0.f, kMaxStep);
}

}  // namespace engine
