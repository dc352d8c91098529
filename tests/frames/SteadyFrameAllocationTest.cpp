// A steady frame allocates nothing: once a screen has settled (entry fades
// over), stepping it another frame makes no heap allocation. Counted, not
// timed, so it holds on any machine and in the sanitizer build.
#include <gtest/gtest.h>


#include "tests/harness/GameScreens.h"
#include "tests/harness/AllocationCounter.h"

namespace {

struct SteadyCase {
    const char* screen;
    const char* gameMode;
};

class SteadyFrameAllocationTest : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(SteadyFrameAllocationTest, AFrameOfASettledScreenMakesNoHeapAllocation) {
    const SteadyCase& c = GetParam();
    harness::GameScreens game(c.gameMode);
    engine::Ptr<engine::Node> screen = harness::buildScreen(c.screen);
    ASSERT_TRUE(screen);
    harness::runScreen(game.h, screen);
    game.h.advance(2.0);
    ASSERT_FALSE(game.h.lastFrame().empty()) << "the screen should draw something";
    const std::vector<size_t> counts = harness::allocationsPerCall(30, [&] { game.h.step(); });
    for (size_t frame = 0; frame < counts.size(); ++frame)
        EXPECT_EQ(counts[frame], 0u) << "frame " << frame << " of the " << c.screen
                                     << " screen allocated (run with QUIZ_ALLOCATION_TRACE=1 to see where)";
}

INSTANTIATE_TEST_SUITE_P(Screens, SteadyFrameAllocationTest,
                         ::testing::Values(SteadyCase{"play", "1"}, SteadyCase{"home", "1"},
                                           SteadyCase{"levels", "2"}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
