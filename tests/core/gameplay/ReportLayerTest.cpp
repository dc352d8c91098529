// The level report: the verdict on a finished or failed level, what it shows
// and tells the host, the ways out, and host replies that come late or after
// the report is gone.
#include "tests/harness/NavigationStandIns.h"
#include "core/app/GameNavigation.h"
#include "core/gameplay/ReportLayer.h"
#include "core/scenes/LevelsScene.h"
#include "core/scenes/LevelsScenev2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/hearts/PlayHeartsCounter.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "tests/harness/Harness.h"
#include "tests/harness/ScriptedHost.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ImageManager.h"
#include "toolkit/LayeredScene.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// Runs a real ReportLayer on top of a layered scene, with a scripted host answering its requests.
// The report asks the host for the count of right answers, compares it with the cached player's
// icons per level, and then updates its labels, runs its verdict events, tells the host the new
// numbers and may take a life. The tests check those four outcomes and the scene each way out
// leads to. Player, count and lives must be set before a report is created, because an immediate
// answer is judged within create().
class ReportLayerTest : public ::testing::Test {
protected:
    static constexpr int kIconsPerLevel = 10;
    static constexpr int kScore = 500;
    static constexpr int kCredits = 30;

    void SetUp() override {
        harness::Harness::addResetStep("report-layer", [] {
            PlayHeartsCounter::resetForTesting();
            GameNavigation::install();
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
        });
        h = std::make_unique<harness::Harness>();
        host.install();
        toolkit::setResolutionSuffix("-lowres");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/common-images-lowres.plist", "common-images");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/game-art-lowres.plist", "game-art");
        toolkit::ImageManager::instance().loadAtlas("app assets/images/hearts-lowres.plist", "hearts");
        setPlayer(kIconsPerLevel);
        host.setIcon(icon());

        // The hearts counter in a running play period with three lives.
        PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
        counter->setCounter(PlayHeartsCounter::kMainTimer, PlayHeartsCounter::kPlayPeriod, true);
        counter->setCounter(PlayHeartsCounter::kLives, 3, true);
        counter->setPlaying(true, level, difficulty);

