/*
 * Feeds simulated fingers into TouchInput and checks what listeners receive. The fixture's
 * listener turns each callback into a line of text with the finger's current, previous and
 * starting location, so one journal comparison covers the order of phases and the positions
 * together. The later tests cover misuse, such as a finger going down twice, conversion from frame
 * pixels to design points, and the blocking of input while a scene fades in.
 */
#include "engine/events/TouchInput.h"

#include <gtest/gtest.h>

#include "InputFixtures.h"
#include "engine/base/Log.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/events/KeyInput.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;
using inputtest::InputTest;

namespace {

class TouchInputTest : public InputTest {
protected:
    // A listener that notes the phase with where the touch is, was and began.
    void listen(int priority = 1) {
        auto l = EventListenerTouchOneByOne::create();
        auto note = [this](const char* phase, Touch* t, Event* e) {
            // The cast holds because the event handed to a touch listener is an EventTouch. It is
            // needed to reach the list of touches, whose size is the number in brackets.
            auto* te = static_cast<EventTouch*>(e);
            char buf[160];
            snprintf(buf, sizeof buf, "%s #%d at %g,%g from %g,%g start %g,%g (%zu)", phase, t->id(), t->location().x,
                     t->location().y, t->previousLocation().x, t->previousLocation().y, t->startLocation().x,
                     t->startLocation().y, te->touches().size());
            journal.push_back(buf);
        };
        l->onTouchBegan = [note](Touch* t, Event* e) {
            note("began", t, e);
            // Returning true accepts the touch, so that the later phases of the same finger come
            // to this listener too.
            return true;
        };
        l->onTouchMoved = [note](Touch* t, Event* e) { note("moved", t, e); };
        l->onTouchEnded = [note](Touch* t, Event* e) { note("ended", t, e); };
        l->onTouchCancelled = [note](Touch* t, Event* e) { note("cancelled", t, e); };
        dispatcher().addEventListenerWithFixedPriority(l, priority);
    }
};

TEST_F(TouchInputTest, FingerLifeCarriesLocationsThroughEveryPhase) {
    listen();
    TouchInput::began(3, Vec2(10, 20));
    EXPECT_TRUE(TouchInput::isDown(3));
    TouchInput::moved(3, Vec2(15, 20));
    // The delta is the current location minus the previous one: (15,20) - (10,20) = (5,0).
    EXPECT_EQ(TouchInput::touch(3)->delta(), Vec2(5, 0));
    // Ending at a new place also shifts the locations, so the journal gives 15,20 as the previous
    // one even though no separate move was sent.
    TouchInput::ended(3, Vec2(15, 30));
    EXPECT_FALSE(TouchInput::isDown(3));
    EXPECT_EQ(TouchInput::touch(3), nullptr);
    EXPECT_EQ(journal, (Journal{
                           "began #3 at 10,20 from 10,20 start 10,20 (1)",
                           "moved #3 at 15,20 from 10,20 start 10,20 (1)",
                           "ended #3 at 15,30 from 15,20 start 10,20 (1)",
                       }));
}

TEST_F(TouchInputTest, TapAndDragAreWholeGestures) {
    listen();
    TouchInput::tap(Vec2(1, 2));
    // Two steps over a distance of 10 give moves to 5,0 and 10,0. The end adds no further shift,
    // so its previous location is still 5,0. The last argument is the finger, 1 here, while the
    // tap above uses finger 0 by default.
    TouchInput::drag(Vec2(0, 0), Vec2(10, 0), 2, 1);
    EXPECT_EQ(journal, (Journal{
                           "began #0 at 1,2 from 1,2 start 1,2 (1)",
                           "ended #0 at 1,2 from 1,2 start 1,2 (1)",
                           "began #1 at 0,0 from 0,0 start 0,0 (1)",
                           "moved #1 at 5,0 from 0,0 start 0,0 (1)",
                           "moved #1 at 10,0 from 5,0 start 0,0 (1)",
                           "ended #1 at 10,0 from 5,0 start 0,0 (1)",
                       }));
    EXPECT_FALSE(TouchInput::isDown(0));
    EXPECT_FALSE(TouchInput::isDown(1));
}

TEST_F(TouchInputTest, TwoFingersAreSeparateTouches) {
    listen();
    TouchInput::began(0, Vec2(1, 1));
    TouchInput::began(1, Vec2(2, 2));
    // Without a position the touch finishes where it last was. The count stays at 1 in every line
    // although two fingers are down, because an event carries just the finger that changed.
    TouchInput::cancelled(0);
    TouchInput::ended(1);
    EXPECT_EQ(journal, (Journal{
                           "began #0 at 1,1 from 1,1 start 1,1 (1)",
                           "began #1 at 2,2 from 2,2 start 2,2 (1)",
                           "cancelled #0 at 1,1 from 1,1 start 1,1 (1)",
                           "ended #1 at 2,2 from 2,2 start 2,2 (1)",
                       }));
}

TEST_F(TouchInputTest, SameFingerGoingDownAgainCancelsTheOldTouch) {
    listen();
    LogCapture logs;
    TouchInput::began(0, Vec2(1, 1));
    // The second press closes the old touch before opening the new one, so the journal reads
    // began, cancelled, began. The cancellation reports the old position 1,1, and the new touch
    // starts afresh at 5,5.
    TouchInput::began(0, Vec2(5, 5));
    EXPECT_TRUE(logs.contains("began again"));
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[1], "cancelled #0 at 1,1 from 1,1 start 1,1 (1)");
    EXPECT_EQ(TouchInput::touch(0)->startLocation(), Vec2(5, 5));
}

