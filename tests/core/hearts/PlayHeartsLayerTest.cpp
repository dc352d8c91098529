// The hearts bar on the game's own scene files, through the headless harness:
// a hearts-mode player with a level time of 60 s, a fresh counter (5 lives,
// 14400 s) and the low-resolution images, as on the test view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/GameNavigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

using engine::Vec2;
using C = PlayHeartsCounter;
using Events = std::vector<std::string>;

namespace {

// The level time the tests give the user in SetUp, and so the interval the progress bar divides
// by: 30 seconds left make 30 / 60 = half a bar. The bar's static _timeIntervalLevel is compared
// with it too.
constexpr int kLevelTime = 60;

// Builds a harness, a scripted host and a hearts-mode user for each test. Tests usually put the
// counter into a state, call makeBar() and then change the counter again. What the bar did is read
// from the harness's event list and from the bar's nodes.
class PlayHeartsLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The step is registered before the harness is constructed below. Its lambda captures
        // nothing, so it stays valid after this fixture is gone. It resets the state that lives
        // outside the fixture: the counter, the callbacks and the user.
        harness::Harness::addResetStep("hearts-bar", [] {
            PlayHeartsCounter::resetForTesting();
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
        });
        h = std::make_unique<harness::Harness>();
        host.install();
        Callbacks::User user;
        user.gameMode = "2";
        user.levelTime = kLevelTime;
        // The user is delivered through the callback object and not set on the bar. It comes after
        // host.install() and before any bar exists, so a bar created by a test finds the game mode
        // and the level time in place.
        MyUser::getInstance()->getUserCallback(user);
        useImages("-lowres");
    }
    // The order matters: touches are dropped first, then the fixture's reference to the scene,
    // then the host, and the harness last. A scene still held here would keep its nodes alive
    // after the harness has gone.
    void TearDown() override {
        engine::TouchInput::reset();
        scene = nullptr;
        host.uninstall();
        h.reset();
        toolkit::setResolutionSuffix("");
    }

    // The suffix is used twice, as the toolkit's setting and as part of the atlas path: "-lowres"
    // loads "app assets/images/common-images-lowres.plist". The atlas name stays "common-images"
    // for each density, so code that looks up images by atlas name needs no change.
    static void useImages(const std::string& suffix) {
        toolkit::setResolutionSuffix(suffix);
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images" + suffix + ".plist",
                                                    "common-images");
    }
    static C& counter() { return *C::getInstance(); }

    // A bar for `screen` in a running scene, placed as the levels, timeout and
    // play scenes place it; the events of its creation stay recorded.
    PlayHeartsLayer* makeBar(const std::string& screen) {
        counter();  // as the hosting scenes do: the counter exists first
        h->clearEvents();
        // A static, not an argument of create(), so it has to be set before the bar is created. It
        // decides what the bar contains: the tests find clock labels on a "levels" bar and none on
        // a "play" bar.
        PlayHeartsLayer::_screen = screen;
        auto layer = PlayHeartsLayer::create();
        if (!layer) return nullptr;
        layer->setPosition({240, 280});
        // Assigning the member drops the fixture's reference to the scene of an earlier call.
        // Tests that call makeBar() in a loop must therefore not use the bar of the previous
        // round.
        scene = engine::Scene::create();
        scene->addChild(layer, 10);
        h->runScene(scene);
        // The pointer is borrowed. The local reference ends with this function and the scene keeps
        // the bar alive, so removing the bar from its parent destroys it.
        return layer.get();
    }
    // Limited to events run under the bar's node name; eventNames() without an argument takes in
    // other nodes as well.
    Events barEvents() const { return h->eventNames(PlayHeartsLayer::kNodeName); }
    // Looks up a path such as "hearts/heart3/full". A missing node counts as not shown, so a
    // misspelt path fails an EXPECT_TRUE but passes an EXPECT_FALSE. Hearts are numbered from 1.
    static bool heartShown(PlayHeartsLayer* bar, int k) {
        engine::Node* full = bar->childByPath("hearts/heart" + std::to_string(k) + "/full");
        return full && full->isVisible();
    }

    // A pointer and not a plain member, so that SetUp can register the reset step before the
    // harness is constructed and TearDown can end it at a chosen point.
    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
    engine::Ptr<engine::Scene> scene;
};