        // The play screen underneath: a layered scene, as the play scene makes.
        auto root = engine::Scene::create();
        // This plain scene stays at the bottom of the stack under the play scene, so the stack
        // holds two scenes during a test. The test without a level list relies on it as the place
        // the report falls back to.
        root->setName("home");
        h->runScene(root);
        auto mainLayer = engine::Layer::create();
        mainLayer->setName("playUnderneath");
        play = toolkit::LayeredScene::create(mainLayer);
        engine::Director::instance().pushScene(play);
        h->step();
    }
    void TearDown() override {
        // The scene is released and the host uninstalled while the harness still exists; the
        // harness goes last.
        play.reset();
        host.uninstall();
        h.reset();
    }

    // The cached hearts-mode player (and the one the host sends).
    void setPlayer(int iconsPerLevel, int score = kScore, int credits = kCredits) {
        // The record goes to two places: the host, which would send it on request, and the MyUser
        // cache. The report takes its numbers from the cache, as the expected host calls contain
        // no getUser, so updating the host alone would leave a report with the old score.
        bridge::User user;
        user.gameMode = "2";
        user.score = score;
        user.credits = credits;
        user.iconsPerLevel = iconsPerLevel;
        user.totalIcons = 50;
        user.levelTime = 60;
        host.setUser(user);
        MyUser::getInstance()->getUserCallback(user);
    }
    static bridge::Icon icon() {
        bridge::Icon i;
        i.id = 11;
        // A text question with a written answer names no picture files, so the play scene opened
        // by "tryAgain" has no pictures to wait for.
        i.answer = "ANNA";
        i.questionType = "text";
        i.answerType = "write";
        return i;
    }

    // Shows a report of level 7 at difficulty 1 over the play screen.
    ReportLayer* openReport(bool groupComplete = true) {
        // With the host answering at once, the verdict is already given when create() returns,
        // before the layer is pushed. The local pointer is released on return, so the raw pointer
        // handed back is good for as long as the play scene keeps the layer.
        engine::Ptr<ReportLayer> report = ReportLayer::create(level, difficulty, groupComplete);
        EXPECT_TRUE(report);
        if (!report) return nullptr;
        play->pushLayer(report, true, true);
        h->step();
        return report.get();
    }

    std::string text(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(h->find(path));
        // A missing label gives a text that names its path, so a failed comparison says which
        // label was not found instead of showing an empty string.
        return label ? label->string() : "<no label at " + path + ">";
    }
    // The report's verdict events, in the order they ran.
    std::vector<std::string> verdictEvents() const {
        std::vector<std::string> out;
        // rfind with position 0 is a starts-with test, so "onCorrectCountIs-7" passes whatever its
        // number. Other events of the report's node are dropped, which lets the tests compare the
        // whole list, order and repeats included.
        for (const std::string& e : h->eventNames(ReportLayer::kNodeName))
            if (e.rfind("onCorrectCountIs-", 0) == 0 || e == "onCompleted" || e == "onNotCompleted") out.push_back(e);
        return out;
    }
    std::vector<std::string> hostCalls() const {
        std::vector<std::string> out;
        // Calls are kept as text with their arguments, for example "resetLevel(7)", so one
        // comparison covers which calls were made, in what order and with what values.
        for (const auto& call : host.calls()) out.push_back(call.text());
        return out;
    }
    static int lives() { return PlayHeartsCounter::getInstance()->getCounter(PlayHeartsCounter::kLives); }

    // The scene on screen, or the one being faded to.
    engine::Scene* shownScene() const {
        engine::Scene* scene = h->runningScene();
        // During a fade the running scene is the transition itself, whose name says nothing about
        // the destination. Its incoming scene is the one to check right after a step.
        if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) scene = fade->inScene();
        return scene;
    }
    static engine::Ptr<engine::Scene> namedScene(const std::string& name) {
        auto scene = engine::Scene::create();
        scene->setName(name);
        return scene;
    }

    // These values reappear in the expected texts: level 7 in "getRightAnswersCount(7)", both of
    // them in the "7,1," that starts the level list's arguments.
    int level = 7;
    int difficulty = 1;
    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
    // Holding a reference keeps the play scene alive after a way out has replaced it, so the
    // looping tests can put the same scene back for their next case.
    engine::Ptr<toolkit::LayeredScene> play;
};

// A full level pays 100 points for each of its icons and one credit per icon: 10 * 100 = 1000
// takes the score from 500 to 1500, and 10 credits take 30 to 40.
TEST_F(ReportLayerTest, AFinishedLevelAddsTheBonusAndGrantsTheCredits) {
    host.setRightAnswersCount(10);
    ReportLayer* report = openReport();
    ASSERT_TRUE(report);

    EXPECT_EQ(text("header/score/userScore"), "500");
    EXPECT_EQ(text("header/score/difference"), "+1000");
    EXPECT_EQ(text("header/score/finalValue"), "1500");
    EXPECT_EQ(text("header/credits/userCredits"), "30");
    EXPECT_EQ(text("header/credits/difference"), "+10");
    EXPECT_EQ(text("header/credits/finalValue"), "40");
    EXPECT_EQ(text("rightCounter/label"), "10");
    EXPECT_EQ(text("wrongCounter/label"), "0");
    EXPECT_EQ(verdictEvents(), (std::vector<std::string>{"onCorrectCountIs-10", "onCompleted"}));
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"getRightAnswersCount(7)", "updateUserScore(1500)",
                                                     "updateUserCredits(40)"}));
    EXPECT_TRUE(report->isCompleted());
    EXPECT_TRUE(report->isGroupComplete());
    EXPECT_EQ(lives(), 3);
    EXPECT_TRUE(h->find("titleCompleted")->isVisible());
    EXPECT_FALSE(h->find("titleNotCompleted")->isVisible());
    for (const char* star : {"stars/star1", "stars/star2", "stars/star3"}) EXPECT_TRUE(h->find(star)->isVisible()) << star;
}

