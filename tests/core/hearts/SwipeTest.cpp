// The pull-out panel, driven by real touches. The scene holds a menu with
// one button on the left and, on the right, a panel at (300, 100) whose
// background covers (300, 100) to (400, 180) in world points.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/hearts/Swipe.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/harness/Harness.h"

using engine::Vec2;

namespace {

// Writes its hooks into the log, so their order against the panel's own
// lines can be checked.
class RecordingSwipe : public Swipe {
public:
    static engine::Ptr<RecordingSwipe> create() {
        auto s = engine::make<RecordingSwipe>();
        return s->init() ? s : nullptr;
    }
    void start() override {
        ++starts;
        engine::log("hook start");
        Swipe::start();
    }
    void show() override {
        ++shows;
        engine::log("hook show");
        Swipe::show();
    }
    void hide() override {
        ++hides;
        engine::log("hook hide");
        Swipe::hide();
    }
    int starts = 0, shows = 0, hides = 0;
};

// The panel's position before any touch; offset() measures from here.
constexpr Vec2 kPanelOrigin{300, 100};
constexpr Vec2 kPress{350, 140};  // inside the background
constexpr Vec2 kButton{40, 160};  // centre of the menu's button

class SwipeTest : public ::testing::Test {
protected:
    SwipeTest() {
        auto scene = engine::Scene::create();
        menu = engine::Menu::create();
        auto item = engine::MenuItem::create([this](engine::Ref*) { ++buttonPresses; });
        item->setContentSize({40, 40});
        // Children are placed relative to the menu's own position, (240, 160), so the button's
        // world point (40, 160) becomes (-200, 0).
        item->setPosition(kButton - Vec2(240, 160));  // the menu sits at the screen's centre
        menu->addChild(item);
        scene->addChild(menu);

        panel = RecordingSwipe::create();
        panel->setPosition(kPanelOrigin);
        auto background = engine::Sprite::create();
        // The panel finds its touch area by this child name; without such a child it claims no
        // press. Anchor (0, 0) makes the area start exactly at the panel's position.
        background->setName("background");
        background->setAnchorPoint({0, 0});
        background->setContentSize({100, 80});
        panel->addChild(background);
        scene->addChild(panel);

        h.runScene(scene);
        h.clearLog();
    }
    // Runs before the members are destroyed, so a finger that a test left down is dropped while
    // the panel and the harness still exist.
    ~SwipeTest() override { engine::TouchInput::reset(); }

