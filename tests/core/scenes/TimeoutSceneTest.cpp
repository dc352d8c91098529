// The timeout screen on the game's own scene file, through the headless
// harness: a hearts-mode player, a counter put into "no lives" or "timeout"
// before the screen opens, the scripted host answering at once unless a test
// says otherwise, and the screen pushed over a plain root scene.
#include "core/app/GameNavigation.h"
#include "core/scenes/TimeoutScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/scenes/LoaderScene.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/ReportLayer.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "core/scenes/LevelsScenev2.h"
#include "engine/events/TouchInput.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "toolkit/ImageManager.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

using C = PlayHeartsCounter;

// Fixture for one timeout screen over a root scene. Tests that loop over cases call TearDown and
// SetUp by hand, so the pair must bring everything back to the same start, including the host,
// which is not rebuilt between cases.
class TimeoutSceneTest : public ::testing::Test {
protected:
    // OutOfLives means zero lives with the refill clock running, Timeout means the timeout flag is
    // up with a full timeout period left, and Both sets the two together.
    enum class State { OutOfLives, Timeout, Both };

    void SetUp() override {
        // The counter, the callbacks and the player record are shared by the whole process, so
        // without this step the state left by one test would reach the next.
        harness::Harness::addResetStep("timeout-scene", [] {
            PlayHeartsCounter::resetForTesting();
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
            GameNavigation::install();
            GameNavigation::install();
        });
        h = std::make_unique<harness::Harness>();
        // When SetUp is called again by hand, the host is still the same object. Its recorded
        // calls and its answers are put back here, or a check such as "exactly one
        // updateUserCredits" would count the calls of earlier cases.
        host.clearCalls();
        host.setAnswerImmediately(true);
        host.setRewardedVideoAvailable(false);
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        Callbacks::User cached;
        cached.gameMode = "2";
        cached.levelTime = 60;
        cached.credits = 100;  // stale on purpose: the screen uses the host's fresh record
        MyUser::getInstance()->getUserCallback(cached);
        auto root = engine::Scene::create();
        root->setName("root");
        h->runScene(root);
    }
    // Leaves h null, so a test that calls this by hand must call SetUp before it uses h again.
    void TearDown() override {
        engine::TouchInput::reset();
        host.uninstall();
        h.reset();
    }

    static C& counter() { return *C::getInstance(); }

    // The two conditions overlap on purpose: Both passes each of them, while OutOfLives skips the
    // first block and Timeout the second. With Timeout alone the lives keep the value they had.
    static void prepare(State state) {
        if (state != State::OutOfLives) {
            counter().setCounter(C::kTimeoutFlag, 1, true);
            counter().setCounter(C::kMainTimer, C::kTimeoutPeriod, true);
        }
        if (state != State::Timeout) {
            counter().setCounter(C::kLives, 0, true);
            // The refill clock runs only once a level group was chosen.
            counter().setSelectedLevel(4);
        }
    }

    // The counter and the host's record are set before the scene is created, because the screen
    // picks its offers from the counter and the host may answer as soon as it is asked. The
    // credits go to the host only; the cached record keeps its 100. The returned pointer is good
    // only while the scene is on the stack.
    TimeoutScene* open(State state, int credits) {
        prepare(state);
        Callbacks::User user;
        user.credits = credits;
        user.gameMode = "2";
        host.setUser(user);
        auto scene = TimeoutScene::createScene();
        EXPECT_TRUE(scene);
        TimeoutScene* raw = scene.get();
        engine::Director::instance().pushScene(scene);
        h->step();
        return raw;
    }