// ---------------------------------------------------------------- creation

TEST_F(PlayHeartsLayerTest, CreationShowsEachHeartAFullRefillClockAndTheCounterPanel) {
    // Both values are set before the bar exists. The bar has to read the lives while it is
    // created, but not the refill timer: 120 seconds would read "2:00", and the clock is expected
    // to show "5:00".
    counter().setCounter(C::kLives, 3, true);
    counter().setCounter(C::kRefillTimer, 120, true);
    PlayHeartsLayer* bar = makeBar("levels");
    ASSERT_NE(bar, nullptr);

    // One event for each life held, in rising order. Hearts 4 and 5 get no event of their own and
    // must still come out hidden, which the check of heart 4 confirms.
    EXPECT_EQ(barEvents(), (Events{"showHeart-1", "showHeart-2", "showHeart-3", "showLivesCounter"}));
    EXPECT_EQ(bar->displayedLives(), 3);
    EXPECT_TRUE(heartShown(bar, 3));
    EXPECT_FALSE(heartShown(bar, 4));
    ASSERT_NE(bar->livesClockLabel(), nullptr);
    EXPECT_EQ(bar->livesClockLabel()->string(), "5:00");  // until the refill timer reports
    ASSERT_NE(bar->clockLabel(), nullptr);
    EXPECT_EQ(bar->clockLabel()->string(), "4:00:00");  // the scene file's own text
    EXPECT_TRUE(bar->childByPath("livesCounter")->isVisible());
    EXPECT_FALSE(bar->childByPath("livesProgress")->isVisible());
    EXPECT_FALSE(h->logged("PlayHeartsLayer"));
}

TEST_F(PlayHeartsLayerTest, CreationDuringALevelShowsTheProgressBarAndDifficulty) {
    // The third argument is the difficulty, here 2, which comes back in "onSetDifficulty-2". The
    // call comes before makeBar(), so the bar has to pick up a level already in progress from the
    // counter. The fresh counter's 5 lives account for the five showHeart events.
    counter().setPlaying(true, 4, 2);
    PlayHeartsLayer* bar = makeBar("play");
    ASSERT_NE(bar, nullptr);

    EXPECT_EQ(barEvents(), (Events{"showHeart-1", "showHeart-2", "showHeart-3", "showHeart-4", "showHeart-5",
                                   "showLivesProgress", "onSetDifficulty-2"}));
    EXPECT_TRUE(bar->childByPath("livesProgress")->isVisible());
    EXPECT_TRUE(bar->childByPath("livesProgress/difficulty2")->isVisible());
    EXPECT_FALSE(bar->childByPath("livesProgress/difficulty3")->isVisible());
}

// The full level timer bar is as wide at every asset density (each drawn at
// its own content scale) and ends inside its panel, on both screens' files.
TEST_F(PlayHeartsLayerTest, TheFullBarIsAsWideAtEveryDensityAndStaysInItsPanel) {
    struct Density {
        const char* suffix;
        float contentScale;
    };
    for (const char* screen : {"levels", "play"}) {
        // A negative width means that nothing has been measured yet. The first density sets the
        // reference and the other two are compared with it. The variable starts afresh for each
        // screen, since the two screens may have bars of different widths.
        float width = -1;
        for (const Density& d : {Density{"-lowres", 1.f}, Density{"-midres", 2.13f}, Density{"", 4.26f}}) {
            SCOPED_TRACE(std::string(screen) + " " + d.suffix);
            // The scale factor and the suffix are set and both atlases loaded before makeBar(), so
            // the bar is built from the images and the scale of this density and not from those of
            // the round before.
            engine::Director::instance().setContentScaleFactor(d.contentScale);
            useImages(d.suffix);
            toolkit::ImageManager::instance().loadAtlas(
                std::string("app assets/images/game-art") + d.suffix + ".plist", "game-art");
            PlayHeartsLayer* bar = makeBar(screen);
            ASSERT_NE(bar, nullptr);
            ASSERT_NE(bar->progressBar(), nullptr);
            EXPECT_EQ(bar->progressBarSize(), bar->progressBar()->contentSize());
            // The width on screen is the size of the uncropped bar times the sprite's own
            // horizontal scale. Comparing contentSize alone would miss a scale that differs
            // between densities. Half a point of difference is allowed.
            const float drawn = bar->progressBarSize().width * bar->progressBar()->scaleX();
            if (width < 0) width = drawn;
            EXPECT_NEAR(drawn, width, 0.5f);
            auto* panel = dynamic_cast<engine::Sprite*>(bar->childByName("background"));
            ASSERT_NE(panel, nullptr);
            // boundingBox() is in the space of the bar's parent, "livesProgress". The middle of
            // its right edge therefore goes to world space through that parent and from there into
            // the panel's space, where it can be compared with the panel's width.
            const engine::Rect full = bar->progressBar()->boundingBox();
            const engine::Vec2 barEnd =
                bar->childByPath("livesProgress")->convertToWorldSpace({full.maxX(), full.midY()});
            EXPECT_LT(panel->convertToNodeSpace(barEnd).x, panel->contentSize().width);
        }
    }
    // The factor belongs to the Director singleton, not to the fixture, so it is set back to 1 for
    // the tests that follow.
    engine::Director::instance().setContentScaleFactor(1.f);
}