TEST_F(TouchInputTest, PhasesOfAFingerThatIsNotDownAreLoggedAndDropped) {
    listen();
    LogCapture logs;
    // Finger 4 never went down. Each of the four calls leaves one log line and reaches no
    // listener.
    TouchInput::moved(4, Vec2(1, 1));
    TouchInput::ended(4, Vec2(1, 1));
    TouchInput::ended(4);
    TouchInput::cancelled(4);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(logs.lines().size(), 4u);
    EXPECT_TRUE(logs.contains("touch 4"));
}

TEST_F(TouchInputTest, FramePixelsArriveInDesignPoints) {
    listen();
    d().view().setFrameSize(Size(960, 640));  // twice the 480 x 320 design area
    // Frame pixels count down from the top, design points up from the bottom. At two pixels per
    // point, pixel (0,0) becomes (0,320), pixel (960,640) becomes (480,0) and the centre (480,320)
    // becomes (240,160).
    TouchInput::beganAtPixel(0, Vec2(0, 0));       // top-left pixel
    TouchInput::movedToPixel(0, Vec2(960, 640));   // bottom-right pixel
    TouchInput::endedAtPixel(0, Vec2(480, 320));   // centre
    EXPECT_EQ(journal, (Journal{
                           "began #0 at 0,320 from 0,320 start 0,320 (1)",
                           "moved #0 at 480,0 from 0,320 start 0,320 (1)",
                           "ended #0 at 240,160 from 480,0 start 0,320 (1)",
                       }));
}

TEST_F(TouchInputTest, NoTouchOrKeyReachesASceneDuringAFade) {
    auto next = Scene::create();
    auto target = box(0, 0, 480, 320);
    next->addChild(target);
    // Both listeners hang on a node of the incoming scene, so an entry in the journal during the
    // fade would mean that input leaked into it.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("next"), target.get());
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("next"), target.get());
    d().replaceScene(TransitionFade::create(1.f, next));
    step();
    ASSERT_TRUE(d().isInTransition());
    TouchInput::tap(Vec2(5, 5));
    KeyInput::back();
    EXPECT_TRUE(journal.empty());

    // The bound keeps a transition that never finishes from hanging the test; the assertion after
    // the loop reports it instead.
    for (int i = 0; i < 61 && d().isInTransition(); ++i) step();
    ASSERT_FALSE(d().isInTransition());
    TouchInput::tap(Vec2(5, 5));
    // Just the release is sent this time, which is why the journal ends with a single key entry.
    KeyInput::released(KeyCode::Back);
    EXPECT_EQ(journal, (Journal{"next:began", "next:ended", "next:up 6"}));
}

}  // namespace
