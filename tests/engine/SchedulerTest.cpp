/*
 * Drives node timers through the director's main loop with hand-picked frame lengths, so that a
 * test decides exactly how much time has passed. The fixture puts one node in a running scene, and
 * tests schedule callbacks on that node, advance time with frames() and compare counters with the
 * number of firings due. Counters are captured by reference, and the director is reset before and
 * after each test so that no timer outlives the locals it writes to.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::instance().runWithScene(scene);
        // A step of zero length lets the loop run once with the new scene without adding time to
        // the counts that follow.
        Director::instance().mainLoop(0);
    }
    void TearDown() override { Director::instance().reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(1.f / 60.f);
    }
    Ptr<Scene> scene;
    Ptr<Node> node;
};

TEST_F(SchedulerTest, IntervalTimerFiresOncePerSecondOfSteps) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 1.0f, "tick");
    // 59 steps of 1/60 s come to about 0.983 s, just short of the interval; the 60th completes it,
    // and 120 more add two further seconds.
    frames(59);
    EXPECT_EQ(fired, 0) << "not before the interval has passed";
    frames(1);
    EXPECT_EQ(fired, 1);
    frames(120);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(node->isScheduled("tick"));
    node->unschedule("tick");
    frames(60);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(SchedulerTest, ALongFrameCatchesUpEveryInterval) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 1.0f, "tick");
    // One step of 3.5 s holds three whole intervals, and the last half second is not enough for a
    // fourth firing.
    Director::instance().mainLoop(3.5f);
    EXPECT_EQ(fired, 3);
}

TEST_F(SchedulerTest, RepeatAndDelayAndOnce) {
    int repeated = 0, once = 0;
    // The firings fall at 1.0, 1.5 and 2.0 s, so the counts are 0 after 0.5 s, 1 after 1 s and 3
    // after 3 s, by which time the key is gone.
    node->schedule([&](float) { ++repeated; }, 0.5f, 2, 1.0f, "r");  // after 1 s, then twice more
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "o");
    frames(30);
    EXPECT_EQ(repeated, 0);
    EXPECT_EQ(once, 1);
    frames(30);
    EXPECT_EQ(repeated, 1);
    frames(120);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("r"));
}

TEST_F(SchedulerTest, SchedulingTheSameKeyAgainReplacesTheTimer) {
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, 1.0f, "k");
    node->schedule([&](float) { ++b; }, 1.0f, "k");
    frames(60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(SchedulerTest, PausedTargetsAndRemovedNodesDoNotFire) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.5f, "t");
    node->pause();
    frames(60);
    EXPECT_EQ(fired, 0);
    // Paused time is not made up: had the paused second counted, half a second more would make
    // three firings, not one.
    node->resume();
    frames(30);
    EXPECT_EQ(fired, 1);
    node->removeFromParent();
    frames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ATimerMayUnscheduleItselfAndOthers) {
    int a = 0, b = 0;
    // An interval of 0 fires on every step. Whether "b" gets one turn before "a" removes it
    // depends on the order within the step, so at most one firing is accepted.
    node->schedule([&](float) { ++a; node->unschedule("a"); node->unschedule("b"); }, 0.f, "a");
    node->schedule([&](float) { ++b; }, 0.f, "b");
    frames(5);
    EXPECT_EQ(a, 1);
    EXPECT_LE(b, 1);
}

TEST_F(SchedulerTest, WorkPostedFromAnotherThreadRunsInsideTheNextStep) {
    bool ran = false;
    std::thread worker([&] { Director::instance().scheduler().performInFrameLoop([&] { ran = true; }); });
    // Joining first ensures that the work has been posted, so the flag being still false shows
    // that posting only queues it.
    worker.join();
    EXPECT_FALSE(ran);
    frames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