// A failed level loses 10 points per missing icon: 7 of 10 leaves 3 missing, so -30 and a score of
// 470. The group is passed in as complete, yet the report must answer false, since a group cannot
// be complete while this level is not.
TEST_F(ReportLayerTest, AFailedLevelCostsScoreAndALifeAndIsResetAtTheHost) {
    host.setRightAnswersCount(7);
    ReportLayer* report = openReport(true);
    ASSERT_TRUE(report);

    EXPECT_EQ(text("header/score/difference"), "-30");
    EXPECT_EQ(text("header/score/finalValue"), "470");
    // The credits gain is shown but not granted.
    EXPECT_EQ(text("header/credits/difference"), "+10");
    EXPECT_EQ(text("header/credits/finalValue"), "40");
    EXPECT_EQ(text("rightCounter/label"), "7");
    EXPECT_EQ(text("wrongCounter/label"), "3");
    EXPECT_EQ(verdictEvents(), (std::vector<std::string>{"onCorrectCountIs-7", "onNotCompleted"}));
    EXPECT_EQ(hostCalls(),
              (std::vector<std::string>{"getRightAnswersCount(7)", "updateUserScore(470)", "resetLevel(7)"}));
    EXPECT_FALSE(report->isCompleted());
    EXPECT_FALSE(report->isGroupComplete());
    EXPECT_EQ(lives(), 2);
    EXPECT_TRUE(h->find("titleNotCompleted")->isVisible());
    // The stars agree with the title: none is won by a level not completed.
    for (const char* star : {"stars/star1", "stars/star2", "stars/star3"}) EXPECT_FALSE(h->find(star)->isVisible()) << star;
}

TEST_F(ReportLayerTest, ScoreChangeAndVerdictFollowTheCount) {
    struct Case {
        int iconsPerLevel, right;
        const char* difference;
        int newScore;
        bool completed;
    };
    // Reaching the level's count exactly pays 100 per icon, while any other count moves the score
    // by 10 times its distance from that number: 9 - 10 gives -10, and 12 - 10 gives +20. With 0
    // icons and 0 right the level counts as complete, and 0 * 100 changes nothing.
    const std::vector<Case> cases = {
        {10, 0, "-100", 400, false},  // nothing right
        {10, 9, "-10", 490, false},   // one short
        {10, 12, "+20", 520, true},   // more than the level holds: complete, ten per extra icon
        {0, 0, "0", 500, true},       // an empty level: no change, shown without a sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iconsPerLevel) + " icons, " + std::to_string(c.right) + " right");
        setPlayer(c.iconsPerLevel);
        host.setRightAnswersCount(c.right);
        host.clearCalls();
        // The report is not pushed onto a scene here, so its labels are looked up from the report
        // itself and not through the harness. It is released at the end of the pass, which leaves
        // no earlier report on screen for the next case.
        engine::Ptr<ReportLayer> report = ReportLayer::create(level, difficulty, true);
        ASSERT_TRUE(report);
        auto* diff = dynamic_cast<engine::Label*>(report->childByPath("header/score/difference"));
        ASSERT_TRUE(diff);
        EXPECT_EQ(diff->string(), c.difference);
        EXPECT_EQ(report->isCompleted(), c.completed);
        ASSERT_TRUE(host.last("updateUserScore"));
        EXPECT_EQ(host.last("updateUserScore")->text(), "updateUserScore(" + std::to_string(c.newScore) + ")");
        EXPECT_EQ(host.count("resetLevel"), c.completed ? 0 : 1);
        EXPECT_EQ(host.count("updateUserCredits"), c.completed ? 1 : 0);
    }
}