// Every event the bar runs finds the nodes it names in both files.
TEST_F(PlayHeartsLayerTest, EveryEventRunsCleanlyInBothFiles) {
    // The list is 7 fixed names, 3 x 5 heart events and 4 difficulties, 26 events in all. A new
    // event of the bar has to be added here by hand to be covered.
    Events names = {"showLivesProgress", "showLivesCounter", "onEndingTime", "timeout-timeout", "timeout-restart",
                    "onHeartsFullAnimationShow", "onHeartsFullAnimationHide"};
    for (const char* prefix : {"showHeart-", "loseHeart-", "winHeart-"})
        for (int k = 1; k <= 5; ++k) names.push_back(prefix + std::to_string(k));
    for (int d = 0; d <= 3; ++d) names.push_back("onSetDifficulty-" + std::to_string(d));
    for (const char* screen : {"levels", "play"}) {
        SCOPED_TRACE(screen);
        PlayHeartsLayer* bar = makeBar(screen);
        ASSERT_NE(bar, nullptr);
        // Lines logged while the bar was created are dropped, so a failure below comes from
        // running the events.
        h->clearLog();
        for (const std::string& name : names) {
            EXPECT_TRUE(bar->hasEvent(name)) << name;
            bar->runEvent(name);
            // Half a second lets the actions an event starts do their work before the next event,
            // so that a node they fail to find shows up in the log.
            h->advance(0.5);
        }
        // The streamed message is evaluated on failure alone. A line has matched by then, so
        // front() has something to return.
        EXPECT_FALSE(h->logged("hearts")) << h->logLines().front();
    }
}

// ---------------------------------------------------------------- lives

