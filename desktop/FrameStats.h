#pragma once
// Frame times of a run of quiz-desktop, for --stats: each frame's work (the
// engine step, and the flush of a stepped frame; not the wait for vertical
// sync in a window) is timed, and at the end the
// minimum, median, 99th percentile and maximum are printed with the frames
// per second over the whole run. Memory stays bounded: only the last
// kMaxSamples frame times are kept.
#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

class FrameStats {
public:
    static constexpr size_t kMaxSamples = 1 << 16;

    FrameStats();

    // Around the work of one frame.
    void frameStarted();
    void frameEnded();

    size_t frameCount() const { return frames_; }
    // "frames 2400, frame time min 0.81 ms, median 1.02 ms, p99 3.10 ms, max 9.75 ms, 512.3 fps"
    // (fps over the time since construction); "" when no frame was timed.
    std::string summary() const;

private:
    std::vector<float> samples_;  // milliseconds, a ring once full
    size_t next_ = 0;
    size_t frames_ = 0;
    double started_ = 0, frameStart_ = 0;
};

// Seconds on a steady clock.
double secondsNow();

}  // namespace desktop