// Host numbers at the ends of int's range: every sum stops at the end
// (logged) instead of overflowing, and a negative count counts as 0.
TEST_F(ReportLayerTest, HostNumbersPastTheIntRangeAreClampedAndLogged) {
    constexpr int kMax = 2147483647;
    struct Case {
        const char* what;
        int iconsPerLevel, score, credits, right;
        const char* logged;
        const char* difference;
        int finalScore, finalCredits;  // sent to the host (credits only for a completed level)
    };
    // In the first case the product stops at INT_MAX and adding the score of 500 stays there,
    // while 30 + 1000000000 credits still fit. In the last, -10000000000 is kept at INT_MIN and
    // adding 500 gives -2147483148, which is back in range. INT_MIN is written as -2147483647 - 1
    // because 2147483648 does not fit an int literal. A finalCredits of -1 marks a failed level,
    // where no credits may be sent.
    const Case cases[] = {
        {"iconsPerLevel 1e9, all right", 1000000000, kScore, kCredits, 1000000000,
         "ReportLayer: score change: 1000000000 * 100 is past the int range; kept at 2147483647", "+2147483647",
         kMax, 1000000030},
        {"a right-answers count of INT_MIN", 10, kScore, kCredits, -2147483647 - 1,
         "right-answers count -2147483648 for level 7 is below 0; counted as 0", "-100", 400, -1},
        {"score INT_MAX, all right", 10, kMax, kCredits, 10,
         "ReportLayer: score: 2147483647 + 1000 is past the int range; kept at 2147483647", "+1000", kMax, 40},
        {"credits INT_MAX, all right", 10, kScore, kMax, 10,
         "ReportLayer: credits: 2147483647 + 10 is past the int range; kept at 2147483647", "+1000", 1500, kMax},
        {"iconsPerLevel 1e9, none right", 1000000000, kScore, kCredits, 0,
         "ReportLayer: score change: -1000000000 * 10 is past the int range; kept at -2147483648",
         "-2147483648", -2147483648 + kScore, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPlayer(c.iconsPerLevel, c.score, c.credits);
        host.setRightAnswersCount(c.right);
        host.clearCalls();
        // The log is emptied for each case, so the message looked for below cannot be one left by
        // the case before.
        h->clearLog();
        engine::Ptr<ReportLayer> report = ReportLayer::create(level, difficulty, true);
        ASSERT_TRUE(report);
        EXPECT_TRUE(h->logged(c.logged));
        auto* diff = dynamic_cast<engine::Label*>(report->childByPath("header/score/difference"));
        ASSERT_TRUE(diff);
        EXPECT_EQ(diff->string(), c.difference);
        ASSERT_TRUE(host.last("updateUserScore"));
        EXPECT_EQ(host.last("updateUserScore")->text(), "updateUserScore(" + std::to_string(c.finalScore) + ")");
        if (c.finalCredits < 0) {
            EXPECT_EQ(host.count("updateUserCredits"), 0);
        } else {
            ASSERT_TRUE(host.last("updateUserCredits"));
            EXPECT_EQ(host.last("updateUserCredits")->text(),
                      "updateUserCredits(" + std::to_string(c.finalCredits) + ")");
        }
    }
}

TEST_F(ReportLayerTest, AFailedLevelTakesNoLifeWhenThePlayPeriodIsRunningOut) {
    // The timer has to be lowered before the report opens, because the life is decided together
    // with the verdict. Only the life is spared near the end of the play period: the host must
    // still be told to reset the level.
    PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kMainTimer, 3, true);
    host.setRightAnswersCount(4);
    ASSERT_TRUE(openReport());
    EXPECT_EQ(lives(), 3);
    EXPECT_EQ(host.count("resetLevel"), 1);
}

TEST_F(ReportLayerTest, ACountGivenAfterTheRequestIsJudgedWhenItArrivesAndOnlyOnce) {
    // The host now records requests but holds its replies until releaseAll(), which opens a gap
    // between asking for the count and getting it.
    host.setAnswerImmediately(false);
    host.setRightAnswersCount(10);
    ReportLayer* report = openReport();
    ASSERT_TRUE(report);

    // Nothing is judged on a count the host has not given yet.
    EXPECT_FALSE(report->isJudged());
    EXPECT_TRUE(verdictEvents().empty());
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"getRightAnswersCount(7)"}));
    EXPECT_EQ(lives(), 3);

    host.releaseAll();
    EXPECT_TRUE(report->isJudged());
    EXPECT_TRUE(report->isCompleted());
    EXPECT_EQ(text("rightCounter/label"), "10");
    EXPECT_EQ(text("header/score/finalValue"), "1500");
    EXPECT_EQ(verdictEvents(), (std::vector<std::string>{"onCorrectCountIs-10", "onCompleted"}));
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"getRightAnswersCount(7)", "updateUserScore(1500)",
                                                     "updateUserCredits(40)"}));

    // A second count for the same report changes nothing.
    Callbacks::callback_getRightAnswersCount(2);
    // The second count is 2 on purpose. Had it been judged, the level would have failed, with a
    // second score update and a life lost, so the unchanged values below show that it was dropped.
    EXPECT_TRUE(h->logged("further right-answers count (2)"));
    EXPECT_EQ(report->getRightAnswers(), 10);
    EXPECT_EQ(host.count("updateUserScore"), 1);
    EXPECT_EQ(lives(), 3);
}

