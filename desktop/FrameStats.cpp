/*
 * Times each frame between frameStarted and frameEnded, which must be called in pairs, and sums up
 * the run at the end. The percentiles cover the stored samples, while the frame count and fps
 * cover the whole run.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace desktop {

double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FrameStats::FrameStats() : started_(secondsNow()) { samples_.reserve(1024); }

void FrameStats::frameStarted() { frameStart_ = secondsNow(); }

void FrameStats::frameEnded() {
    const float ms = static_cast<float>((secondsNow() - frameStart_) * 1000.0);
    if (samples_.size() < kMaxSamples) {
        samples_.push_back(ms);
    } else {
        // Overwrites the oldest sample; summary sorts a copy, so the ring's order does not matter.
        samples_[next_] = ms;
        next_ = (next_ + 1) % kMaxSamples;
    }
    ++frames_;
}

std::string FrameStats::summary() const {
    if (samples_.empty()) return "";
    std::vector<float> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Rounds to the nearest rank: with 10 samples, 0.99 * 9 + 0.5 is 9.41, so p99 is index 9, the
    // maximum.
    auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * (sorted.size() - 1) + 0.5))]; };
    const double elapsed = secondsNow() - started_;
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %zu, frame time min %.2f ms, median %.2f ms, p99 %.2f ms, max %.2f ms, %.1f fps", frames_,
                  static_cast<double>(sorted.front()), static_cast<double>(at(0.5)), static_cast<double>(at(0.99)),
                  static_cast<double>(sorted.back()), elapsed > 0 ? static_cast<double>(frames_) / elapsed : 0.0);
    return line;
}

}  // namespace desktop
