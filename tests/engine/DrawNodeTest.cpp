/*
 * Checks the triangles DrawNode builds and the command it hands to the renderer. Drawing calls add
 * coloured vertices to the node, and many tests inspect these directly, by colour or by bounds.
 * Others visit the node with a RecordingRenderer, call render() and look at the recorded frame,
 * which SetUp has begun.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/nodes/DrawNode.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

const Color4F kBlue(0, 0.35f, 0.66f, 1);
const Color4F kRed(1, 0, 0, 1);
// A square of 100 by 100 around the origin, so bounds show at once how far a border reaches.
const std::vector<Vec2> kSquare{{-50, -50}, {-50, 50}, {50, 50}, {50, -50}};

// Counts a triangle only if all three corners have the colour. One with mixed corners is left out,
// so it would show as a gap between these counts and triangleCount().
size_t trianglesOfColor(const DrawNode& node, Color4B c) {
    size_t n = 0;
    const auto& v = node.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        if (v[i].color == c && v[i + 1].color == c && v[i + 2].color == c) ++n;
    return n;
}

// Borrows worldBounds() from a throwaway command whose transform keeps its default, so the result
// is in the node's own coordinates and needs no visit.
Rect boundsOf(const DrawNode& node) {
    RenderCommand c;
    c.type = RenderCommand::Type::Triangles;
    c.vertices = node.vertices();
    return c.worldBounds();
}

}  // namespace

class DrawNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Director and ProgramCache are shared by the whole process; both are emptied so that
        // earlier tests leave nothing behind.
        Director::instance().reset();
        ProgramCache::instance().removeAll();
        renderer.beginFrame(Color4F());
    }
    const RenderCommand& drawOnce(DrawNode& node) {
        node.visit(renderer, Mat4::identity(), 0);
        renderer.render();
        EXPECT_EQ(renderer.frameCommands().size(), 1u);
        return renderer.frameCommands().back();
    }
    RecordingRenderer renderer;
};

TEST_F(DrawNodeTest, PolygonFillIsAFanAndBorderABandAlongEveryEdge) {
    struct Case {
        float border;
        Color4F borderColor;
        size_t fill, outline;
    };
    // A fan over four corners has 4 - 2 = 2 triangles, and four edges with two triangles each give
    // 8.
    const Case cases[] = {
        {0, kRed, 2, 0},
        {1, kRed, 2, 8},               // two triangles per edge
        {1, Color4F(1, 0, 0, 0), 2, 0},  // transparent border left out
    };
    for (const Case& c : cases) {
        auto node = DrawNode::create();
        node->drawPolygon(kSquare, kBlue, c.border, c.borderColor);
        EXPECT_EQ(trianglesOfColor(*node, kBlue.toBytes()), c.fill);
        EXPECT_EQ(trianglesOfColor(*node, c.borderColor.toBytes()), c.outline);
        // The sum must match exactly, so there are no triangles in a third colour.
        EXPECT_EQ(node->triangleCount(), c.fill + c.outline);
    }
}

TEST_F(DrawNodeTest, OutlineIsCentredOnTheEdges) {
    auto node = DrawNode::create();
    node->drawPolygon(kSquare, Color4F(0, 0, 0, 0), 4, kRed);
    // Half of the width 4 lies outside each edge: -50 - 2 = -52, and 100 + 2 * 2 = 104.
    EXPECT_EQ(boundsOf(*node), Rect(-52, -52, 104, 104));
    // The winding of the corners does not matter.
    auto reversed = DrawNode::create();
    reversed->drawPolygon({kSquare.rbegin(), kSquare.rend()}, Color4F(0, 0, 0, 0), 4, kRed);
    EXPECT_EQ(boundsOf(*reversed), Rect(-52, -52, 104, 104));
}

TEST_F(DrawNodeTest, TooFewPointsAreLoggedAndIgnored) {
    LogCapture logs;
    auto node = DrawNode::create();
    node->drawPolygon({{0, 0}, {1, 1}}, kRed, 1, kRed);
    // Four points but only two different ones once the repeats are dropped, so this is refused
    // like the call above, with a log line of its own.
    node->drawPolygon({{0, 0}, {1, 1}, {1, 1}, {0, 0}}, kRed, 1, kRed);
    EXPECT_EQ(node->triangleCount(), 0u);
    EXPECT_EQ(logs.lines().size(), 2u);
}

TEST_F(DrawNodeTest, DrawsOneUntexturedTrianglesCommandWithItsTransformAndZ) {
    auto node = DrawNode::create();
    node->setPosition(240, 160);
    node->setGlobalZOrder(3);
    node->drawPolygon(kSquare, kBlue, 1, kBlue);
    node->drawSegment({0, 0}, {10, 0}, 2, kRed);
    const RenderCommand& cmd = drawOnce(*node);
    EXPECT_EQ(cmd.type, RenderCommand::Type::Triangles);
    EXPECT_EQ(cmd.texture, nullptr);
    EXPECT_EQ(cmd.programState, ProgramCache::instance().sharedProgramStateForKey(ProgramCache::kPositionColor));
    EXPECT_EQ(cmd.globalZ, 3);
    // Polygon and segment share one command, which carries every vertex of the node.
    EXPECT_EQ(cmd.vertices.size(), node->vertices().size());
    // The border of 1 widens the square to 50.5 on each side, so x starts at 240 - 50.5 = 189.5, y
    // at 160 - 50.5 = 109.5, and the size is 101. The segment lies inside and adds nothing.
    EXPECT_EQ(cmd.worldBounds(), Rect(189.5f, 109.5f, 101, 101));
}

TEST_F(DrawNodeTest, OpacityScalesVertexAlphaOnly) {
    auto parent = Node::create();
    auto node = DrawNode::create();
    parent->addChild(node);
    node->drawSolidRect({0, 0}, {10, 10}, Color4F(1, 0.5f, 0, 1));
    parent->setOpacity(128);
    parent->visit(renderer, Mat4::identity(), 0);
    renderer.render();
    ASSERT_EQ(renderer.frameCommands().size(), 1u);
    // Green 0.5 becomes 128 as a byte and stays there, so the colour is not multiplied by alpha.
    // Alpha 255 at the parent's opacity 128 of 255 gives 128.
    for (const auto& v : renderer.frameCommands()[0].vertices) EXPECT_EQ(v.color, Color4B(255, 128, 0, 128));
    // The node keeps its own colours.
    EXPECT_EQ(node->vertices()[0].color.a, 255);
}

TEST_F(DrawNodeTest, LinesRectsAndSegmentsHaveTheirWidth) {
    auto node = DrawNode::create(4);
    EXPECT_EQ(node->lineWidth(), 4);
    node->drawLine({0, 0}, {10, 0}, kRed);
    // The width 4 is split over both sides in y, while x stays at 0 to 10: a line has flat ends
    // that do not reach past its points.
    EXPECT_EQ(boundsOf(*node), Rect(0, -2, 10, 4));

    node->clear();
    EXPECT_EQ(node->triangleCount(), 0u);
    node->setLineWidth(2);
    node->drawRect({0, 0}, {10, 20}, kRed);
    // Four edges of two triangles each and no fill.
    EXPECT_EQ(node->triangleCount(), 8u);
    Rect r = boundsOf(*node);  // corners come from normals: equal within rounding
    EXPECT_NEAR(r.minX(), -1, 1e-4);
    EXPECT_NEAR(r.minY(), -1, 1e-4);
    EXPECT_NEAR(r.maxX(), 11, 1e-4);
    EXPECT_NEAR(r.maxY(), 21, 1e-4);

    node->clear();
    node->drawSegment({0, 0}, {10, 0}, 3, kRed);  // round ends
    Rect b = boundsOf(*node);
    // The 3 acts as a radius, not as a full width: it reaches 3 to each side and 3 past both ends,
    // giving -3 to 13 in x.
    EXPECT_NEAR(b.minX(), -3, 1e-4);
    EXPECT_NEAR(b.maxX(), 13, 1e-4);
    EXPECT_NEAR(b.minY(), -3, 1e-4);
    EXPECT_NEAR(b.maxY(), 3, 1e-4);
}

TEST_F(DrawNodeTest, EmptyNodeDrawsNothing) {
    auto node = DrawNode::create();
    node->visit(renderer, Mat4::identity(), 0);
    renderer.render();
    // An empty node queues no command at all, not one without vertices.
    EXPECT_TRUE(renderer.frameCommands().empty());
}