TEST_F(ReportLayerTest, RepliesAfterTheReportIsGoneOrLeftReachNothing) {
    host.setAnswerImmediately(false);
    host.setRightAnswersCount(10);
    {
        ReportLayer* report = openReport();
        ASSERT_TRUE(report);
        // The report leaves while its request is still unanswered. Both the held reply and a
        // direct callback then arrive with no report to receive them, and the host must see
        // nothing beyond the original request.
        play->popLayer(report);
    }
    h->step();  // the popped layer is released with the frame

    host.releaseAll();
    Callbacks::callback_getRightAnswersCount(10);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"getRightAnswersCount(7)"}));

    // A report the player has already left does not judge a late count either.
    harness::standIns().heartsLevelsAfter = ([](int, int, bool, bool) { return namedScene("levels"); });
    ReportLayer* report = openReport();
    ASSERT_TRUE(report);
    // This second report may still exist when its count arrives, unlike the popped one, so here it
    // is the leaving state that has to block the verdict. The calls were not cleared in between,
    // so the zero score updates below cover both reports.
    report->callbackFor("back")(nullptr);
    host.releaseAll();
    EXPECT_FALSE(report->isJudged());
    EXPECT_EQ(host.count("updateUserScore"), 0);
}

TEST_F(ReportLayerTest, TryAgainStartsTheSameLevelWithoutTheAutoPlayer) {
    // The auto player's flag is static and outlives a scene, so the retry has to switch it off
    // itself; otherwise the new play scene would start with it still on.
    PlayScene::_autoPlayMode = true;
    host.setRightAnswersCount(10);
    ASSERT_TRUE(openReport());
    host.clearCalls();

    ASSERT_TRUE(h->tap("menu/tryAgain"));
    // The replacement takes effect with the next step, which shows the fade first. The play scene
    // becomes the running scene once the fade has ended, hence the longer advance further down.
    h->step();
    ASSERT_TRUE(dynamic_cast<engine::TransitionFade*>(h->runningScene()));
    EXPECT_EQ(PlayScene::_level, 7);
    EXPECT_EQ(PlayScene::_difficulty, 1);
    EXPECT_FALSE(PlayScene::_autoPlayMode);
    ASSERT_TRUE(host.last("getIcon"));
    EXPECT_EQ(host.last("getIcon")->text(), "getIcon(7)");

    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), PlayScene::kNodeName);
}

TEST_F(ReportLayerTest, BackGoesToTheLevelListWithTheVerdict) {
    struct Case {
        int right;
        bool groupComplete;
        bool wantGroup, wantCompleted;
    };
    // The third case passes a complete group with 6 of 10 right. Both flags must reach the level
    // list as false, because a failed level overrides the group flag the report was created with.
    const std::vector<Case> cases = {{10, true, true, true}, {10, false, false, true}, {6, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " right, group " + (c.groupComplete ? "complete" : "open"));
        std::vector<std::string> made;
        harness::standIns().heartsLevelsAfter = ([&made](int lv, int df, bool group, bool completed) {
            made.push_back(std::to_string(lv) + "," + std::to_string(df) + "," + (group ? "1" : "0") + "," +
                           (completed ? "1" : "0"));
            return namedScene("levels");
        });
        host.setRightAnswersCount(c.right);
        ReportLayer* report = openReport(c.groupComplete);
        ASSERT_TRUE(report);
        report->callbackFor("back")(nullptr);
        report->callbackFor("back")(nullptr);  // once leaving, nothing more
        EXPECT_TRUE(report->isLeaving());
        const std::string want = std::string("7,1,") + (c.wantGroup ? "1" : "0") + "," + (c.wantCompleted ? "1" : "0");
        EXPECT_EQ(made, (std::vector<std::string>{want}));
        h->step();
        ASSERT_TRUE(dynamic_cast<engine::TransitionFade*>(h->runningScene()));
        EXPECT_EQ(shownScene()->name(), "levels");
        h->advance(1.1);
        // Back over the play screen for the next case.
        engine::Director::instance().replaceScene(play);
        h->step();
    }
}