    // Presses at `path[0]` and moves through the rest slowly, a quarter of a
    // second a move (the panel's follow action lands in the first frame), so the
    // release is no fling. The finger stays down.
    void drag(const std::vector<Vec2>& path) {
        engine::TouchInput::began(0, path.at(0));
        for (size_t i = 1; i < path.size(); ++i) {
            engine::TouchInput::moved(0, path[i]);
            h.advance(kSlowMoveSeconds);
        }
    }
    static constexpr double kSlowMoveSeconds = 0.25;
    // The extra frame lets actions started by the release take effect before a test looks at the
    // panel.
    void lift() {
        engine::TouchInput::ended(0);
        h.step();
    }
    // Opens by distance, 30 points against the 25 needed. A move that reaches the threshold is not
    // followed, so the panel is still at its origin afterwards and kPress still hits it. The
    // counts and the log are cleared, so tests see what happens after the opening.
    void open() {
        drag({kPress, kPress - Vec2(30, 0)});
        lift();
        ASSERT_TRUE(panel->isShown());
        panel->starts = panel->shows = panel->hides = 0;
        h.clearLog();
    }
    Vec2 offset() const { return panel->position() - kPanelOrigin; }
    // Log lines that start with `prefix`, in order.
    std::vector<std::string> linesStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : h.logLines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    // Declared before the menu and the panel and therefore destroyed after them, so their
    // references are gone before the harness is.
    harness::Harness h;
    engine::Ptr<engine::Menu> menu;
    engine::Ptr<RecordingSwipe> panel;
    int buttonPresses = 0;
};

// Direction 0 is the free mode, in which the distance counts whichever way the finger goes.
TEST_F(SwipeTest, StartsClosedAndFree) {
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(panel->direction(), 0);
    EXPECT_EQ(panel->visibleSize(), engine::Director::instance().visibleSize());
    ASSERT_NE(panel->touchListener(), nullptr);
    EXPECT_TRUE(panel->touchListener()->isRegistered());
}

TEST_F(SwipeTest, HorizontalDragLeftFollowsUntilThresholdThenOpens) {
    panel->setDirection(Swipe::kDirectionHorizontal);
    // The moves to 10, 20 and 24 points are short of 25 and the panel follows each; these are the
    // three "INVALID MOVEMENT" lines. The moves to 25 and 30 reach the threshold, log "MINIMAL
    // MOVEMENT" and leave the panel at -24.
    drag({kPress, kPress - Vec2(10, -5), kPress - Vec2(20, 8), kPress - Vec2(24, 0)});
    EXPECT_EQ(offset(), Vec2(-24, 0));  // x only; the panel ignores the finger's y
    EXPECT_EQ(panel->starts, 1);

    engine::TouchInput::moved(0, kPress - Vec2(25, 0));
    engine::TouchInput::moved(0, kPress - Vec2(30, 0));
    h.step();
    EXPECT_EQ(offset(), Vec2(-24, 0));  // 25 points left: it stays
    EXPECT_EQ(linesStarting("TOUCH MOVED - INVALID MOVEMENT").size(), 3u);
    EXPECT_EQ(linesStarting("TOUCH - MINIMAL MOVEMENT").size(), 2u);

    h.clearLog();
    lift();
    EXPECT_TRUE(panel->isShown());
    EXPECT_FALSE(menu->isEnabled());
    // The logged value is the square root of the displacement: sqrt(30) = 5.477226, against
    // sqrt(25) = 5 at the threshold. The verdict is logged before show() is called.
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"TOUCH - DIFF = 5.477226", "TOUCH - MINIMAL MOVEMENT = 5.477226",
                                                      "TOUCH ENDED - VALID MOVEMENT", "hook show"}));

    // The rest of the screen does not react while the panel is open.
    h.tapAt(kButton);
    EXPECT_EQ(buttonPresses, 0);
}

TEST_F(SwipeTest, HorizontalDragRightIsNeverValid) {
    panel->setDirection(Swipe::kDirectionHorizontal);
    drag({kPress, kPress + Vec2(10, 0), kPress + Vec2(40, 0)});
    EXPECT_EQ(offset(), Vec2(40, 0));
    // The square root of a negative displacement is not a number.
    auto diffs = linesStarting("TOUCH - DIFF = ");
    ASSERT_EQ(diffs.size(), 2u);
    // Comparisons with a value that is not a number are false, so a drag to the right cannot pass
    // the threshold however long it is. The panel still follows the finger until the release.
    for (const auto& line : diffs) EXPECT_NE(line.find("nan"), std::string::npos) << line;
    EXPECT_FALSE(h.logged("MINIMAL MOVEMENT"));

    lift();
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(panel->hides, 1);
    EXPECT_TRUE(h.logged("TOUCH ENDED - INVALID MOVEMENT"));
    EXPECT_TRUE(menu->isEnabled());
}

// One move from the press, then a release where the finger is.
struct SingleMoveCase {
    const char* name;
    int direction;
    Vec2 move;
    bool opens;
    // Zero for moves that reach the threshold, since the panel does not follow those; otherwise
    // the move itself, reduced to the axis of the direction.
    Vec2 panelOffset;  // after the move's action has landed
};
// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const SingleMoveCase& c, std::ostream* os) { *os << c.name; }

class SwipeThresholdTest : public SwipeTest, public ::testing::WithParamInterface<SingleMoveCase> {};

TEST_P(SwipeThresholdTest, OpensOnlyPastTheThreshold) {
    const SingleMoveCase& c = GetParam();
    panel->setDirection(c.direction);
    drag({kPress, kPress + c.move});
    EXPECT_EQ(offset(), c.panelOffset);
    lift();
    EXPECT_EQ(panel->isShown(), c.opens);
    EXPECT_EQ(panel->shows, c.opens ? 1 : 0);
    EXPECT_EQ(panel->hides, c.opens ? 0 : 1);
    EXPECT_EQ(menu->isEnabled(), !c.opens);
    // The base class's show() and hide() change the state and the menus but not the position.
    // Moving the panel is left to the subclass, as the home panel does.
    EXPECT_EQ(offset(), c.panelOffset);  // the release moves nothing
}

