/*
 * Builds small node trees by hand and checks what a node derives from its parent: draw order,
 * world position, displayed opacity and colour, and the enter, exit and cleanup hooks. A value is
 * set on an ancestor and read back further down, so a step that fails to reach the deeper nodes
 * shows as a wrong number. The hook test runs through the Director singleton and resets it at both
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

// The local z values arrive as 1, 0, 1. b moves to the front with 0, while a stays ahead of c
// because equal values keep the order of the addChild calls.
TEST(Node, ChildrenOrderedByLocalZThenArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    a->setName("a"); b->setName("b"); c->setName("c");
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    const auto& kids = parent->children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0]->name(), "b");
    EXPECT_EQ(kids[1]->name(), "a");
    EXPECT_EQ(kids[2]->name(), "c");
    EXPECT_EQ(parent->childByName("c"), c.get());
}

namespace {

// Records the hooks a subtree receives.
class HookNode : public Node {
public:
    // The node keeps a bare pointer to the log, so the vector must outlive the node.
    static Ptr<HookNode> make(std::vector<std::string>* log, std::string tag) {
        auto n = Ptr<HookNode>::adopt(new HookNode());
        n->log_ = log;
        n->tag_ = std::move(tag);
        return n;
    }
    // The entry is written before the base call, which carries the hook on to the children, so a
    // parent's line precedes theirs.
    void onEnter() override { log_->push_back("enter " + tag_); Node::onEnter(); }
    void onExit() override { log_->push_back("exit " + tag_); Node::onExit(); }
    void cleanup() override { log_->push_back("cleanup " + tag_); Node::cleanup(); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string tag_;
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

}  // namespace

TEST(Node, TransformsCombinePositionAnchorScaleAndRotation) {
    auto parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    // The child's centre sits at its position in the parent.
    expectNear(child->convertToWorldSpace(Vec2(10, 5)), Vec2(120, 70));
    // The parent's scale of 2 and offset of (100, 50) take the child's position (10, 10) to (120,
    // 70); this is the same mapping run backwards.
    expectNear(child->convertToNodeSpace(Vec2(120, 70)), Vec2(10, 5));
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 70));

    // The box is in the parent's space, so the parent's scale plays no part: the origin is (10,
    // 10) minus the anchor offset (10, 5).
    Rect box = child->boundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 0);
    EXPECT_FLOAT_EQ(box.origin.y, 5);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.size.height, 10);

    child->setRotation(90);  // clockwise: the local x axis points down
    // (1, 0) turns into (0, -1), the parent's scale makes it (0, -2), and added to (120, 70) this
    // gives (120, 68).
    expectNear(child->convertToWorldSpaceAR(Vec2(1, 0)), Vec2(120, 68));
    // With the anchor ignored the local origin itself lands on the position, giving (120, 70);
    // anchored, it would map to (100, 60).
    child->setIgnoreAnchorPointForPosition(true);
    child->setRotation(0);
    expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(120, 70));
}

TEST(Node, OpacityAndColourCascadeToChildren) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(grandchild->displayedOpacity(), 128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, held as 64.
    EXPECT_EQ(grandchild->displayedOpacity(), 64);
    EXPECT_EQ(child->opacity(), 128) << "the node's own value is kept apart from what it shows";

    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(grandchild->displayedColor().r, 255);
    EXPECT_EQ(grandchild->displayedColor().g, 0);
    EXPECT_EQ(grandchild->displayedColor().b, 128);

    // The flag stops what child hands down: grandchild returns to its own 255 while child still
    // shows 128.
    child->setCascadeOpacityEnabled(false);
    parent->setOpacity(255);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(grandchild->displayedOpacity(), 255) << "a node that does not cascade keeps its children out of it";
}

// A branch joins, leaves and joins again a faded, tinted tree: what every node
// shows is worked out from its parent each time, however deep and in whatever order.
TEST(Node, ABranchMovedBetweenParentsShowsItsNewParentsLook) {
    auto faded = Node::create();
    faded->setOpacity(128);
    faded->setColor(Color3B(0, 255, 255));
    auto plain = Node::create();
    auto branch = Node::create();
    auto leaf = Node::create();
    auto deep = Node::create();
    leaf->addChild(deep);  // built bottom up, as a scene file builds
    branch->addChild(leaf);
    faded->addChild(branch);
    EXPECT_EQ(deep->displayedOpacity(), 128);
    EXPECT_EQ(deep->displayedColor(), Color3B(0, 255, 255));

    branch->removeFromParent();
    plain->addChild(branch);
    EXPECT_EQ(deep->displayedOpacity(), 255);
    EXPECT_EQ(deep->displayedColor(), Color3B::white());

    leaf->setOpacity(0);  // a leaf showing nothing shows nothing under any parent
    branch->removeFromParent();
    faded->addChild(branch);
    EXPECT_EQ(leaf->displayedOpacity(), 0);
    EXPECT_EQ(deep->displayedOpacity(), 0);
    EXPECT_EQ(deep->displayedColor(), Color3B(0, 255, 255));
    // The 128 must be worked out from leaf's own 255 and its parent's 128; scaling the 0 shown
    // before would leave deep at 0.
    leaf->setOpacity(255);
    EXPECT_EQ(deep->displayedOpacity(), 128);
}

TEST(Node, EnterAndExitFollowTheRunningScene) {
    Director::instance().reset();
    std::vector<std::string> log;
    auto scene = Scene::create();
    auto a = HookNode::make(&log, "a");
    auto b = HookNode::make(&log, "b");
    a->addChild(b);
    Director::instance().runWithScene(scene);
    // The scene must be running before a joins it, because the enter hooks are expected from
    // addChild itself.
    Director::instance().mainLoop(0);

    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    EXPECT_TRUE(b->isRunning());
    log.clear();

    a->removeFromParent(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b"}));
    log.clear();
    scene->addChild(a);
    log.clear();
    // The default argument includes cleanup, unlike the false passed above, and the whole branch
    // exits before its first node is cleaned up.
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b", "cleanup a", "cleanup b"}));
    EXPECT_FALSE(a->isRunning());
    Director::instance().reset();
}

TEST(Node, NamesTagsAndRemoval) {
    auto parent = Node::create();
    auto a = Node::create();
    parent->addChild(a, 0, "alpha");
    parent->addChild(Node::create(), 0, 42);
    EXPECT_EQ(parent->childByName("alpha"), a.get());
    ASSERT_NE(parent->childByTag(42), nullptr);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->childByTag(42), nullptr);
    parent->removeChildByName("alpha");
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
    parent->removeChildByName("nobody");  // nothing to remove is not an error
    EXPECT_NE(a->objectId(), parent->objectId());
}