    // False for a hidden node and for a missing one alike, so an expected false also passes when
    // the path is misspelt. Pair it with a check that expects true where the node's existence
    // matters.
    bool visible(const std::string& path) const {
        engine::Node* node = h->find(path);
        return node && node->isVisible();
    }
    // Also false when the path leads to nothing or to a node that is not a menu item.
    bool enabled(const std::string& path) const {
        auto* item = dynamic_cast<engine::MenuItem*>(h->find(path));
        return item && item->isEnabled();
    }
    // A missing label gives a text with its path instead of an empty string, so a failed
    // comparison shows which label was not found.
    std::string text(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(h->find(path));
        return label ? label->string() : "<no label at " + path + ">";
    }
    // The most recent credits call as text, for example "updateUserCredits(1)", or an empty string
    // when the host got none.
    std::string lastCredits() const {
        const ScriptedHost::Call* call = host.last("updateUserCredits");
        return call ? call->text() : "";
    }

    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};

TEST_F(TimeoutSceneTest, NoLivesShowsTheHeartsOffersPricedAgainstTheHostsBalance) {
    TimeoutScene* scene = open(State::OutOfLives, 5);

    EXPECT_EQ(h->runningSceneName(), TimeoutScene::kNodeName);
    EXPECT_EQ(host.count("getUser"), 1);
    EXPECT_EQ(scene->user().credits, 5);
    EXPECT_EQ(text("userCredits"), "5");
    EXPECT_TRUE(visible("title-hearts"));
    EXPECT_TRUE(visible("menuHearts"));
    // Five credits lie between the two prices, 4 and 8, so one item is on and the other off. Had
    // the screen used the cached 100, both would be on.
    EXPECT_TRUE(enabled("menuHearts/menu-hearts-1"));
    EXPECT_FALSE(enabled("menuHearts/menu-hearts-2"));
    EXPECT_FALSE(visible("title-timeout"));
    EXPECT_FALSE(visible("menuTimeout"));
    EXPECT_TRUE(h->ranEvent("onEnter"));

    ASSERT_NE(scene->getHeartsBar(), nullptr);
    EXPECT_EQ(PlayHeartsLayer::_screen, "timeout");
    const engine::Node* place = scene->childByName(PlayHeartsLayer::kPlaceName);
    ASSERT_NE(place, nullptr);
    // The bar's origin is turned into world coordinates, while the place's position is relative to
    // the scene; the two agree as long as the scene itself sits at the origin.
    EXPECT_EQ(scene->getHeartsBar()->convertToWorldSpace({0, 0}), place->position());
    EXPECT_EQ(scene->getHeartsBar()->localZOrder(), TimeoutScene::kHeartsBarZ);
}

TEST_F(TimeoutSceneTest, PurchaseButtonsAreEnabledFromTheirPriceOn) {
    struct Case {
        State state;
        int credits;
        const char* item;
        bool enabled;
    };
    // Each pair stands on either side of a price: 3 and 4, 7 and 8, 29 and 30. The prices are thus
    // 4, 8 and 30, and a balance equal to the price is enough.
    const Case cases[] = {
        {State::OutOfLives, 3, "menuHearts/menu-hearts-1", false},
        {State::OutOfLives, 4, "menuHearts/menu-hearts-1", true},
        {State::OutOfLives, 7, "menuHearts/menu-hearts-2", false},
        {State::OutOfLives, 8, "menuHearts/menu-hearts-2", true},
        {State::Timeout, 29, "menuTimeout/menu-timeout", false},
        {State::Timeout, 30, "menuTimeout/menu-timeout", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.credits) + " credits");
        // The test framework has already run SetUp once, so each case first takes that down and
        // then starts afresh. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        open(c.state, c.credits);
        EXPECT_EQ(enabled(c.item), c.enabled);
        // A disabled purchase is shown dimmed.
        EXPECT_EQ(h->find(c.item)->opacity() == 255, c.enabled);
    }
}

TEST_F(TimeoutSceneTest, TimeoutShowsItsOwnTitleAndMenuButLivesComeFirst) {
    open(State::Timeout, 29);
    EXPECT_TRUE(visible("title-timeout"));
    EXPECT_TRUE(visible("menuTimeout"));
    EXPECT_FALSE(visible("title-hearts"));
    EXPECT_FALSE(visible("menuHearts"));

    TearDown();
    SetUp();
    // The timeout flag is up and the lives are at zero at the same time; the hearts offers win and
    // the timeout menu stays hidden.
    open(State::Both, 29);
    EXPECT_TRUE(visible("title-hearts"));
    EXPECT_TRUE(visible("menuHearts"));
    EXPECT_FALSE(visible("title-timeout"));
    EXPECT_FALSE(visible("menuTimeout"));
}