TEST_F(PlayHeartsLayerTest, LivesChangesRunHeartEvents) {
    // The three directions follow different rules. A drop runs one loseHeart event named after the
    // old count, so 5 to 2 gives just "loseHeart-5". A rise runs one winHeart for each heart
    // gained, so 2 to 5 gives 3, 4 and 5. An unchanged count shows the held hearts again.
    struct Case {
        int from, to;
        Events events;
    };
    const std::vector<Case> cases = {
        {5, 2, {"loseHeart-5"}},  // one event, even for a drop of several
        {3, 2, {"loseHeart-3"}},
        {2, 5, {"winHeart-3", "winHeart-4", "winHeart-5"}},
        {4, 4, {"showHeart-1", "showHeart-2", "showHeart-3", "showHeart-4"}},
        {0, 1, {"winHeart-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Sets the starting count before the bar is built, so that the bar already displays `from`
        // when the change arrives. The events of building it are cleared next, which leaves those
        // of the change.
        counter().setCounter(C::kLives, c.from, true);
        PlayHeartsLayer* bar = makeBar("levels");
        ASSERT_NE(bar, nullptr);
        h->clearEvents();
        counter().setCounter(C::kLives, c.to, true);
        EXPECT_EQ(barEvents(), c.events);
        EXPECT_EQ(bar->displayedLives(), c.to);
    }
}

TEST_F(PlayHeartsLayerTest, LostHeartDisappearsAndWonHeartAppears) {
    counter().setCounter(C::kLives, 4, true);
    PlayHeartsLayer* bar = makeBar("levels");
    ASSERT_NE(bar, nullptr);
    counter().loseLife();
    // The checks look at the nodes and not at the event names, so the heart's animation needs time
    // to finish. Lives go from 4 to 3 here, and updateHearts(2) then adds two to reach 5.
    h->advance(0.5);
    EXPECT_FALSE(heartShown(bar, 4));
    EXPECT_TRUE(heartShown(bar, 3));
    PlayHeartsCounter::updateHearts(2);
    h->advance(0.5);
    EXPECT_TRUE(heartShown(bar, 4));
    EXPECT_TRUE(heartShown(bar, 5));
}

// ---------------------------------------------------------------- clocks

TEST_F(PlayHeartsLayerTest, LivesClockFollowsTheRefillTimer) {
    struct Case {
        int lives, seconds;
        const char* text;
    };
    // From a minute up the text is minutes and two-digit seconds, so 65 gives "1:05". Below a
    // minute it is the seconds alone, padded to two digits, so 7 gives "07". Negative values are
    // held at "00". With 5 or more lives the seconds are ignored and the full "5:00" stays.
    const std::vector<Case> cases = {
        {4, 300, "5:00"}, {4, 65, "1:05"}, {4, 59, "59"}, {4, 7, "07"},
        {4, 0, "00"},     {4, -20, "00"},  // an overrun after a catch-up
        {5, 120, "5:00"}, {7, 120, "5:00"},  // full (or more): the timer stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.seconds) + " s");
        counter().setCounter(C::kLives, c.lives, true);
        PlayHeartsLayer* bar = makeBar("levels");
        ASSERT_NE(bar, nullptr);
        // Set while the bar exists, so the new text has to arrive through the bar's subscription
        // and not through its creation.
        counter().setCounter(C::kRefillTimer, c.seconds, false);
        EXPECT_EQ(bar->livesClockLabel()->string(), c.text);
    }
}

TEST_F(PlayHeartsLayerTest, MainTimerTexts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3661 = 1 x 3600 + 1 x 60 + 1 gives "1:01:01". Leading parts that are zero are left out: 3599
    // has no hours and 45 has no minutes. Minutes are padded here, so 65 gives "01:05" where the
    // lives clock shows "1:05". Negative values give "00".
    const std::vector<Case> cases = {
        {14400, "4:00:00"}, {3661, "1:01:01"}, {3600, "1:00:00"}, {3599, "59:59"}, {605, "10:05"},
        {600, "10:00"},     {65, "01:05"},     {60, "01:00"},     {45, "45"},      {9, "09"},
        {0, "00"},          {-65, "00"},       {-7200, "00"},
    };
    PlayHeartsLayer* bar = makeBar("timeout");
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The static formatter and the live label are checked against the same text, so a failure
        // shows whether the formatting or the subscription is at fault.
        EXPECT_EQ(PlayHeartsLayer::mainTimeText(c.seconds), c.text);
        counter().setCounter(C::kMainTimer, c.seconds, false);
        EXPECT_EQ(bar->clockLabel()->string(), c.text);
    }
}

TEST_F(PlayHeartsLayerTest, ClocksTickWithTheCounter) {
    // With one life missing the refill timer runs; at 5 lives the lives clock would stand at
    // "5:00" and the last check would say nothing about ticking.
    counter().setCounter(C::kLives, 4, true);
    PlayHeartsLayer* bar = makeBar("levels");
    ASSERT_NE(bar, nullptr);
    counter().setPlaying(true, 4, 1);
    h->advance(3.0);
    // The expected texts are made from the counter's own values after the wait, so the test does
    // not depend on how many ticks fall into the 3 seconds. The assertion below rules out a
    // counter that stood still.
    const int main = counter().getCounter(C::kMainTimer);
    ASSERT_LT(main, C::kPlayPeriod);  // the counter did tick
    EXPECT_EQ(bar->clockLabel()->string(), PlayHeartsLayer::mainTimeText(main));
    EXPECT_EQ(bar->livesClockLabel()->string(),
              PlayHeartsLayer::lifesTimeText(counter().getCounter(C::kRefillTimer)));
}

TEST_F(PlayHeartsLayerTest, PlayScreenWithoutClockIgnoresTimers) {
    // This screen has neither clock label, yet the timers still report. The handlers must accept
    // null labels, and the absence of a clock must not be logged as an error.
    PlayHeartsLayer* bar = makeBar("play");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->clockLabel(), nullptr);
    EXPECT_EQ(bar->livesClockLabel(), nullptr);
    counter().setCounter(C::kMainTimer, 100, false);
    counter().setCounter(C::kRefillTimer, 100, false);
    EXPECT_FALSE(h->logged("PlayHeartsLayer"));  // nothing is missing from the play file
}

