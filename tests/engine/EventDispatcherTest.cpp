/*
 * Drives the engine's event dispatcher through simulated touches, the back key and named custom
 * events, and checks who is called, in which order and when nobody is. Listeners append a line to
 * the fixture's `journal`, and tests compare it whole, so a missing, extra or misplaced call fails
 * alike. Delivery happens inside the input call, which is why the journal can be read on the next
 * line without running a frame. The fixture resets the engine and starts an empty scene around
 * each test, so listeners and held touches don't carry over from one test to the next.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include "InputFixtures.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/KeyCode.h"
#include "engine/events/KeyInput.h"

using namespace engine;
using inputtest::InputTest;

namespace {

class EventDispatcherTest : public InputTest {};

TEST_F(EventDispatcherTest, TouchGoesToFixedNegativeThenFrontNodeFirstThenFixedPositive) {
    // Drawing order: back, then mid (its child `below` with z -1 is drawn before it), then front.
    auto back = box(0, 0, 10, 10), mid = box(0, 0, 10, 10), below = box(0, 0, 10, 10), front = box(0, 0, 10, 10);
    scene->addChild(back);
    scene->addChild(mid, 1);
    mid->addChild(below, -1);
    scene->addChild(front, 2);
    // Registered in an order that is neither the drawing order nor its reverse, and the fixed ones
    // below from high to low, so the expected journal can only come from sorting, not from the
    // order of registration.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back"), back.get());
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("front"), front.get());
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("below"), below.get());
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("mid"), mid.get());
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed+5"), 5);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed+1"), 1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed-1"), -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed-9"), -9);

    TouchInput::began(0, Vec2(5, 5));
    EXPECT_EQ(journal, (Journal{"fixed-9:began", "fixed-1:began", "front:began", "mid:began", "below:began",
                                "back:began", "fixed+1:began", "fixed+5:began"}));
}

TEST_F(EventDispatcherTest, GlobalZOrderComesBeforeDrawingOrder) {
    auto raised = box(0, 0, 10, 10), top = box(0, 0, 10, 10);
    scene->addChild(raised);
    scene->addChild(top, 5);
    // By local z `top` (5) is drawn over `raised` (0). A global z of 1 against the default 0
    // outranks that, so `raised` is asked first.
    raised->setGlobalZOrder(1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("top"), top.get());
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("raised"), raised.get());
    TouchInput::began(0, Vec2(5, 5));
    EXPECT_EQ(journal, (Journal{"raised:began", "top:began"}));
}

TEST_F(EventDispatcherTest, SwallowingClaimKeepsTheTouchFromLaterListeners) {
    struct Case {
        const char* what;
        bool claim, swallow;
        Journal expected;
    };
    // `b` always claims, so its lines show what `a` let through. In the last case `a` returns
    // false from began: its swallow flag then has no effect, and `a` itself gets no moved or ended
    // because only claiming listeners follow a touch.
    const Case cases[] = {
        {"claims and swallows", true, true, {"a:began", "a:moved", "a:ended"}},
        {"claims, no swallow", true, false, {"a:began", "b:began", "a:moved", "b:moved", "a:ended", "b:ended"}},
        {"declines while swallowing", false, true, {"a:began", "b:began", "b:moved", "b:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three cases share one fixture, so listeners and journal lines of the previous case
        // must go first, or they would mix into the next comparison.
        dispatcher().removeAllEventListeners();
        journal.clear();
        dispatcher().addEventListenerWithFixedPriority(recorder("a", c.claim, c.swallow), -1);
        dispatcher().addEventListenerWithFixedPriority(recorder("b"), 1);
        TouchInput::drag(Vec2(1, 1), Vec2(2, 2), 1);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(EventDispatcherTest, OnlyRunningUnpausedEnabledNodesGetTouches) {
    auto detached = box(0, 0, 10, 10), paused = box(0, 0, 10, 10), off = box(0, 0, 10, 10);
    scene->addChild(paused);
    scene->addChild(off);
    // `detached` is never added to the scene, so it stays silent through both taps, even after the
    // other two are switched back on.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("detached"), detached.get());
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("paused"), paused.get());
    // Kept in a variable because enabling is a property of the listener, while pausing below acts
    // on the node and reaches its listener from there.
    auto offListener = recorder("off");
    dispatcher().addEventListenerWithSceneGraphPriority(offListener, off.get());
    paused->pause();
    offListener->setEnabled(false);

    TouchInput::tap(Vec2(5, 5));
    EXPECT_TRUE(journal.empty());

    paused->resume();
    offListener->setEnabled(true);
    TouchInput::tap(Vec2(5, 5), 1);
    // Both nodes have z 0; `off` was added later, is drawn in front and so comes first, in the
    // ended phase too.
    EXPECT_EQ(journal, (Journal{"off:began", "paused:began", "off:ended", "paused:ended"}));
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringDispatchIsNeverCalledAgain) {
    // The test holds its own reference, so the listener can still be asked for `isRegistered()`
    // after the dispatcher has let go of it.
    auto victim = recorder("victim");
    auto killer = EventListenerTouchOneByOne::create();
    killer->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("killer:began");
        dispatcher().removeEventListener(victim.get());
        return true;
    };
    dispatcher().addEventListenerWithFixedPriority(killer, -1);
    dispatcher().addEventListenerWithFixedPriority(victim, 1);
    TouchInput::tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"killer:began"}));
    EXPECT_FALSE(victim->isRegistered());
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, ClaimedTouchRemovedMidTouchGetsNoFurtherPhases) {
    auto l = recorder("l");
    dispatcher().addEventListenerWithFixedPriority(l, 1);
    TouchInput::began(0, Vec2(1, 1));
    // The recorder claimed the touch at began, so moved and ended would both reach it if it were
    // still registered.
    dispatcher().removeEventListener(l.get());
    TouchInput::moved(0, Vec2(2, 2));
    TouchInput::ended(0);
    EXPECT_EQ(journal, (Journal{"l:began"}));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
    auto late = recorder("late");
    auto adder = EventListenerTouchOneByOne::create();
    adder->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("adder:began");
        // The second tap runs this handler again. Without the check it would register `late`
        // twice, which the dispatcher refuses with a log line.
        if (!late->isRegistered()) dispatcher().addEventListenerWithFixedPriority(late, 2);
        // Declining keeps the journal short: `adder` writes one line a tap and takes no part in
        // the ended phase.
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(adder, 1);
    TouchInput::tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"adder:began"}));
    TouchInput::tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"adder:began", "adder:began", "late:began", "late:ended"}));
}

TEST_F(EventDispatcherTest, NodeTakesItsListenersAlongWhenCleanedUpOrDestroyed) {
    auto cleaned = box(0, 0, 10, 10);
    scene->addChild(cleaned);
    auto l1 = recorder("cleaned");
    dispatcher().addEventListenerWithSceneGraphPriority(l1, cleaned.get());
    {
        // The block limits the life of `gone`: once it is off the scene, this is the last
        // reference, and the closing brace destroys the node.
        auto gone = box(0, 0, 10, 10);
        scene->addChild(gone);
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("gone"), gone.get());
        gone->removeFromParent(false);  // detached, not cleaned: destruction removes the listener
    }
    cleaned->removeFromParent();  // cleaned up
    EXPECT_FALSE(l1->isRegistered());
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
    TouchInput::tap(Vec2(5, 5));
    EXPECT_TRUE(journal.empty());
}

// The node counts its listeners so that cleaning up a node without any looks
// at no list: the count follows single removals, and a pause set before a
// listener arrives holds for it.
TEST_F(EventDispatcherTest, NodeListenerBookkeepingFollowsRemovalsAndPauses) {
    auto n = box(0, 0, 10, 10);
    scene->addChild(n);
    auto first = recorder("first"), second = recorder("second");
    dispatcher().addEventListenerWithSceneGraphPriority(first, n.get());
    dispatcher().addEventListenerWithSceneGraphPriority(second, n.get());
    dispatcher().removeEventListener(first.get());
    // With two listeners the count goes 2, 1 and must stay 1. If the repeated call lowered it to
    // 0, the clean-up below would take the node for one without listeners and leave `second`
    // registered.
    dispatcher().removeEventListener(first.get());  // twice: counted once
    n->removeFromParent();  // cleaned up: the listener left goes too
    EXPECT_FALSE(second->isRegistered());
    EXPECT_EQ(dispatcher().listenerCount(), 0u);

    auto m = box(0, 0, 10, 10);
    scene->addChild(m);
    // The order matters: the pause comes before the node has any listener, so registration itself
    // has to take over the paused state.
    m->pause();
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("late"), m.get());
    TouchInput::tap(Vec2(5, 5));
    EXPECT_TRUE(journal.empty());
    m->resume();
    TouchInput::tap(Vec2(5, 5), 1);
    EXPECT_EQ(journal, (Journal{"late:began", "late:ended"}));
    m->removeFromParent(false);
    m.reset();  // destroyed with its listener registered: the listener goes with it
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, NodeDestroyedByItsOwnHandlerIsSafe) {
    auto n = box(0, 0, 10, 10);
    scene->addChild(n);
    auto l = EventListenerTouchOneByOne::create();
    // `n` is captured by reference, so the reset clears the test's own pointer and the node dies
    // while its handler is still running.
    l->onTouchBegan = [&](Touch*, Event*) {
        n->removeFromParent();
        n.reset();  // the last reference
        return true;
    };
    // The touch was claimed, yet this must not run: the listener went away with its node between
    // began and ended.
    l->onTouchEnded = [&](Touch*, Event*) { journal.push_back("ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(l, n.get());
    TouchInput::tap(Vec2(5, 5));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, RefusedRegistrationsAreLogged) {
    LogCapture logs;
    auto l = recorder("l");
    dispatcher().addEventListenerWithFixedPriority(l, 0);
    EXPECT_TRUE(logs.contains("priority 0"));
    EXPECT_FALSE(l->isRegistered());

    dispatcher().addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 1);
    EXPECT_TRUE(logs.contains("no callbacks"));

    // The refusal of priority 0 left `l` unregistered, so priority 1 is accepted here and only the
    // call after it is turned down. The null node is refused as well, which leaves `l` as the
    // single listener counted at the end.
    dispatcher().addEventListenerWithFixedPriority(l, 1);
    dispatcher().addEventListenerWithFixedPriority(l, 2);
    EXPECT_TRUE(logs.contains("already registered"));
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("x"), nullptr);
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, BackKeyReachesKeyboardListenersAsPressThenRelease) {
    // The node has no area at all: key events carry no position, so size plays no part in who gets
    // them.
    auto node = box(0, 0, 0, 0);
    scene->addChild(node);
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("scene"), node.get());
    dispatcher().addEventListenerWithFixedPriority(keyRecorder("fixed"), 1);
    KeyInput::back();
    // Pins the number that the journal strings below spell out.
    EXPECT_EQ(KeyCode::Back, 6);
    EXPECT_EQ(journal, (Journal{"scene:down 6", "fixed:down 6", "scene:up 6", "fixed:up 6"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsAKeyDispatch) {
    auto first = EventListenerKeyboard::create();
    // Only the release handler is set. `second` would have written "second:up 6" had the event
    // travelled on.
    first->onKeyReleased = [&](int, Event* e) {
        journal.push_back("first");
        e->stopPropagation();
    };
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithFixedPriority(keyRecorder("second"), 1);
    KeyInput::released(KeyCode::Back);
    EXPECT_EQ(journal, (Journal{"first"}));
}

TEST_F(EventDispatcherTest, CustomEventsGoByName) {
    int recreated = 0, other = 0;
    void* seen = nullptr;
    auto l = dispatcher().addCustomEventListener("event_renderer_recreated", [&](EventCustom* e) {
        ++recreated;
        seen = e->userData();
    });
    ASSERT_TRUE(l);
    dispatcher().addCustomEventListener("other", [&](EventCustom*) { ++other; });

    int payload = 7;
    // The pointer is handed through untouched, so the listener sees the address of `payload`
    // itself; it needs to stay valid only for the length of this call.
    dispatcher().dispatchCustomEvent("event_renderer_recreated", &payload);
    dispatcher().dispatchCustomEvent("nobody listens");
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(seen, &payload);

    // Removal goes by name: the count for this event stays at 1, while "other" still reaches its
    // listener two lines on.
    dispatcher().removeCustomEventListeners("event_renderer_recreated");
    dispatcher().dispatchCustomEvent("event_renderer_recreated");
    dispatcher().dispatchCustomEvent("other");
    EXPECT_EQ(recreated, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(EventDispatcherTest, DisabledDispatcherDeliversOnlyCustomEvents) {
    dispatcher().addEventListenerWithFixedPriority(recorder("touch"), 1);
    dispatcher().addEventListenerWithFixedPriority(keyRecorder("key"), 1);
    dispatcher().addCustomEventListener("ping", [&](EventCustom*) { journal.push_back("ping"); });
    dispatcher().setEnabled(false);
    TouchInput::tap(Vec2(1, 1));
    KeyInput::back();
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(journal, (Journal{"ping"}));

    // Disabling leaves the registrations in place, so the touch listener works again without being
    // added anew.
    dispatcher().setEnabled(true);
    TouchInput::tap(Vec2(1, 1));
    EXPECT_EQ(journal, (Journal{"ping", "touch:began", "touch:ended"}));
}

TEST_F(EventDispatcherTest, DisablingCancelsTouchesInProgress) {
    dispatcher().addEventListenerWithFixedPriority(recorder("a"), 1);
    // `b` declines the touch, so it holds nothing to cancel; only `a`, which claimed it, gets the
    // cancelled call.
    dispatcher().addEventListenerWithFixedPriority(recorder("b", false), 2);
    LogCapture logs;
    TouchInput::began(0, Vec2(1, 1));
    dispatcher().setEnabled(false);
    // The finger lifts while the dispatcher is off. No listener hears of it, but the touch must
    // still be forgotten, or the move below would find it again.
    TouchInput::ended(0);
    dispatcher().setEnabled(true);
    TouchInput::moved(0, Vec2(3, 3));  // the finger is up: logged, nothing delivered
    EXPECT_EQ(journal, (Journal{"a:began", "b:began", "a:cancelled"}));
}

}  // namespace
