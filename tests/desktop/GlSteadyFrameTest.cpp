// The GL renderer's own code allocates nothing in a steady frame: the real
// play screen with its keyboard, drawn by OpenGL ES 2 once it has settled.
// Counted, not timed.
#include <gtest/gtest.h>


#include "GlFixture.h"
#include "engine/scene/Director.h"
#include "tests/harness/AllocationCounter.h"
#include "tests/harness/GameScreens.h"

namespace {

using namespace desktoptest;

TEST(GlSteadyFrameTest, ASettledPlayScreenDrawnWithGlMakesNoHeapAllocation) {
    std::string why;
    desktop::GlContext* gl = sharedGl(&why);
    if (!gl) GTEST_SKIP() << "no GL context: " << why;
    gl->makeCurrent();
    {
        harness::GameScreens game("1");
        engine::Director::instance().setRenderer(std::make_unique<engine::GlRenderer>(kWidth, kHeight));
        harness::runScreen(game.h, harness::buildScreen("play"));
        game.h.advance(2.0);
        const std::vector<size_t> counts = harness::allocationsPerCall(30, [&] { game.h.step(); });
        for (size_t frame = 0; frame < counts.size(); ++frame)
            EXPECT_EQ(counts[frame], 0u) << "GL frame " << frame << " allocated";
        engine::Director::instance().reset();  // the GL renderer goes while the context is current
        engine::Director::instance().setRenderer(nullptr);
    }
}

}  // namespace