// ---------------------------------------------------------------- level timer

TEST_F(PlayHeartsLayerTest, ProgressBarWidthFollowsTheLevelTimer) {
    counter().setPlaying(true, 4, 1);
    PlayHeartsLayer* bar = makeBar("play");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->progressBar(), nullptr);
    // Copied before the timer moves. The fractions below are taken of this full size, which must
    // not shrink along with the cropped sprite.
    const engine::Size full = bar->progressBarSize();
    struct Case {
        int seconds;
        float fraction;
    };
    // The interval itself (a freshly reset timer) shows an empty bar.
    for (const Case& c : {Case{30, 0.5f}, Case{45, 0.75f}, Case{kLevelTime, 0.f}, Case{1, 1.f / 60},
                          Case{-4, 0.f}, Case{90, 1.f}}) {
        SCOPED_TRACE(c.seconds);
        counter().setCounter(C::kLevelTimer, c.seconds, false);
        // The bar shrinks by cropping its texture, not by scaling: the origin and the height stay
        // and the width alone follows the timer.
        const engine::Rect& rect = bar->progressBar()->textureRect();
        EXPECT_FLOAT_EQ(rect.origin.x, 0.f);
        EXPECT_FLOAT_EQ(rect.origin.y, 0.f);
        EXPECT_FLOAT_EQ(rect.size.width, full.width * c.fraction);
        EXPECT_FLOAT_EQ(rect.size.height, full.height);
    }
    EXPECT_EQ(PlayHeartsLayer::_timeIntervalLevel, kLevelTime);
}

TEST_F(PlayHeartsLayerTest, WarningRunsOnlyAtTheDifficultysValue) {
    struct Case {
        int difficulty, seconds;
        bool warns;
    };
    // The warning belongs to one exact value for each difficulty: 40 for 3, 20 for 2 and 10 for 1,
    // with none for 0. It is no threshold, since difficulty 3 at 20 seconds stays silent, and so
    // does 2 at 21.
    const std::vector<Case> cases = {
        {3, 40, true},  {2, 20, true},  {1, 10, true},  {3, 20, false}, {2, 10, false},
        {1, 40, false}, {0, 10, false}, {0, 20, false}, {0, 40, false}, {2, 21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + " at " + std::to_string(c.seconds));
        counter().setPlaying(true, 4, c.difficulty);
        // A new bar for each case, built after setPlaying(), so that it starts with the difficulty
        // of this case.
        ASSERT_NE(makeBar("play"), nullptr);
        h->clearEvents();
        counter().setCounter(C::kLevelTimer, c.seconds, false);
        EXPECT_EQ(h->ranEvent("onEndingTime"), c.warns);
    }
}

TEST_F(PlayHeartsLayerTest, TickingLevelWarnsTenSecondsBeforeTheEnd) {
    struct Case {
        int difficulty, warning;
    };
    for (const Case& c : {Case{3, 40}, Case{2, 20}, Case{1, 10}}) {
        SCOPED_TRACE(c.difficulty);
        // The cases share one counter. Without the reset the second case would start from the
        // level time the first one left behind.
        counter().resetLevelCounter();
        counter().setPlaying(true, 4, c.difficulty);
        ASSERT_NE(makeBar("play"), nullptr);
        h->clearEvents();
        for (int second = 0; second < kLevelTime; ++second) {
            h->advance(1.0);
            const int left = counter().getCounter(C::kLevelTimer);
            // Checks both directions at each second: no warning while the timer is above the
            // value, and a warning as soon as it gets there. The loop stops at that point, so the
            // count after it covers the time up to the warning.
            EXPECT_EQ(h->ranEvent("onEndingTime"), left <= c.warning) << "level timer " << left;
            if (left <= c.warning) break;
        }
        // Takes the events of all nodes, not just the bar's, so it also fails if anything else ran
        // an event while the level ticked down.
        EXPECT_EQ(h->eventNames().size(), 1u);  // "onEndingTime", once
    }
}

