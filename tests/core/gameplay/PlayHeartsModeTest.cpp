// The play scene in the hearts mode: the hearts bar, the level timer stopped
// and restarted by popups and answers, the level time-up, the end of a level
// read from the host's levels info (report or next question), and the ways
// out to the timeout scene (no lives, a timeout starting).
#include <string>
#include <vector>

#include "core/app/GameNavigation.h"
#include "core/gameplay/ReportLayer.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "core/hearts/PlayHeartsLayer.h"
#include "tests/core/gameplay/PlayFlowFixture.h"
#include "toolkit/LayeredScene.h"

namespace {

using C = PlayHeartsCounter;

class PlayHeartsModeTest : public PlayFlowTest {
protected:
    static constexpr int kLevelTime = 60;

    void SetUp() override {
        harness::Harness::addResetStep("hearts-play", [] {
            PlayHeartsCounter::resetForTesting();
            GameNavigation::install();
        });
        PlayFlowTest::SetUp();
        bridge::User user = player(4, 50);
        user.gameMode = "2";
        user.levelTime = kLevelTime;
        host.setUser(user);
        // The counter is created, as at start-up, with the hearts-mode record cached.
        MyUser::getInstance()->getUserCallback(user);
        host.setRightAnswersCount(10);
    }

    static C& counter() { return *C::getInstance(); }

    // Levels info text for level positions 0, 1, 2, ...
    static std::string levelsText(const std::vector<int>& counts) {
        std::string text = "[";
        for (int n : counts) text += std::to_string(n) + ",";
        return text + "]";
    }

    // A level of the group 3..5 (level 3 at difficulty 1 is the group's first).
    void startAt(int level, int difficulty) {
        h->runScene(PlayScene::createScene(level, difficulty, false));
        ASSERT_NE(play(), nullptr);
        ASSERT_TRUE(play()->isBuilt());
    }

    // The report pushed over the play scene, or null.
    ReportLayer* report() const {
        auto* layered = dynamic_cast<toolkit::LayeredScene*>(h->runningScene());
        return layered ? dynamic_cast<ReportLayer*>(layered->topLayer()) : nullptr;
    }
};

// --- the hearts bar and the subscriptions ---

TEST_F(PlayHeartsModeTest, TheBarAndTheSubscriptionsLiveAndDieWithTheScene) {
    start();
    PlayScene* scene = play();
    ASSERT_NE(scene, nullptr);
    PlayHeartsLayer* bar = scene->getHeartsBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parent(), scene);
    // Where the scene file's place for it is, at its scale.
    const engine::Node* place = scene->childByName(PlayHeartsLayer::kPlaceName);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(bar->convertToWorldSpace({0, 0}), place->position());
    EXPECT_EQ(bar->scaleX(), place->scaleX());
    EXPECT_EQ(bar->localZOrder(), 10);
    EXPECT_EQ(PlayHeartsLayer::_screen, "play");
    EXPECT_TRUE(counter().isPlaying());
    const int key = static_cast<int>(scene->objectId());
    for (int id : {C::kLevelTimeUp, C::kLives, C::kTimeoutFlag}) EXPECT_TRUE(counter().observer(id).contains(key)) << id;

    // Replaced by a plain scene: the play scene goes, its subscriptions with it.
    h->runScene(engine::Scene::create());
    h->advance(0.1);
    for (int id : {C::kLevelTimeUp, C::kLives, C::kTimeoutFlag})
        EXPECT_FALSE(counter().observer(id).contains(key)) << id;
    // Events after it reach nothing.
    counter().setCounter(C::kLives, 0, false);
    counter().setCounter(C::kTimeoutFlag, 1, false);
    h->advance(0.1);
    EXPECT_EQ(h->runningSceneName(), "");
}

