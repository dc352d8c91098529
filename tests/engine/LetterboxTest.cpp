// The bars round a design area shown whole on a frame of another shape.
#include "engine/scene/Letterbox.h"

#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/scene/View.h"

namespace {

using engine::Rect;
using engine::RenderCommand;

struct Drawn {
    size_t commands = 0;
    Rect bounds;
    size_t triangles = 0;
};

Drawn barsFor(engine::Size frame, engine::View::Policy policy) {
    engine::View view;
    view.setFrameSize(frame);
    view.setDesignResolution({480, 320}, policy);
    engine::RecordingRenderer renderer;
    renderer.beginFrame({0, 0, 0, 1});
    engine::Letterbox bars;
    bars.add(renderer, view);
    renderer.render();
    Drawn d;
    const auto commands = renderer.frameCommands();
    d.commands = commands.size();
    if (!commands.empty()) {
        d.bounds = commands[0].worldBounds();
        d.triangles = commands[0].triangleCount();
        EXPECT_EQ(commands[0].type, RenderCommand::Type::Triangles);
        for (const auto& v : commands[0].vertices) EXPECT_EQ(v.color, (engine::Color4B{0, 0, 0, 255}));
    }
    return d;
}

TEST(LetterboxTest, APortraitFrameGetsBarsAboveAndBelowTheWholeDesignArea) {
    const Drawn d = barsFor({720, 1280}, engine::View::Policy::ShowAll);
    ASSERT_EQ(d.commands, 1u);
    EXPECT_EQ(d.triangles, 4u);  // one bar below, one above
    // 1.5 pixels a point: the frame is 480 x 853.3 points, the design area in its middle.
    EXPECT_FLOAT_EQ(d.bounds.minX(), 0.f);
    EXPECT_FLOAT_EQ(d.bounds.maxX(), 480.f);
    EXPECT_NEAR(d.bounds.minY(), 160.f - 1280.f / 3, 1e-3);
    EXPECT_NEAR(d.bounds.maxY(), 160.f + 1280.f / 3, 1e-3);
}

TEST(LetterboxTest, AWiderFrameGetsBarsAtTheSidesAndAFittingOneNone) {
    const Drawn wide = barsFor({2400, 1080}, engine::View::Policy::ShowAll);
    ASSERT_EQ(wide.commands, 1u);
    EXPECT_EQ(wide.triangles, 4u);
    EXPECT_FLOAT_EQ(wide.bounds.minY(), 0.f);
    EXPECT_FLOAT_EQ(wide.bounds.maxY(), 320.f);
    EXPECT_EQ(barsFor({960, 640}, engine::View::Policy::ShowAll).commands, 0u);
    // Covering the frame, no-border has no bars: what overflows is cut off instead.
    EXPECT_EQ(barsFor({720, 1280}, engine::View::Policy::NoBorder).commands, 0u);
}

}  // namespace