// ---------------------------------------------------------------- timeout

TEST_F(PlayHeartsLayerTest, TimeoutFlagRunsTimeoutEvents) {
    struct Case {
        int flag;
        Events events;
    };
    // One bar serves all cases, so the flag really changes from 1 to 0 and on. Going back to 0
    // also returns the bar to its counter panel; values other than 0 and 1 run nothing.
    PlayHeartsLayer* bar = makeBar("timeout");
    ASSERT_NE(bar, nullptr);
    for (const Case& c : {Case{1, {"timeout-timeout"}}, Case{0, {"timeout-restart", "showLivesCounter"}},
                          Case{2, {}}, Case{-1, {}}}) {
        SCOPED_TRACE(c.flag);
        h->clearEvents();
        counter().setCounter(C::kTimeoutFlag, c.flag, false);
        EXPECT_EQ(barEvents(), c.events);
    }
    // Sets the flag once more because the cases end on -1. The nodes are checked without advancing
    // time, so the event has to switch their visibility at once.
    counter().setCounter(C::kTimeoutFlag, 1, false);
    EXPECT_TRUE(bar->childByPath("timeoutSign")->isVisible());
    EXPECT_FALSE(bar->childByPath("hearts")->isVisible());
}

// ---------------------------------------------------------------- lifetime

TEST_F(PlayHeartsLayerTest, DestroyedBarUnsubscribesAndIgnoresLaterChanges) {
    PlayHeartsLayer* bar = makeBar("levels");
    ASSERT_NE(bar, nullptr);
    // The bar subscribes to the counter's observers under its object id. The key is read now
    // because `bar` dangles once the bar has been removed from its parent.
    const int key = static_cast<int>(bar->objectId());
    const std::vector<int> ids = {C::kMainTimer, C::kLevelTimer, C::kRefillTimer, C::kLives, C::kTimeoutFlag};
    for (int id : ids) EXPECT_TRUE(counter().observer(id).contains(key)) << id;

    bar->removeFromParent();  // the scene held the only reference
    for (int id : ids) EXPECT_FALSE(counter().observer(id).contains(key)) << id;
    h->clearEvents();
    // If the bar were still subscribed under any of these ids, the change would call into a
    // destroyed object.
    counter().setCounter(C::kLives, 2, true);
    counter().setCounter(C::kTimeoutFlag, 1, true);
    counter().setCounter(C::kMainTimer, 100, true);
    EXPECT_TRUE(barEvents().empty());
}

// The counter must cope with a subscriber that disappears in the middle of a delivery. Calling the
// bar from a list copied beforehand, without looking again whether it is still subscribed, would
// reach freed memory.
TEST_F(PlayHeartsLayerTest, BarDestroyedDuringADeliveryIsNotCalled) {
    PlayHeartsLayer* bar = makeBar("levels");
    ASSERT_NE(bar, nullptr);
    // An earlier subscriber (key 0) tears the bar down while the lives change is delivered.
    counter().observer(C::kLives).add(0, [bar](int) { bar->removeFromParent(); });
    h->clearEvents();
    counter().setCounter(C::kLives, 3, true);
    EXPECT_TRUE(barEvents().empty());
    // The lambda still holds the pointer to the destroyed bar, so it has to go before the lives
    // change again.
    counter().observer(C::kLives).remove(0);
}

// ---------------------------------------------------------------- home panel

