/*
 * Checks a hit test that takes a point in world space and a node placed under scaled and moved
 * ancestors. The fixture builds a chain of three nodes, so both the transform and the visibility
 * of ancestors count.
 */
#include "toolkit/PointInNode.h"

#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"

namespace {

class PointInNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        // root at the origin; parent at (100, 50) scaled 2; node at (10, 10), 20 x 10, anchor (0, 0).
        root = engine::Node::create();
        parent = engine::Node::create();
        parent->setPosition(100, 50);
        parent->setScale(2);
        node = engine::Node::create();
        node->setPosition(10, 10);
        node->setContentSize(engine::Size(20, 10));
        root->addChild(parent);
        parent->addChild(node);
    }
    engine::Ptr<engine::Node> root, parent, node;
};

// The node covers x 120..160, y 70..90 in world space.
TEST_F(PointInNodeTest, InsideAndOnTheBoundsHitOutsideMisses) {
    struct Case {
        float x, y;
        bool hit;
    };
    // World bounds: x from 100 + 2 * 10 = 120 to 120 + 2 * 20 = 160, y from 50 + 2 * 10 = 70 to 70
    // + 2 * 10 = 90. The edges count as inside. (30, 20) would hit only if the parent's position
    // and scale were ignored.
    const Case cases[] = {
        {140, 80, true},  {120, 70, true},   {160, 90, true},   {120, 90, true},  {160, 70, true},
        {119, 80, false}, {161, 80, false},  {140, 69, false},  {140, 91, false}, {30, 20, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolkit::isPointInNode(node.get(), engine::Vec2(c.x, c.y)), c.hit) << c.x << "," << c.y;
}

TEST_F(PointInNodeTest, HiddenNodeOrAncestorNeverHits) {
    const engine::Vec2 inside(140, 80);
    node->setVisible(false);
    EXPECT_FALSE(toolkit::isPointInNode(node.get(), inside));
    node->setVisible(true);
    // The node itself is visible again here; hiding the topmost ancestor alone has to be enough
    // for a miss.
    root->setVisible(false);
    EXPECT_FALSE(toolkit::isPointInNode(node.get(), inside));
    root->setVisible(true);
    EXPECT_TRUE(toolkit::isPointInNode(node.get(), inside));
}

TEST_F(PointInNodeTest, AnchorShiftsTheBoxAndNullMisses) {
    // Half of 20 x 10, doubled by the parent's scale, moves the box by (-20, -10). (150, 85) lay
    // inside the old box and is outside the new one.
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));  // now x 100..140, y 60..80
    EXPECT_TRUE(toolkit::isPointInNode(node.get(), engine::Vec2(100, 60)));
    EXPECT_FALSE(toolkit::isPointInNode(node.get(), engine::Vec2(150, 85)));
    EXPECT_FALSE(toolkit::isPointInNode(nullptr, engine::Vec2(0, 0)));
}

}  // namespace