TEST_F(TimeoutSceneTest, BuyingHeartsChargesTheHostAndMovesOnToTheLevelList) {
    struct Case {
        const char* item;
        int credits;
        const char* charged;
        int lives;
    };
    // The host is sent the new balance, not the price: 5 - 4 = 1 with two lives bought, and 8 - 8
    // = 0 with five.
    const Case cases[] = {
        {"menuHearts/menu-hearts-1", 5, "updateUserCredits(1)", 2},
        {"menuHearts/menu-hearts-2", 8, "updateUserCredits(0)", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        TearDown();
        SetUp();
        TimeoutScene* scene = open(State::OutOfLives, c.credits);
        ASSERT_TRUE(h->tap(c.item));
        h->step();
        EXPECT_EQ(lastCredits(), c.charged);
        EXPECT_EQ(host.count("updateUserCredits"), 1);
        EXPECT_EQ(counter().getCounter(C::kLives), c.lives);
        EXPECT_TRUE(scene->isLeaving());
        EXPECT_EQ(h->runningSceneName(), LevelsScenev2::kNodeName);
        // Runs past the end of the fade. The level list must still be on top, so the screen that
        // is leaving may not change the scene a second time.
        h->advance(TimeoutScene::kFadeSeconds + 0.1);
        EXPECT_EQ(h->runningSceneName(), LevelsScenev2::kNodeName);
    }
}

TEST_F(TimeoutSceneTest, EndingTheTimeoutStartsAFreshPlayPeriod) {
    open(State::Timeout, 42);
    ASSERT_TRUE(h->tap("menuTimeout/menu-timeout"));
    h->step();

    // 42 credits less the price of 30 leave 12. Paying also drops the flag, starts the main timer
    // on a full play period and fills up the lives.
    EXPECT_EQ(lastCredits(), "updateUserCredits(12)");
    EXPECT_EQ(counter().getCounter(C::kTimeoutFlag), 0);
    EXPECT_EQ(counter().getCounter(C::kMainTimer), C::kPlayPeriod);
    EXPECT_EQ(counter().getCounter(C::kLives), C::kFullLives);
    EXPECT_EQ(h->runningSceneName(), LevelsScenev2::kNodeName);
}

TEST_F(TimeoutSceneTest, ADisabledPurchaseDoesNothing) {
    open(State::OutOfLives, 3);
    // The result of the taps is ignored, since only their lack of effect counts. Three credits are
    // below both prices.
    h->tap("menuHearts/menu-hearts-1");
    h->tap("menuHearts/menu-hearts-2");
    EXPECT_EQ(host.count("updateUserCredits"), 0);
    EXPECT_EQ(counter().getCounter(C::kLives), 0);
    EXPECT_EQ(h->runningSceneName(), TimeoutScene::kNodeName);
}

TEST_F(TimeoutSceneTest, TheVideoIsOfferedOnlyOnceTheHostHasOne) {
    open(State::OutOfLives, 0);
    // The screen asks once, and SetUp made the host have no video, so the button stays hidden
    // until the callback below reports one.
    EXPECT_EQ(host.count("checkForRewardedVideo"), 1);
    EXPECT_FALSE(h->ranEvent("onShowRewardedVideoButton"));
    EXPECT_FALSE(visible("menuHearts/menu-hearts-video"));

    Callbacks::callback_hasRewardedVideo();
    EXPECT_TRUE(h->ranEvent("onShowRewardedVideoButton"));
    EXPECT_TRUE(visible("menuHearts/menu-hearts-video"));
}

TEST_F(TimeoutSceneTest, AKnownVideoIsOfferedAtOnceWithoutAskingTheHost) {
    // Has to be set before the screen opens, because it decides on opening whether the host needs
    // to be asked.
    h->settings().setBool(TimeoutScene::kHasRewardedVideoKey, true);
    open(State::Timeout, 0);
    EXPECT_EQ(host.count("checkForRewardedVideo"), 0);
    EXPECT_TRUE(visible("menuTimeout/menu-timeout-video"));
}

TEST_F(TimeoutSceneTest, TheVideoPopupHidesTheOffersAndReportsTheChoice) {
    host.setRewardedVideoAvailable(true);
    TimeoutScene* scene = open(State::OutOfLives, 10);
    ASSERT_TRUE(visible("menuHearts/menu-hearts-video"));

    ASSERT_TRUE(h->tap("menuHearts/menu-hearts-video"));
    EXPECT_TRUE(visible("popupRewardedVideo"));
    EXPECT_FALSE(visible("menuHearts/menu-hearts-video"));
    // Reads the node itself instead of using visible(), which would also give false if the node
    // did not exist.
    EXPECT_FALSE(h->find("menuTimeout/menu-timeout-video")->isVisible());
    // While the offer is open the purchases behind it do nothing.
    scene->callbackFor("hearts-1")(nullptr);
    // Ten credits would pay for the first item at 4, so it is the open popup that stops this
    // purchase and not the balance.
    EXPECT_EQ(host.count("updateUserCredits"), 0);

    ASSERT_TRUE(h->tap("popupRewardedVideo/menu/btnClose"));
    EXPECT_EQ(host.count("skipRewardedVideo"), 1);
    EXPECT_FALSE(visible("popupRewardedVideo"));
    EXPECT_TRUE(visible("menuHearts/menu-hearts-video"));

    // Closing the popup counted as a skip and brought the button back, so the same offer can be
    // opened again and this time accepted.
    ASSERT_TRUE(h->tap("menuHearts/menu-hearts-video"));
    ASSERT_TRUE(h->tap("popupRewardedVideo/menu/btnWatch"));
    EXPECT_EQ(host.count("playRewardedVideo"), 1);
}

TEST_F(TimeoutSceneTest, TheRefillClockRunsAndTheFirstLifeBackOpensTheLevelList) {
    TimeoutScene* scene = open(State::OutOfLives, 0);
    engine::Label* clock = scene->getHeartsBar()->livesClockLabel();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->string(), "5:00");
    h->advance(1.0);
    EXPECT_EQ(clock->string(), "4:59");

    // With the second already gone, this stops one second short of the refill: 1 + (interval - 2)
    // leaves 1. The last second brings the life and with it the level list.
    h->advance(C::kRefillInterval - 2);
    EXPECT_EQ(h->runningSceneName(), TimeoutScene::kNodeName);
    h->advance(1.0);
    EXPECT_EQ(counter().getCounter(C::kLives), 1);
    EXPECT_EQ(h->runningSceneName(), LevelsScenev2::kNodeName);
}