TEST_F(PlayHeartsModeTest, TheClassicModeGetsNoBarAndSubscribesToNothing) {
    host.setUser(player(4, 50));
    MyUser::getInstance()->getUserCallback(player(4, 50));
    start();
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(play()->getHeartsBar(), nullptr);
    const int key = static_cast<int>(play()->objectId());
    for (int id : {C::kLevelTimeUp, C::kLives, C::kTimeoutFlag}) EXPECT_FALSE(counter().observer(id).contains(key));
    EXPECT_FALSE(counter().isPlaying());

    // A level time-up reaching a classic screen ends the question as a wrong answer.
    const int lives = counter().getCounter(C::kLives);
    PlayScene* classic = play();
    classic->levelTimeout(0);
    EXPECT_TRUE(h->ranEvent("onWrong"));
    EXPECT_FALSE(h->ranEvent("onLoseLife"));
    EXPECT_EQ(counter().getCounter(C::kLives), lives);
    h->advance(1.1);
    EXPECT_TRUE(classic->isLeaving());
}

// --- the level timer ---

TEST_F(PlayHeartsModeTest, PopupsStopTheLevelTimerAndTheirCloseButtonsRestartIt) {
    struct Case {
        const char* open;
        const char* close;
    };
    for (const Case& c : {Case{"showHelp", "hideHelp"}, Case{"showSkip", "hideSkip"}}) {
        start();
        ASSERT_TRUE(counter().isPlaying()) << c.open;
        play()->callbackFor(c.open)(nullptr);
        EXPECT_FALSE(counter().isPlaying()) << c.open;
        // Time passes with the popup open: the level timer stands still.
        const int before = counter().getCounter(C::kLevelTimer);
        h->advance(3.0);
        EXPECT_EQ(counter().getCounter(C::kLevelTimer), before) << c.open;
        play()->callbackFor(c.close)(nullptr);
        EXPECT_TRUE(counter().isPlaying()) << c.close;
        h->advance(3.0);
        EXPECT_LT(counter().getCounter(C::kLevelTimer), before) << c.close;
    }
}

TEST_F(PlayHeartsModeTest, AnAnswerStopsAndRefillsTheLevelTimerAndAsksForTheLevelsInfo) {
    start();
    h->advance(5.0);
    ASSERT_LT(counter().getCounter(C::kLevelTimer), kLevelTime);
    const int lives = counter().getCounter(C::kLives);
    play()->checkAnswer("NNAA");  // wrong
    EXPECT_FALSE(counter().isPlaying());
    EXPECT_EQ(counter().getCounter(C::kLevelTimer), kLevelTime);
    EXPECT_EQ(lastAnswer(), "answer(wrong,101,1,30,false)");
    // The totalIcons of the record is the request's argument.
    ASSERT_NE(host.last("getLevelsInfo"), nullptr);
    EXPECT_EQ(host.last("getLevelsInfo")->text(), "getLevelsInfo(50)");
    // No classic feedback, and a wrong answer by itself costs no life.
    EXPECT_FALSE(h->ranEvent("onWrong"));
    EXPECT_EQ(counter().getCounter(C::kLives), lives);
}

// --- the end of a question ---

TEST_F(PlayHeartsModeTest, TheLevelsInfoDecidesBetweenTheReportAndTheNextQuestion) {
    struct Case {
        std::vector<int> counts;  // level positions 0..5; level 3 is position 2
        bool report;
        bool groupComplete;
    };
    const Case cases[] = {
        {{0, 0, 10, 10, 10, 0}, true, true},   // the level and its group are done
        {{0, 0, 10, 9, 10, 0}, true, false},   // the level is done, one of its group is not
        {{0, 0, 9, 10, 10, 0}, false, false},  // one icon short: the next question
        {{0, 0, 11, 10, 10, 0}, true, true},   // more than the level holds still ends it
        {{0, 0}, false, false},                // no value for the level counts as nothing answered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(levelsText(c.counts));
        host.setLevelsInfo(levelsText(c.counts));
        start();
        PlayScene* first = play();
        h->clearEvents();
        const int iconsAsked = host.count("getIcon");
        first->checkAnswer("ANNA");
        EXPECT_TRUE(h->ranEvent("onFinish"));
        h->advance(0.9);
        EXPECT_EQ(report(), nullptr);
        EXPECT_FALSE(first->isLeaving());
        h->advance(0.2);
        if (c.report) {
            ASSERT_NE(report(), nullptr);
            EXPECT_EQ(report()->getLevel(), 3);
            EXPECT_EQ(report()->getDifficulty(), 1);
            EXPECT_EQ(report()->isGroupComplete(), c.groupComplete);
            EXPECT_EQ(report()->globalZOrder(), 2.f);
            // The play scene stays underneath.
            EXPECT_EQ(play(), first);
            EXPECT_FALSE(first->isLeaving());
            EXPECT_TRUE(first->isReportShown());
        } else {
            EXPECT_EQ(report(), nullptr);
            EXPECT_TRUE(first->isLeaving());
            h->advance(1.1);
            ASSERT_NE(play(), nullptr);
            EXPECT_NE(play(), first);
            EXPECT_EQ(host.count("getIcon"), iconsAsked + 1);
        }
    }
}

