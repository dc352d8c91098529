/*
 * Runs actions on nodes through the Director's main loop and compares the nodes' position, scale,
 * opacity and count of running actions with values worked out by hand. The fixture puts one node
 * on a running scene, and advance() moves time in fixed frames, so a test can stop just before or
 * exactly on an action's end. The Director is one shared instance: it is reset before and after
 * each test, and the scene must be running before time is advanced. Later tests cover what happens
 * when nodes are paused, removed or not yet on the scene.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// A running scene with one node on it; time moves in 1/60 s frames.
class ActionsTest : public ::testing::Test {
protected:
    // The reset comes first so that no scene or action of an earlier test is left. The closing
    // frame of zero length runs the new scene once without using up any time that a test counts.
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::instance().runWithScene(scene);
        Director::instance().mainLoop(0);
    }
    void TearDown() override { Director::instance().reset(); }
    void advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30 frames and 59/60 s gives 59.
        // Plain truncation would lose a frame whenever the product came out just under a whole
        // number.
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Director::instance().mainLoop(1.f / 60.f);
    }
    Ptr<Scene> scene;
    Ptr<Node> node;
};

TEST_F(ActionsTest, IntervalActionsReachTheirEndValuesExactlyOnTime) {
    node->setPosition(10, 10);
    node->runAction(MoveTo::create(1.0f, Vec2(110, 60)));
    // Half of the way from (10, 10) to (110, 60) is (60, 35). The midpoint depends on 30 added
    // float steps and gets a tolerance; the end must be the target itself.
    advance(0.5);
    EXPECT_NEAR(node->position().x, 60, 0.01);
    EXPECT_NEAR(node->position().y, 35, 0.01);
    EXPECT_EQ(node->runningActionCount(), 1u);
    advance(0.5);
    EXPECT_FLOAT_EQ(node->position().x, 110);
    EXPECT_FLOAT_EQ(node->position().y, 60);
    EXPECT_EQ(node->runningActionCount(), 0u);  // finished within the 60th frame
}

TEST_F(ActionsTest, EachKindChangesWhatItNames) {
    struct Case {
        const char* name;
        Ptr<Action> action;
        std::function<void(Node&)> before;
        std::function<void(const Node&)> check;
    };
    // Each row holds an action, the start value it needs and the expected end. The "By" kinds
    // build on the start: 100 - 20 = 80 and 100 + 5 = 105 for the move, 2 * 1.5 = 3 on both axes
    // for the scale.
    std::vector<Case> cases = {
        {"MoveBy", MoveBy::create(0.5f, Vec2(-20, 5)), [](Node& n) { n.setPosition(100, 100); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.position().x, 80); EXPECT_FLOAT_EQ(n.position().y, 105); }},
        {"FadeTo", FadeTo::create(0.5f, 100), [](Node& n) { n.setOpacity(255); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 100); }},
        {"FadeIn", FadeIn::create(0.5f), [](Node& n) { n.setOpacity(0); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"FadeOut", FadeOut::create(0.5f), [](Node& n) { n.setOpacity(255); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"ScaleTo", ScaleTo::create(0.5f, 2.f, 3.f), [](Node& n) { n.setScale(1); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.scaleX(), 2); EXPECT_FLOAT_EQ(n.scaleY(), 3); }},
        {"ScaleBy", ScaleBy::create(0.5f, 1.5f), [](Node& n) { n.setScale(2); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.scaleX(), 3); EXPECT_FLOAT_EQ(n.scaleY(), 3); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one node, which keeps the values of the row before, so the start must be
        // set before the action runs.
        c.before(*node);
        node->runAction(c.action);
        advance(0.5);
        c.check(*node);
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

TEST_F(ActionsTest, SequenceRunsInOrderAndDelaysHoldBack) {
    std::vector<std::string> calls;
    node->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { calls.push_back("a"); }),
                                      MoveBy::create(0.5f, Vec2(10, 0)),
                                      CallFunc::create([&] { calls.push_back("b"); })}));
    // 59 frames fall one short of the delay. The 60th completes it and must also make the call,
    // without waiting for a further frame.
    advance(59.0 / 60.0);
    EXPECT_TRUE(calls.empty()) << "the call must wait for the whole delay";
    advance(1.0 / 60.0);
    ASSERT_EQ(calls, std::vector<std::string>{"a"});
    // The move takes the next 30 frames, and the second call comes in the frame that ends it.
    advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(node->position().x, 10);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    node->runAction(Spawn::create({MoveBy::create(1.0f, Vec2(60, 0)), FadeTo::create(0.5f, 0)}));
    advance(0.5);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_NEAR(node->position().x, 30, 0.01);
    // The fade is over, but the spawn counts as a single action on the node and stays until its
    // longest part, the move, ends.
    EXPECT_EQ(node->runningActionCount(), 1u);
    advance(0.5);
    EXPECT_FLOAT_EQ(node->position().x, 60);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, RepeatAndRepeatForever) {
    int count = 0;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++count; })}), 3));
    // Three rounds of 0.25 s are over after 0.75 s; the remaining time would show a fourth call.
    advance(2.0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(node->runningActionCount(), 0u);

    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, Vec2(1, 0))));
    // 5 s hold ten rounds of 0.5 s, and each round adds 1 to x from where the last one ended,
    // giving 10.
    advance(5.0);
    EXPECT_NEAR(node->position().x, 10, 0.01);
    EXPECT_EQ(node->runningActionCount(), 1u);
}

// A move by an offset adds to whatever else moves the node meanwhile (a
// second move, a drag that sets the position): neither undoes the other.
TEST_F(ActionsTest, MovesByAnOffsetAddUpWithOtherMoves) {
    node->setPosition(100, 100);
    node->runAction(MoveBy::create(0.5f, Vec2(-2, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 30)));
    advance(0.25);
    node->setPosition(node->position() + Vec2(-10, 0));  // a finger drags the node
    // 1.25 s in total, so both moves are over: x is 100 - 2 - 10 = 88 and y is 100 + 30 = 130.
    advance(1.0);
    EXPECT_FLOAT_EQ(node->position().x, 88);
    EXPECT_FLOAT_EQ(node->position().y, 130);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionsTest, TagsStopAndLookUp) {
    auto a = MoveBy::create(1.f, Vec2(10, 0));
    a->setTag(7);
    node->runAction(a);
    node->runAction(FadeOut::create(1.f));
    EXPECT_EQ(node->actionByTag(7), a.get());
    // Stopped before a frame has run, so x stays 0, while the untagged fade goes on to its end.
    node->stopActionByTag(7);
    EXPECT_EQ(node->actionByTag(7), nullptr);
    advance(1.0);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    EXPECT_EQ(node->opacity(), 0);
}

TEST_F(ActionsTest, CloneIsAFreshCopy) {
    auto original = MoveBy::create(0.5f, Vec2(10, 0));
    node->runAction(original);
    advance(0.25);
    auto other = Node::create();
    scene->addChild(other);
    // The original is half done when it is cloned. The clone must not take over that progress: it
    // runs its full 0.5 s and covers the full 10.
    other->runAction(original->clone());
    advance(0.5);
    EXPECT_FLOAT_EQ(node->position().x, 10);
    EXPECT_FLOAT_EQ(other->position().x, 10);
}

TEST_F(ActionsTest, PausedNodesHoldTheirActions) {
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    advance(0.5);
    node->pause();
    // Longer than the 0.5 s the move has left, so an action that ran on during the pause would be
    // finished here.
    advance(1.0);
    EXPECT_NEAR(node->position().x, 30, 0.01);
    node->resume();
    advance(0.5);
    EXPECT_FLOAT_EQ(node->position().x, 60);
}

TEST_F(ActionsTest, ActionsDieWithTheirNodeEvenFromInsideACallback) {
    int after = 0;
    auto child = Node::create();
    scene->addChild(child);
    // The callback holds a plain pointer because a Ptr in it would keep the node alive, and the
    // removal would then not be the end of the node.
    Node* raw = child.get();
    child->runAction(Sequence::create({CallFunc::create([raw] { raw->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; })}));
    child.reset();  // the scene holds the only reference now
    advance(0.5);
    EXPECT_EQ(after, 0) << "a removed node's sequence must not go on";
    // The node may be freed by now, so the manager is asked about its address instead of calling
    // the node.
    EXPECT_EQ(Director::instance().actionManager().runningActionCount(raw), 0u);
}

TEST_F(ActionsTest, RunningTheSameActionTwiceIsRefused) {
    auto a = MoveBy::create(1.f, Vec2(10, 0));
    node->runAction(a);
    auto other = Node::create();
    scene->addChild(other);
    // The action is still running on the first node, so the second gets nothing; a clone is the
    // way to run it on both.
    other->runAction(a);
    EXPECT_EQ(other->runningActionCount(), 0u);
}

TEST_F(ActionsTest, NodesOffTheRunningSceneWaitUntilTheyJoin) {
    auto detached = Node::create();
    detached->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    // Twice the action's length passes, yet it has not begun. Once the node joins, the whole 0.5 s
    // is still to run.
    advance(1.0);
    EXPECT_FLOAT_EQ(detached->position().x, 0);
    scene->addChild(detached);
    advance(0.5);
    EXPECT_FLOAT_EQ(detached->position().x, 10);
}

}  // namespace
