// The elapsed time of a phone frame: real time, capped, zero after a restart.
#include "engine/phone/FrameTimer.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameTimer;
using std::chrono::milliseconds;

TEST(PhoneLayerFrameTimer, StepsByTheRealTimeCappedAndZeroAfterARestart) {
    FrameTimer timer;
    const FrameTimer::Clock::time_point t0{};
    EXPECT_EQ(timer.next(t0), 0.f);  // the first frame
    EXPECT_NEAR(timer.next(t0 + milliseconds(16)), 0.016f, 1e-6);
    EXPECT_EQ(timer.next(t0 + milliseconds(16) + std::chrono::hours(1)), FrameTimer::kMaxStep);  // a long stall
    timer.restart();                                                                               // resumed
    EXPECT_EQ(timer.next(t0 + std::chrono::hours(2)), 0.f);
    EXPECT_NEAR(timer.next(t0 + std::chrono::hours(2) + milliseconds(33)), 0.033f, 1e-6);
    EXPECT_EQ(timer.next(t0), 0.f);  // a clock going back steps nothing
}

}  // namespace