TEST_F(ReportLayerTest, TheLevelListItLeadsToIsTheHeartsModeList) {
    host.setRightAnswersCount(10);
    ReportLayer* report = openReport(true);
    ASSERT_TRUE(report);
    report->callbackFor("back")(nullptr);
    h->step();
    h->advance(1.1);
    EXPECT_TRUE(dynamic_cast<LevelsScenev2*>(h->runningScene())) << "running: " << h->runningSceneName();
}

TEST_F(ReportLayerTest, WithNoLivesLeftBackAndTryAgainGoToTheTimeoutAndStopTheLevelTimer) {
    for (const char* description : {"back", "tryAgain"}) {
        SCOPED_TRACE(description);
        int timeouts = 0;
        harness::standIns().timeout = ([&timeouts] {
            ++timeouts;
            return namedScene("timeout");
        });
        harness::standIns().heartsLevelsAfter = ([](int, int, bool, bool) { return namedScene("levels"); });
        PlayHeartsCounter* counter = PlayHeartsCounter::getInstance();
        // One life is left before the report opens and the verdict takes it, so the report finds
        // zero lives when a button is pressed. The playing state is set again in each pass,
        // because the way out of the pass before has stopped it.
        counter->setCounter(PlayHeartsCounter::kLives, 1, true);
        counter->setPlaying(true, level, difficulty);
        host.setRightAnswersCount(3);  // the failed level takes the last life
        ReportLayer* report = openReport();
        ASSERT_TRUE(report);
        ASSERT_EQ(lives(), 0);
        // Clearing the calls here makes the getIcon check below speak for the button alone:
        // "tryAgain" must not request a question when there are no lives to play it with.
        host.clearCalls();

        report->callbackFor(description)(nullptr);
        EXPECT_EQ(timeouts, 1);
        EXPECT_FALSE(counter->isPlaying());
        EXPECT_EQ(host.count("getIcon"), 0);
        h->step();
        EXPECT_EQ(shownScene()->name(), "timeout");
        h->advance(1.1);
        engine::Director::instance().replaceScene(play);
        h->step();
    }
}

TEST_F(ReportLayerTest, WithoutALevelListTheReportGoesBackToTheFirstScene) {
    // An empty pointer stands for a level list that could not be made. The report must then drop
    // the play scene and return to the one below it, not hand the director a null scene.
    harness::standIns().heartsLevelsAfter = [](int, int, bool, bool) { return Navigation::ScenePtr(); };
    host.setRightAnswersCount(10);
    ReportLayer* report = openReport();
    ASSERT_TRUE(report);
    // The two scenes are "home" and the play scene. The report is a layer inside the play scene
    // and adds nothing to the count.
    ASSERT_EQ(h->sceneCount(), 2u);

    report->callbackFor("back")(nullptr);
    h->step();
    EXPECT_TRUE(h->logged("ReportLayer: no level list scene to go to"));
    EXPECT_EQ(h->sceneCount(), 1u);
    EXPECT_EQ(h->runningSceneName(), "home");
}