constexpr int kH = Swipe::kDirectionHorizontal;
constexpr int kV = Swipe::kDirectionVertical;

// Exactly 25 points is enough in each mode. Free mode takes the length: (15, 20) gives sqrt(225 +
// 400) = 25 and opens, (-12, 16) gives 20 and does not. Direction 7 behaves as free, like 0. The
// lambda at the end turns each case's name into the test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Directions, SwipeThresholdTest,
    ::testing::Values(SingleMoveCase{"HorizontalExactly25Left", kH, {-25, 0}, true, {0, 0}},
                      SingleMoveCase{"HorizontalJustShort", kH, {-24.5f, 0}, false, {-24.5f, 0}},
                      SingleMoveCase{"HorizontalLeftAndUp", kH, {-30, 20}, true, {0, 0}},
                      SingleMoveCase{"HorizontalShortKeepsY", kH, {-20, 30}, false, {-20, 0}},
                      SingleMoveCase{"HorizontalRight", kH, {30, 0}, false, {30, 0}},
                      SingleMoveCase{"VerticalExactly25Down", kV, {0, -25}, true, {0, 0}},
                      SingleMoveCase{"VerticalShortKeepsX", kV, {10, -20}, false, {0, -20}},
                      SingleMoveCase{"VerticalUp", kV, {0, 30}, false, {0, 30}},
                      SingleMoveCase{"VerticalIgnoresSideways", kV, {-40, 0}, false, {0, 0}},
                      SingleMoveCase{"FreeDistance25", 0, {15, 20}, true, {0, 0}},
                      SingleMoveCase{"FreeAnyDirection", 7, {30, 0}, true, {0, 0}},
                      SingleMoveCase{"FreeShortMovesBothAxes", 0, {-12, 16}, false, {-12, 16}}),
    [](const ::testing::TestParamInfo<SingleMoveCase>& info) { return std::string(info.param.name); });

// A finger that was still for a second, then moves in frames of 1/60 s (each
// entry one frame's move, relative to the press), holds `holdAfter` seconds and lifts.
struct FlingCase {
    const char* name;
    int direction;
    std::vector<Vec2> frames;
    double holdAfter;
    bool opens;
};
void PrintTo(const FlingCase& c, std::ostream* os) { *os << c.name; }

class SwipeFlingTest : public SwipeTest, public ::testing::WithParamInterface<FlingCase> {};

// All these drags stay under 25 points, so the distance rule cannot open the panel and the fling
// line in the log must agree with the result.
TEST_P(SwipeFlingTest, AFastShortDragTowardsOpeningOpens) {
    const FlingCase& c = GetParam();
    panel->setDirection(c.direction);
    engine::TouchInput::began(0, kPress);
    // A still second at the start would make any average over the whole touch slow. The cases that
    // open show that the speed is taken from the most recent movement.
    h.advance(1.0);
    for (Vec2 at : c.frames) {
        engine::TouchInput::moved(0, kPress + at);
        h.step();
    }
    if (c.holdAfter > 0) h.advance(c.holdAfter);
    lift();
    EXPECT_EQ(panel->isShown(), c.opens);
    EXPECT_EQ(h.logged("TOUCH ENDED - FLING"), c.opens);
    EXPECT_EQ(menu->isEnabled(), !c.opens);
}