class HomeHeartsPanelTest : public PlayHeartsLayerTest {
protected:
    void SetUp() override {
        PlayHeartsLayerTest::SetUp();
        counter();
        PlayHeartsLayer::_screen = "home";
        auto layer = PlayHeartsLayer::create();
        ASSERT_NE(layer, nullptr);
        bar = layer.get();
        scene = engine::Scene::create();
        menu = engine::Menu::create();
        scene->addChild(menu);
        scene->addChild(layer);
        h->runScene(scene);
        // Cleared between creation and setAsSwipeable(), so each test starts with
        // "onSetAsSwipeable" as the one recorded event.
        h->clearEvents();
        bar->setAsSwipeable();
        h->step();  // the file places the panel at the right edge
    }
    // Presses at the panel's visible tab, drags by dx in one frame, holds the
    // finger there `holdSeconds` and lifts.
    void swipe(float dx, double holdSeconds = 0) {
        const Vec2 press{460, 180};
        engine::TouchInput::began(0, press);
        h->step();
        engine::TouchInput::moved(0, press + Vec2(dx, 0));
        h->step();
        if (holdSeconds > 0) h->advance(holdSeconds);
        engine::TouchInput::ended(0);
        h->advance(0.5);
    }

    PlayHeartsLayer* bar = nullptr;
    engine::Ptr<engine::Menu> menu;
};

TEST_F(HomeHeartsPanelTest, BecomesAHorizontalPanelAtTheRightEdge) {
    EXPECT_EQ(barEvents(), (Events{"onSetAsSwipeable"}));
    EXPECT_EQ(bar->direction(), Swipe::kDirectionHorizontal);
    // With the anchor at the left edge, the position's x is where the visible tab begins: 446 at
    // rest.
    EXPECT_EQ(bar->anchorPoint(), Vec2(0.f, 0.5f));
    ASSERT_NE(bar->touchListener(), nullptr);
    EXPECT_EQ(bar->position(), Vec2(446, 180));
    // The background becomes the hearts atlas's home panel, 130 x 106 points, at its own size.
    EXPECT_FALSE(h->logged("app assets/images/hearts-lowres.plist"));
    auto* background = dynamic_cast<engine::Sprite*>(bar->childByName("background"));
    ASSERT_NE(background, nullptr);
    EXPECT_NEAR(background->contentSize().width, 130.f, 1.f);
    EXPECT_NEAR(background->contentSize().height, 106.f, 1.f);
    h->advance(0.1);
    EXPECT_FLOAT_EQ(background->scaleX(), 1.f);
    EXPECT_FLOAT_EQ(background->scaleY(), 1.f);
}

// Resting, the panel is a tab: its handle and first heart, whole, inside the
// frame; the other hearts, which the edge would cut, show only pulled out.
TEST_F(HomeHeartsPanelTest, RestingItIsATabWithAHandleAndOneWholeHeart) {
    // A node's own flag is not enough, since a hidden parent hides it as well. The walk goes up
    // through the parents and stops at the bar.
    auto visible = [this](const char* path) {
        for (engine::Node* n = bar->childByPath(path); n && n != bar; n = n->parent())
            if (!n->isVisible()) return false;
        return true;
    };
    const float right = engine::Director::instance().visibleOrigin().x + engine::Director::instance().visibleSize().width;
    auto* heart = dynamic_cast<engine::Sprite*>(bar->childByPath("hearts/heart1/empty"));
    ASSERT_NE(heart, nullptr);
    // The box is in the space of the heart's parent, so that parent converts its right edge to
    // world space before it is compared with the edge of the visible area.
    const engine::Rect box = heart->boundingBox();
    const engine::Vec2 heartRight = heart->parent()->convertToWorldSpace({box.maxX(), box.midY()});
    EXPECT_LT(heartRight.x, right);
    EXPECT_TRUE(visible("handle"));
    EXPECT_TRUE(visible("hearts/heart1"));
    for (const char* other : {"hearts/heart2", "hearts/heart3", "hearts/heart4", "hearts/heart5"})
        EXPECT_FALSE(visible(other)) << other;

    swipe(-30);
    ASSERT_TRUE(bar->isShown());
    EXPECT_FALSE(visible("handle"));
    for (const char* each : {"hearts/heart1", "hearts/heart2", "hearts/heart3", "hearts/heart4", "hearts/heart5"})
        EXPECT_TRUE(visible(each)) << each;
}

