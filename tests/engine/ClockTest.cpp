/*
 * Checks the process-wide clock as a fake that moves only on request and as the system clock. Its
 * state is static and outlasts a test, so the fixture switches back to system time after each one.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/Clock.h"

using namespace engine;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystem(); }
};

TEST_F(ClockTest, FakeClockMovesOnlyWhenAdvanced) {
    Clock::setFake(1'700'000'000);
    EXPECT_TRUE(Clock::isFake());
    EXPECT_EQ(Clock::now(), 1'700'000'000);
    EXPECT_EQ(Clock::now(), 1'700'000'000);
    Clock::advance(3600);
    EXPECT_EQ(Clock::now(), 1'700'003'600);
    Clock::advance(-600);
    EXPECT_EQ(Clock::now(), 1'700'003'000);
}

TEST_F(ClockTest, SystemClockIsSecondsSinceEpoch) {
    Clock::setFake(5);
    Clock::useSystem();
    EXPECT_FALSE(Clock::isFake());
    // Two std::time readings bracket the call, so a second ticking over in between cannot fail the
    // test.
    int64_t before = static_cast<int64_t>(std::time(nullptr));
    int64_t now = Clock::now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));
}

TEST_F(ClockTest, AdvancingTheSystemClockFreezesItFirst) {
    int64_t start = Clock::now();
    Clock::advance(100);
    EXPECT_TRUE(Clock::isFake());
    int64_t frozen = Clock::now();
    // Only a lower bound holds, as real time may pass between reading start and the freeze.
    EXPECT_GE(frozen, start + 100);
    EXPECT_EQ(Clock::now(), frozen);
}