TEST_F(PlayHeartsModeTest, LevelFiveAtDifficultyTwoReadsItsOwnPositionAndItsGroupsThree) {
    // Level 5 is position 4; its group (3, 4, 5) is positions 3, 4 and 5.
    host.setLevelsInfo(levelsText({0, 0, 10, 10, 10, 10, 0}));
    startAt(5, 2);
    play()->checkAnswer("ANNA");
    h->advance(1.1);
    ASSERT_NE(report(), nullptr);
    EXPECT_TRUE(report()->isGroupComplete());

    host.setLevelsInfo(levelsText({10, 10, 10, 9, 10, 10, 10}));
    startAt(5, 2);
    play()->checkAnswer("ANNA");
    h->advance(1.1);
    ASSERT_NE(report(), nullptr);
    EXPECT_FALSE(report()->isGroupComplete());
}

TEST_F(PlayHeartsModeTest, ALevelTimeUpCostsALifeAndThenEndsTheQuestionLikeAnAnswer) {
    host.setLevelsInfo(levelsText({0, 0, 3}));
    start();
    PlayScene* first = play();
    const int lives = counter().getCounter(C::kLives);
    h->clearEvents();
    counter().setCounter(C::kLevelTimeUp, 0, false);
    EXPECT_TRUE(h->ranEvent("onLoseLife"));
    EXPECT_EQ(counter().getCounter(C::kLives), lives - 1);
    EXPECT_TRUE(first->isJudged());
    // An answer after the time-up no longer counts.
    first->checkAnswer("ANNA");
    EXPECT_EQ(host.count("answer"), 0);
    EXPECT_EQ(host.count("getLevelsInfo"), 0);
    h->advance(1.05);
    EXPECT_EQ(host.count("getLevelsInfo"), 1);
    EXPECT_TRUE(h->ranEvent("onFinish"));
    h->advance(1.05);
    EXPECT_TRUE(first->isLeaving());
    // A second time-up on the way out does nothing more.
    h->clearEvents();
    first->levelTimeout(0);
    EXPECT_FALSE(h->ranEvent("onLoseLife"));
    EXPECT_EQ(counter().getCounter(C::kLives), lives - 1);
}

// The question is over at a time-up: nothing of its level time may run on
// under the report (the countdown warning over it, the time-up taking a
// second life) or carry over into the next question after "tryAgain".
TEST_F(PlayHeartsModeTest, ALevelTimeUpStopsAndRefillsTheLevelTimer) {
    host.setLevelsInfo(levelsText({0, 0, 10, 10, 10}));
    start();
    counter().setCounter(C::kLives, 4, false);
    counter().setCounter(C::kLevelTimer, 1, false);
    h->advance(1.0);  // the tick that runs the level time out
    ASSERT_TRUE(h->ranEvent("onLoseLife"));
    EXPECT_FALSE(counter().isPlaying());
    EXPECT_EQ(counter().getCounter(C::kLevelTimer), kLevelTime);
    EXPECT_EQ(h->settings().getInt(C::counterKey(C::kLevelTimer), -1), kLevelTime);

    h->advance(2.1);
    ASSERT_NE(report(), nullptr);
    h->clearEvents();
    h->advance(kLevelTime + 5.0);  // the report stays up longer than a level lasts
    EXPECT_EQ(counter().getCounter(C::kLevelTimer), kLevelTime);
    EXPECT_FALSE(h->ranEvent("onEndingTime"));
    EXPECT_FALSE(h->ranEvent("onLoseLife"));
    EXPECT_EQ(counter().getCounter(C::kLives), 3);

    // Trying again starts the level with its whole time.
    report()->callbackFor("tryAgain")(nullptr);
    h->advance(1.1);
    ASSERT_NE(play(), nullptr);
    EXPECT_TRUE(counter().isPlaying());
    EXPECT_EQ(counter().getCounter(C::kLevelTimer), kLevelTime - 1);
}

