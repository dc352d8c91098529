#pragma once
// Offscreen GL for the desktop tests: one hidden 480 x 320 window with an
// OpenGL ES 2 context for the whole test run (made on first use), and a
// fixture that boots the headless harness with the GL renderer installed, so
// one design point is one pixel. Where no context can be made the tests are
// skipped, saying why.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/gl/GlContext.h"
#include "engine/math/Color.h"
#include "engine/render/gles2/GlRenderer.h"
#include "tests/harness/Harness.h"

namespace desktoptest {

constexpr int kWidth = 480, kHeight = 320;

// The shared context, or null; `why` tells what failed.
desktop::GlContext* sharedGl(std::string* why = nullptr);

class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `scene` and draws one frame (no time passes).
    void show(engine::Ptr<engine::Scene> scene);
    // Draws one more frame of `dt` seconds.
    void frame(float dt = 1.f / 60.f);
    // Pixel at design point (x, y) (origin bottom-left), read back after the last frame.
    engine::Color4B pixelAt(int x, int y) const;

    desktop::GlContext* gl = nullptr;
    engine::GlRenderer* renderer = nullptr;  // owned by the director
    std::unique_ptr<harness::Harness> h;
    std::vector<uint8_t> pixels;              // rows from the top
};

// Colours equal within `tolerance` per channel (alpha ignored).
::testing::AssertionResult sameColor(engine::Color4B actual, engine::Color4B expected, int tolerance = 2);

}  // namespace desktoptest