TEST_F(ReportLayerTest, TheBackKeyOpensTheDefaultLevelList) {
    int made = 0;
    // The back key uses the factory without arguments, so the list opens without the level,
    // difficulty or verdict that the "back" button passes on.
    harness::standIns().heartsLevels = ([&made] {
        ++made;
        return namedScene("levels");
    });
    host.setRightAnswersCount(5);
    ReportLayer* report = openReport();
    ASSERT_TRUE(report);

    // Menu must be ignored. It comes before Back because a report that is already leaving would
    // ignore it anyway, and the check would prove nothing.
    report->onKeyReleased(engine::KeyCode::Menu, nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(report->isLeaving());

    report->onKeyReleased(engine::KeyCode::Back, nullptr);
    report->onKeyReleased(engine::KeyCode::Back, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(report->isLeaving());
    h->step();
    EXPECT_EQ(shownScene()->name(), "levels");
}

TEST_F(ReportLayerTest, ShareAndUnknownDescriptionsDoNothing) {
    host.setRightAnswersCount(10);
    ReportLayer* report = openReport();
    ASSERT_TRUE(report);
    host.clearCalls();
    for (const char* description : {"share", "cb_unknown", ""}) {
        report->callbackFor(description)(nullptr);
        ASSERT_TRUE(h->tap("menu/share"));
    }
    // A scene change asked for by mistake would take effect in this step, so the scene count is
    // checked after it.
    h->step();
    EXPECT_FALSE(report->isLeaving());
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(h->sceneCount(), 2u);
}

}  // namespace

// Report files that lack what the report fills in, or cannot be read.
class ReportLayerFileTest : public ::testing::Test {
protected:
    // No harness is made here: it needs the asset folder with the test's own report file, so
    // start() builds it once the test has supplied the text.
    void SetUp() override {
        harness::Harness::addResetStep("report-layer", [] {
            PlayHeartsCounter::resetForTesting();
            GameNavigation::install();
            Callbacks::resetForTesting();
            MyUser::getInstance()->resetForTesting();
            GameNavigation::install();
        });
    }
    void start(const std::string& reportFile) {
        // The file is written to the path the report loads from, under a temporary asset root,
        // before the harness is created with that root.
        assets.write(std::string(ReportLayer::kSceneFolder) + "/" + ReportLayer::kSceneFile, reportFile);
        harness::Options options;
        options.assetRoot = assets.root().string();
        h = std::make_unique<harness::Harness>(options);
        host.install();
        bridge::User user;
        user.gameMode = "2";
        user.score = 100;
        user.credits = 5;
        // With 4 icons per level, a full level is worth 4 * 100 points and 4 credits. Only the
        // cached record is filled and the host gets no user, which is enough for the report.
        user.iconsPerLevel = 4;
        user.levelTime = 60;
        MyUser::getInstance()->getUserCallback(user);
        PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kMainTimer, PlayHeartsCounter::kPlayPeriod,
                                                     true);
        PlayHeartsCounter::getInstance()->setCounter(PlayHeartsCounter::kLives, 3, true);
    }
    void TearDown() override {
        host.uninstall();
        h.reset();
    }

    harness::TempAssets assets;
    std::unique_ptr<harness::Harness> h;
    ScriptedHost host;
};

// The file can be read but holds none of the labels the report fills in. Each missing one must
// cost a log line and no more: 4 of 4 right still sends 100 + 400 = 500 points and 5 + 4 = 9
// credits.
TEST_F(ReportLayerFileTest, MissingLabelsAreLoggedAndTheLevelIsStillJudged) {
    start(R"(<?xml version="1.0"?><scene><label name="title" text="x"/></scene>)");
    host.setRightAnswersCount(4);
    int level = 2, difficulty = 0;
    engine::Ptr<ReportLayer> report = ReportLayer::create(level, difficulty, false);
    ASSERT_TRUE(report);
    EXPECT_TRUE(h->logged("has no \"wrongCounter/label\" label"));
    EXPECT_TRUE(h->logged("has no \"rightCounter/label\" label"));
    EXPECT_TRUE(report->isCompleted());
    ASSERT_TRUE(host.last("updateUserScore"));
    EXPECT_EQ(host.last("updateUserScore")->text(), "updateUserScore(500)");
    ASSERT_TRUE(host.last("updateUserCredits"));
    EXPECT_EQ(host.last("updateUserCredits")->text(), "updateUserCredits(9)");
}

TEST_F(ReportLayerFileTest, AReportFileThatCannotBeReadMakesNoReport) {
    // The XML breaks off inside a tag, so parsing fails and create() returns null. The host must
    // then get no score update, or the player's score would change for a report that was never
    // shown.
    start("<scene><label name=\"broken\"");
    host.setRightAnswersCount(4);
    int level = 2, difficulty = 0;
    EXPECT_FALSE(ReportLayer::create(level, difficulty, false));
    EXPECT_TRUE(h->logged("ReportLayer: cannot build the report from app assets/scenes/ReportScreen.xml"));
    EXPECT_EQ(host.count("updateUserScore"), 0);
}