TEST_F(PlayHeartsModeTest, ALevelTimeUpTakesNoLifeWhenThePlayPeriodIsAlmostOver) {
    start();
    counter().setCounter(C::kMainTimer, 3, false);
    const int lives = counter().getCounter(C::kLives);
    counter().setCounter(C::kLevelTimeUp, 0, false);
    EXPECT_TRUE(h->ranEvent("onLoseLife"));
    EXPECT_EQ(counter().getCounter(C::kLives), lives);
}

// --- the ways out to the timeout scene ---

TEST_F(PlayHeartsModeTest, NoLivesLeftLeavesForTheTimeoutSceneOnce) {
    start();
    PlayScene* scene = play();
    counter().setCounter(C::kLives, 1, false);
    EXPECT_FALSE(scene->isLeaving());
    counter().setCounter(C::kLives, 0, false);
    EXPECT_TRUE(scene->isLeaving());
    EXPECT_FALSE(counter().isPlaying());
    h->step();
    EXPECT_EQ(h->runningSceneName(), "TimeoutScene");
    engine::Scene* fade = h->runningScene();
    // Further events, a late end of the question: the one replacement stands.
    counter().setCounter(C::kLives, 0, false);
    counter().setCounter(C::kTimeoutFlag, 1, false);
    scene->resetSceneV2Delayed(false, false);
    h->step();
    EXPECT_EQ(h->runningScene(), fade);
    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), "TimeoutScene");
}

TEST_F(PlayHeartsModeTest, OnlyATimeoutStartingLeavesForTheTimeoutScene) {
    start();
    PlayScene* scene = play();
    counter().setCounter(C::kTimeoutFlag, 0, false);
    EXPECT_FALSE(scene->isLeaving());
    EXPECT_EQ(h->runningSceneName(), "PlayScene");
    counter().setCounter(C::kTimeoutFlag, 1, false);
    EXPECT_TRUE(scene->isLeaving());
    h->step();
    EXPECT_EQ(h->runningSceneName(), "TimeoutScene");
}

TEST_F(PlayHeartsModeTest, TheMainTimerRunningOutTurnsIntoTheTimeout) {
    start();
    counter().setCounter(C::kMainTimer, 2, false);
    h->advance(3.0);
    EXPECT_EQ(counter().getCounter(C::kTimeoutFlag), 1);
    EXPECT_EQ(h->runningSceneName(), "TimeoutScene");
}

