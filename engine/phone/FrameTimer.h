#pragma once
// The elapsed time a phone frame steps the game by: real time since the last
// frame, capped (a frame after the process was stopped in a debugger, or the
// first one after a long stall, moves the game by kMaxStep at most). After
// restart() the next frame is zero-length: time spent paused does not count.
#include <chrono>
#include <optional>

namespace engine {

class FrameTimer {
public:
    static constexpr float kMaxStep = 0.25f;
    using Clock = std::chrono::steady_clock;

    // Seconds since the previous call (0 for the first one after restart), at most kMaxStep.
    float next(Clock::time_point now = Clock::now());
    void restart() { last_.reset(); }

private:
    std::optional<Clock::time_point> last_;
};

}  // namespace engine