// Speed, distance and direction must all fit. Seven points in one frame are 420 points a second
// and still too short, while 8 are enough. Twelve points at 120 a second are too slow, at 360 they
// open. In the last case the final two frames move 6 points each, again 360 a second.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SwipeFlingTest,
    ::testing::Values(
        // 12 points in two frames: 360 points a second.
        FlingCase{"TwelvePointsInTwoFrames", kH, {{-6, 0}, {-12, 0}}, 0, true},
        FlingCase{"EightPointsInOneFrame", kH, {{-8, 0}}, 0, true},
        FlingCase{"VerticalFlingDown", kV, {{0, -10}}, 0, true},
        // 2 points a frame: 120 points a second.
        FlingCase{"TwelvePointsSlowly", kH, {{-2, 0}, {-4, 0}, {-6, 0}, {-8, 0}, {-10, 0}, {-12, 0}}, 0, false},
        FlingCase{"FastButTooShort", kH, {{-7, 0}}, 0, false},
        FlingCase{"FastTheWrongWay", kH, {{12, 0}}, 0, false},
        FlingCase{"FastSidewaysOnly", kH, {{0, -20}}, 0, false},
        // The finger stopped before it lifted: no fling.
        FlingCase{"FastThenStill", kH, {{-12, 0}}, 0.2, false},
        // Slowly most of the way, then a flick at the end.
        FlingCase{"SlowThenFlick", kH, {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, {-10, 0}, {-16, 0}}, 0, true}),
    [](const ::testing::TestParamInfo<FlingCase>& info) { return std::string(info.param.name); });

TEST_F(SwipeTest, AFlingOnTheOpenPanelClosesIt) {
    panel->setDirection(Swipe::kDirectionHorizontal);
    open();
    engine::TouchInput::began(0, kPress);
    // Fifteen points in one frame would fling a closed panel open. On an open one the release
    // closes it without looking at the speed, so no fling is logged.
    engine::TouchInput::moved(0, kPress - Vec2(15, 0));
    h.step();
    lift();
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(h.logged("TOUCH ENDED - FLING"));
}

// A tap goes through the whole sequence with a displacement of 0: start(), a failed check, then
// hide(), although the panel was not open. Subclasses must therefore accept hide() on a closed
// panel.
TEST_F(SwipeTest, TapOnClosedPanelClosesIt) {
    panel->setDirection(Swipe::kDirectionHorizontal);
    h.tapAt(kPress);
    EXPECT_EQ(panel->starts, 1);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"hook start", "TOUCH - DIFF = 0.000000",
                                                      "TOUCH ENDED - INVALID MOVEMENT", "hook hide"}));
}

TEST_F(SwipeTest, OpenPanelClosesOnAnyReleaseWhateverTheMovement) {
    panel->setDirection(Swipe::kDirectionHorizontal);
    open();
    // Open, no movement is valid: the panel follows the finger all the way.
    drag({kPress, kPress - Vec2(40, 0)});
    EXPECT_EQ(offset(), Vec2(-40, 0));
    lift();
    EXPECT_FALSE(panel->isShown());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(panel->hides, 1);
    // Open, the displacement is not evaluated at all, so no value is logged, and 40 points are
    // followed where a closed panel would stop at 25.
    EXPECT_FALSE(h.logged("TOUCH - DIFF"));
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"hook start", "TOUCH MOVED - INVALID MOVEMENT",
                                                      "TOUCH ENDED - INVALID MOVEMENT", "hook hide"}));

    h.tapAt(kButton);
    EXPECT_EQ(buttonPresses, 1);
}

TEST_F(SwipeTest, PressOutsideTheBackgroundIsNotClaimed) {
    panel->setDirection(Swipe::kDirectionHorizontal);
    // Half a point beyond the left, right, bottom and top edge in turn. The drag then runs 40
    // points, so a press claimed by mistake would show up in the offset, the counts and the log.
    for (Vec2 p : {Vec2(299.5f, 140), Vec2(400.5f, 140), Vec2(350, 99.5f), Vec2(350, 180.5f)}) {
        drag({p, p - Vec2(40, 0)});
        lift();
        EXPECT_EQ(offset(), Vec2(0, 0)) << p.x << "," << p.y;
    }
    EXPECT_EQ(panel->starts + panel->shows + panel->hides, 0);
    EXPECT_TRUE(h.logLines().empty());
}

// The four corners belong to the touch area, so its bounds are inclusive. Each tap gives one
// start() and one hide().
TEST_F(SwipeTest, BackgroundEdgesAreInside) {
    for (Vec2 p : {Vec2(300, 100), Vec2(400, 180), Vec2(300, 180), Vec2(400, 100)}) {
        h.tapAt(p);
    }
    EXPECT_EQ(panel->starts, 4);
    EXPECT_EQ(panel->hides, 4);
}