// A catch-up can bring back several lives in one tick (the refill timer ran
// far below zero while the game was in the background).
TEST_F(TimeoutSceneTest, AnyLivesComingBackOpenTheLevelListButNotDuringATimeout) {
    struct Case {
        const char* what;
        int refill;  // the refill timer before the tick
        int lives;   // after it
    };
    // A timer at 1 reaches zero in this tick and gives one life. A timer a whole interval below
    // zero gives two: one for passing zero and one for the full interval beyond it.
    const Case cases[] = {
        {"one life back", 1, 1},
        {"two lives back in one tick", -C::kRefillInterval, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // There is no fresh SetUp between these cases. The screen is pushed over the level list
        // left by the case before, and prepare() puts the lives back to zero.
        open(State::OutOfLives, 0);
        counter().setCounter(C::kRefillTimer, c.refill, true);
        h->advance(1.0);
        EXPECT_EQ(counter().getCounter(C::kLives), c.lives);
        EXPECT_EQ(h->runningSceneName(), LevelsScenev2::kNodeName);
    }
    // Lives during a timeout (it refills them as it starts) keep the timeout offer on screen.
    open(State::Timeout, 0);
    counter().setCounter(C::kLives, 5, true);
    h->advance(1.0);
    EXPECT_EQ(h->runningSceneName(), TimeoutScene::kNodeName);
}

TEST_F(TimeoutSceneTest, TheEndOfTheTimeoutOpensTheLevelList) {
    open(State::Timeout, 0);
    // Shortens the timeout to three seconds: after two of them the screen must still be there, and
    // the third drops the flag and opens the level list.
    counter().setCounter(C::kMainTimer, 3, true);
    h->advance(2.0);
    EXPECT_EQ(h->runningSceneName(), TimeoutScene::kNodeName);
    h->advance(1.0);
    EXPECT_EQ(counter().getCounter(C::kTimeoutFlag), 0);
    EXPECT_EQ(h->runningSceneName(), LevelsScenev2::kNodeName);
}

TEST_F(TimeoutSceneTest, APeriodRunningOutWhileWaitingForAHeartShowsTheTimeoutOffer) {
    open(State::OutOfLives, 40);
    // One second of play time is left while the lives are at zero. When it runs out the timeout
    // begins, and the open screen swaps its offers in place instead of leaving. The 40 credits
    // cover the price of 30, so the new button is enabled.
    counter().setCounter(C::kMainTimer, 1, true);
    h->advance(1.0);
    EXPECT_EQ(counter().getCounter(C::kTimeoutFlag), 1);
    EXPECT_EQ(h->runningSceneName(), TimeoutScene::kNodeName);
    EXPECT_FALSE(visible("menuHearts"));
    EXPECT_TRUE(visible("menuTimeout"));
    EXPECT_TRUE(enabled("menuTimeout/menu-timeout"));
    // The bar keeps its hearts: the title says what the band would.
    const std::string bar = std::string(PlayHeartsLayer::kNodeName) + "/";
    EXPECT_TRUE(visible(bar + "hearts"));
    EXPECT_FALSE(visible(bar + "timeoutSign"));
}

TEST_F(TimeoutSceneTest, BackAndTheBackKeyReturnToThePreviousScene) {
    open(State::OutOfLives, 0);
    ASSERT_TRUE(h->tap("menuBottom/back"));
    h->step();
    EXPECT_EQ(h->runningSceneName(), "root");

    // The first back led to root, so the second way out starts from the same stack.
    open(State::OutOfLives, 0);
    h->back();
    h->step();
    EXPECT_EQ(h->runningSceneName(), "root");
}

TEST_F(TimeoutSceneTest, TheStoreReplacesTheScreen) {
    open(State::OutOfLives, 0);
    ASSERT_TRUE(h->tap("menuBottom/store"));
    h->step();
    EXPECT_EQ(h->runningSceneName(), "StoreScene");
}

TEST_F(TimeoutSceneTest, ALateBalanceRefreshesTheOffers) {
    host.setAnswerImmediately(false);
    TimeoutScene* scene = open(State::OutOfLives, 9);
    // Until the host replies the balance shows as 0, not as the cached 100, and nothing can be
    // bought.
    EXPECT_EQ(text("userCredits"), "0");
    EXPECT_FALSE(enabled("menuHearts/menu-hearts-1"));

    host.releaseAll();
    EXPECT_EQ(scene->user().credits, 9);
    EXPECT_EQ(text("userCredits"), "9");
    // Nine credits reach the higher price of 8, so the reply must enable the items again as well
    // as change the number.
    EXPECT_TRUE(enabled("menuHearts/menu-hearts-2"));
}

TEST_F(TimeoutSceneTest, RepliesAndCounterChangesAfterTheSceneIsGoneReachNothing) {
    host.setAnswerImmediately(false);
    open(State::OutOfLives, 9);
    // The scene goes while its request for the record is still unanswered.
    h->back();
    h->advance(1.0);
    ASSERT_EQ(h->runningSceneName(), "root");

    // From here on everything the closed screen was waiting for happens: the held replies, a new
    // record, a video, a life and the end of the timeout. Root staying on top shows that none of
    // it still opens the level list.
    host.releaseAll();
    Callbacks::callback_getUser(Callbacks::User{});
    Callbacks::callback_hasRewardedVideo();
    counter().setCounter(C::kLives, 1, true);
    counter().setCounter(C::kTimeoutFlag, 0, true);
    h->step();
    EXPECT_EQ(h->runningSceneName(), "root");
    EXPECT_FALSE(h->ranEvent("onShowRewardedVideoButton"));
}

TEST_F(TimeoutSceneTest, TheLevelListsTimeoutLeadsHere) {
    host.setLevelsInfo("[0,0,0,]");
    Callbacks::User user;
    user.gameMode = "2";
    // 30 icons at 10 per level make three levels, which matches the three entries in the levels
    // info.
    user.totalIcons = 30;
    user.iconsPerLevel = 10;
    MyUser::getInstance()->getUserCallback(user);
    engine::Director::instance().replaceScene(LevelsScenev2::createScene());
    h->step();
    // Only the flag is raised here; the level list has to notice it and open the timeout screen by
    // itself.
    counter().setCounter(C::kTimeoutFlag, 1, true);
    h->step();
    EXPECT_EQ(h->runningSceneName(), TimeoutScene::kNodeName);
}

TEST_F(TimeoutSceneTest, AWatchedVideoRewardsByTheCountersState) {
    struct Case {
        const char* gameMode;
        State state;
        int forward;
        int lives;
        const char* charged;
        int credits = -1;       // the cached balance, -1 for the fixture's
        const char* logged = "";
    };
    // In mode "2" the reward is play itself: three lives when out of lives, full lives after a
    // timeout, and no credits call. In mode "1" it also adds 5 credits, so the cached 100 becomes
    // 105, and the loader goes on to PLAY instead of LEVELS.
    const Case cases[] = {
        {"2", State::OutOfLives, LoaderScene::LEVELS, 3, ""},
        {"2", State::Timeout, LoaderScene::LEVELS, C::kFullLives, ""},
        {"1", State::Timeout, LoaderScene::PLAY, C::kFullLives, "updateUserCredits(105)"},
        // A balance at the top of int's range stays there instead of wrapping.
        {"1", State::Timeout, LoaderScene::PLAY, C::kFullLives, "updateUserCredits(2147483647)", 2147483647,
         "TimeoutScene: credits: 2147483647 + 5 is past the int range; kept at 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.gameMode + ", forward " + std::to_string(c.forward));
        TearDown();
        SetUp();
        // Set after SetUp so that the reset of Callbacks cannot drop it. No timeout screen is
        // opened in this test: the hook has to work from the counter and the cached record alone.
        Callbacks::setRewardVideoCompletedHook(&TimeoutScene::rewardVideoCompleted);
        Callbacks::User cached = MyUser::getInstance()->getUser();
        cached.gameMode = c.gameMode;
        if (c.credits >= 0) cached.credits = c.credits;
        MyUser::getInstance()->getUserCallback(cached);
        prepare(c.state);
        // Emptied just before the reward, so a message found below can only come from it.
        h->clearLog();

        Callbacks::callback_rewardVideoCompleted();
        h->step();

        EXPECT_EQ(lastCredits(), c.charged);
        if (*c.logged) {
            EXPECT_TRUE(h->logged(c.logged));
        }
        EXPECT_EQ(counter().getCounter(C::kLives), c.lives);
        if (c.forward == LoaderScene::LEVELS) {
            EXPECT_EQ(counter().getCounter(C::kTimeoutFlag), 0);
        }
        // Stops the test here if there is no loader, since the next line uses the pointer.
        ASSERT_NE(LoaderScene::getInstance(), nullptr);
        EXPECT_EQ(LoaderScene::getInstance()->forward(), c.forward);
        EXPECT_EQ(h->runningSceneName(), LoaderScene::kNodeName);
    }
}

}  // namespace