// The next question's scene subscribes to the counter while it is built, in
// the very action that swaps it in; the counter's tick runs after the actions
// of the same frame. A tick that ends the play period or takes the last life
// can therefore reach the new scene before its fade has begun. Every frame
// offset between the tick and the answer is tried (under ASan this is where a
// freed scene was written to): the player always ends on the timeout scene.
TEST_F(PlayHeartsModeTest, ATimeoutInTheFrameThatSwapsInTheNextQuestionAtEveryFrameOffset) {
    struct Case {
        const char* what;
        int mainTimer;  // set right after the answer
        int lives;
        int levelTimer;  // set right after the answer; the next scene's first tick takes it
    };
    const Case cases[] = {
        {"the play period ends", 1, 4, kLevelTime},
        {"the last life goes", C::kPlayPeriod, 1, 1},
    };
    host.setLevelsInfo(levelsText({0, 0, 3}));
    for (const Case& c : cases) {
        for (int offset = 0; offset < 2 * harness::Harness::kFramesPerSecond + 2; ++offset) {
            SCOPED_TRACE(std::string(c.what) + ", answered " + std::to_string(offset) + " frames in");
            counter().setCounter(C::kTimeoutFlag, 0, false);
            counter().setCounter(C::kMainTimer, C::kPlayPeriod, false);
            counter().setCounter(C::kLives, c.lives, false);
            counter().setCounter(C::kRefillTimer, C::kRefillInterval, false);
            start();
            h->step(offset);
            ASSERT_NE(play(), nullptr);
            play()->checkAnswer("NNAA");
            counter().setCounter(C::kMainTimer, c.mainTimer, false);
            counter().setCounter(C::kLevelTimer, c.levelTimer, false);
            h->advance(4.0);
            EXPECT_EQ(h->runningSceneName(), "TimeoutScene");
            EXPECT_FALSE(engine::Director::instance().isInTransition());
        }
    }
}

TEST_F(PlayHeartsModeTest, ASkipWithUnderThreeSecondsLeftLeavesTheSceneInPlace) {
    start();
    PlayScene* scene = play();
    counter().setCounter(C::kMainTimer, 2, false);
    play()->callbackFor("showSkip")(nullptr);
    play()->callbackFor("skip")(nullptr);
    EXPECT_EQ(host.count("skipIcon"), 1);
    EXPECT_FALSE(scene->isLeaving());
    EXPECT_EQ(h->runningSceneName(), "PlayScene");
    EXPECT_EQ(counter().getCounter(C::kLevelTimer), kLevelTime);
    // The popup is still up until the timeout comes: a second press pays nothing more.
    const int creditUpdates = host.count("updateUserCredits");
    const std::string skipped = host.last("skipIcon")->text();
    play()->callbackFor("skip")(nullptr);
    EXPECT_EQ(host.count("skipIcon"), 1);
    EXPECT_EQ(host.count("updateUserCredits"), creditUpdates);
    EXPECT_EQ(host.last("skipIcon")->text(), skipped);

    // With time left the same skip moves on.
    counter().setCounter(C::kMainTimer, C::kPlayPeriod, false);
    start();
    PlayScene* second = play();
    second->callbackFor("showSkip")(nullptr);
    second->callbackFor("skip")(nullptr);
    EXPECT_TRUE(second->isLeaving());
}

TEST_F(PlayHeartsModeTest, ASecondReplacementTriggerDoesNothing) {
    host.setLevelsInfo(levelsText({0, 0, 3}));
    start();
    PlayScene* first = play();
    first->checkAnswer("ANNA");
    h->advance(1.1);
    ASSERT_TRUE(first->isLeaving());
    h->step();
    engine::Scene* fade = h->runningScene();
    // Late triggers reach the leaving scene directly (the next question's
    // scene, already subscribed, would rightly act on counter events).
    first->resetSceneV2Delayed(false, false);
    first->updateHearts(0);
    first->mainTimeout(1);
    h->step();
    EXPECT_EQ(h->runningScene(), fade);
    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), "PlayScene");
    EXPECT_NE(play(), first);
}

TEST_F(PlayHeartsModeTest, TheReportIsPushedOnceAndARepeatedLevelsInfoIsIgnored) {
    host.setLevelsInfo(levelsText({0, 0, 10, 10, 10}));
    start();
    PlayScene* first = play();
    first->checkAnswer("ANNA");
    Callbacks::callback_getLevelsInfo(levelsText({0, 0, 3}));
    h->advance(1.1);
    ASSERT_NE(report(), nullptr);
    auto* layered = dynamic_cast<toolkit::LayeredScene*>(h->runningScene());
    ASSERT_NE(layered, nullptr);
    EXPECT_EQ(layered->layerCount(), 1u);
    first->resetSceneV2Delayed(true, true);
    EXPECT_EQ(layered->layerCount(), 1u);
    EXPECT_FALSE(first->isLeaving());
}

}  // namespace