TEST_F(SwipeTest, CancelledTouchClosesThenLogs) {
    panel->setDirection(Swipe::kDirectionHorizontal);
    open();
    engine::TouchInput::began(0, kPress);
    engine::TouchInput::cancelled(0);
    EXPECT_FALSE(panel->isShown());
    EXPECT_TRUE(menu->isEnabled());
    // A cancelled touch closes the panel without checking the movement, and hide() runs before the
    // line is logged. No frame is needed in between.
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"hook start", "hook hide", "TOUCH CANCELLED"}));
}

// Each move adds its own step of (3, 4). Three steps wait for the same frame and must add up to
// (9, 12) instead of replacing one another. At 15 points the finger stays below the threshold, so
// all three are followed.
TEST_F(SwipeTest, MovesBetweenTwoFramesAddUp) {
    panel->setDirection(0);
    engine::TouchInput::began(0, kPress);
    engine::TouchInput::moved(0, kPress + Vec2(3, 4));
    engine::TouchInput::moved(0, kPress + Vec2(6, 8));
    engine::TouchInput::moved(0, kPress + Vec2(9, 12));
    EXPECT_EQ(offset(), Vec2(0, 0));  // the follow action lands on the next frame
    h.step();
    EXPECT_EQ(offset(), Vec2(9, 12));
    EXPECT_EQ(panel->runningActionCount(), 0u);
    lift();
}

// Only menus that are direct children of the panel's parent are switched. One deeper in a sibling
// node and one inside the panel itself stay enabled.
TEST_F(SwipeTest, ShowAndHideTouchOnlyMenusBesideThePanel) {
    auto nested = engine::Menu::create();
    auto holder = engine::Node::create();
    holder->addChild(nested);
    panel->parent()->addChild(holder);
    auto own = engine::Menu::create();
    panel->addChild(own);

    panel->show();
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_TRUE(nested->isEnabled());
    EXPECT_TRUE(own->isEnabled());
    panel->hide();
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_FALSE(panel->isShown());
}

// The menus are looked for through the parent, so a panel outside any scene has none to switch and
// must not rely on having a parent.
TEST_F(SwipeTest, PanelWithoutParentStillOpensAndCloses) {
    auto lone = Swipe::create();
    ASSERT_TRUE(lone);
    lone->show();
    EXPECT_TRUE(lone->isShown());
    lone->hide();
    EXPECT_FALSE(lone->isShown());
}

TEST_F(SwipeTest, MissingBackgroundIsLoggedAndIgnored) {
    panel->removeChildByName("background");
    engine::TouchInput::began(0, kPress);
    engine::TouchInput::ended(0);
    EXPECT_EQ(panel->starts + panel->hides, 0);
    EXPECT_TRUE(h.logged("Swipe: no child \"background\""));
}

// The second listener counts and returns false, so it does not claim the touch itself. If the
// panel swallowed its touches, the count would stay at 0.
TEST_F(SwipeTest, DoesNotSwallowTouches) {
    int behind = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return false;
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    h.tapAt(kPress);
    EXPECT_EQ(panel->starts, 1);
    EXPECT_EQ(behind, 1);
    // The lambda refers to a local variable, so the listener must be removed before the test
    // returns.
    engine::Director::instance().eventDispatcher().removeEventListener(listener.get());
}

// A second listener from the repeated init() would handle each touch twice: the 10-point drag
// would move the panel by 20 and start() would run twice.
TEST_F(SwipeTest, InitialisingAgainKeepsOneListener) {
    size_t before = engine::Director::instance().eventDispatcher().listenerCount();
    ASSERT_TRUE(panel->init());
    EXPECT_EQ(engine::Director::instance().eventDispatcher().listenerCount(), before);
    panel->setDirection(Swipe::kDirectionHorizontal);
    drag({kPress, kPress - Vec2(10, 0)});
    EXPECT_EQ(offset(), Vec2(-10, 0));
    EXPECT_EQ(panel->starts, 1);
    lift();
}

}  // namespace