TEST_F(HomeHeartsPanelTest, SwipeLeftOpensAndAnyReleaseClosesIt) {
    swipe(-30);
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(barEvents(), (Events{"onSetAsSwipeable", "onShow"}));
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(bar->position(), Vec2(340, 180));  // a narrow panel: the screen's buttons stay clear

    h->clearEvents();
    // Open, the panel's left edge is at 340, so this press lands on it; at rest, with the edge at
    // 446, it would miss. The finger does not move at all, and the release still closes the panel.
    const Vec2 press{400, 180};  // on the open panel's background
    engine::TouchInput::began(0, press);
    h->step();
    engine::TouchInput::ended(0);
    h->advance(0.5);
    EXPECT_FALSE(bar->isShown());
    EXPECT_EQ(barEvents(), (Events{"onHide"}));
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(bar->position(), Vec2(446, 180));
}

// The press nudges the panel 2 points left over 0.2 s while the finger,
// still down, drags it along: the panel ends where both take it.
TEST_F(HomeHeartsPanelTest, ThePressNudgeAddsToTheFingersDrag) {
    const Vec2 press{460, 180};
    engine::TouchInput::began(0, press);
    h->step();
    // Three frames of 3 points each, all inside the nudge's 0.2 seconds, so both movements run at
    // once. If either one set an absolute position, part of the other would be lost and the sum
    // 446 - 2 - 9 = 435 would not come out.
    for (float dx : {-3.f, -6.f, -9.f}) {
        engine::TouchInput::moved(0, press + Vec2(dx, 0));
        h->step();
    }
    h->advance(0.3);  // the nudge is over; the finger has not moved on
    EXPECT_FLOAT_EQ(bar->position().x, 446 - 2 - 9);
    EXPECT_FLOAT_EQ(bar->position().y, 180);
    engine::TouchInput::ended(0);
    h->advance(0.5);
    EXPECT_FALSE(bar->isShown());
}

// A short drag that stops before the finger lifts, or one to the right, leaves it closed.
TEST_F(HomeHeartsPanelTest, ShortOrRightwardSwipeStaysClosed) {
    // The hold matters in the first case: 10 points lifted at once could count as a flick, as the
    // 12 points in the next test do. The second case has no hold, because a fast move to the right
    // must not open the panel either.
    for (auto [dx, hold] : {std::pair{-10.f, 0.2}, std::pair{40.f, 0.0}}) {
        SCOPED_TRACE(dx);
        h->clearEvents();
        swipe(dx, hold);
        EXPECT_FALSE(bar->isShown());
        // A release that does not open runs "onHide" even though the panel was closed already,
        // which also brings it back to its resting place.
        EXPECT_EQ(barEvents(), (Events{"onHide"}));
        EXPECT_EQ(bar->position(), Vec2(446, 180));
    }
}

// A quick flick to the left, shorter than a drag that opens, opens it too.
TEST_F(HomeHeartsPanelTest, AQuickShortFlingOpensIt) {
    swipe(-12);
    EXPECT_TRUE(bar->isShown());
    EXPECT_EQ(barEvents(), (Events{"onSetAsSwipeable", "onShow"}));
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(bar->position(), Vec2(340, 180));
}

TEST_F(HomeHeartsPanelTest, HeartsFullAnimationOpensRefillsAndCloses) {
    h->clearEvents();
    bar->showHeartsFull();
    h->step();
    EXPECT_EQ(barEvents(), (Events{"onHeartsFullAnimationShow", "onShow"}));
    EXPECT_TRUE(bar->isShown());
    // The counter holds its fresh 5 lives, yet the hearts start out empty: the animation hides
    // them so that it can win them again one by one.
    EXPECT_FALSE(heartShown(bar, 1));

    // The waits bracket each stage instead of fixing its exact moment: the hearts are won between
    // about 2.3 and 2.5 seconds after the start, and the panel closes between about 3.3 and 3.6.
    h->advance(2.3);
    EXPECT_FALSE(h->ranEvent("winHeart-1"));
    h->advance(0.2);
    EXPECT_EQ(barEvents(), (Events{"onHeartsFullAnimationShow", "onShow", "winHeart-1", "winHeart-2", "winHeart-3",
                                   "winHeart-4", "winHeart-5"}));
    h->advance(0.8);
    EXPECT_FALSE(h->ranEvent("onHide"));
    h->advance(0.3);
    EXPECT_TRUE(h->ranEvent("onHeartsFullAnimationHide"));
    EXPECT_TRUE(h->ranEvent("onHide"));
    EXPECT_FALSE(bar->isShown());
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(heartShown(bar, k)) << k;
}

}  // namespace
