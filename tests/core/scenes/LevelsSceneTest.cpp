/*
 * Runs the level list from opening to leaving against a scripted host. A test caches a player,
 * scripts the answers, pushes the list over "root" and reads its rows back by name. The scene
 * waits until the cached player has enough questions, then asks for the levels info and builds the
 * rows from the answer, asking again while the answer is missing or empty. The answered total
 * decides which levels are open, and the counts per level give the progress. Script the host
 * before open(): unless told to wait, it answers at once and the rows are already built when
 * open() returns.
 */
#include "core/scenes/LevelsScene.h"

#include <string>
#include <vector>

#include "core/gameplay/PlayScene.h"
#include "core/lang/Language.h"
#include "engine/events/TouchInput.h"
#include "tests/core/scenes/LevelsSceneFixture.h"

namespace {

// "0,0,...," with one entry per level: the host writes a comma after every value.
std::string levelsText(const std::vector<int>& counts) {
    // {50, 12} becomes "[50,12,]", and no counts at all give "[]", the empty answer that one test
    // scripts by hand.
    std::string text = "[";
    for (int c : counts) text += std::to_string(c) + ",";
    return text + "]";
}

class LevelsSceneTest : public LevelsSceneFixture {
protected:
    // The scene stack keeps the scene alive, so the raw pointer holds until the list is popped.
    // push() also takes one step, so the scene has entered by the time this returns.
    LevelsScene* open() {
        auto scene = LevelsScene::createScene();
        LevelsScene* raw = scene.get();
        push(scene);
        return raw;
    }
    // Expected texts go through the same catalogue as the screen's, with keys between # signs, so
    // the tests do not depend on the wording.
    static std::string catalogue(const std::string& text) { return Language::getInstance()->string(text); }
};

TEST_F(LevelsSceneTest, ThresholdsFollowTheTableThenGrowByFiftyPerLevel) {
    // Levels count from 1 and the steps are uneven up to level 9. Level 10 is the first to follow
    // the rule in the test's name: 375 + 50 = 425.
    const std::vector<std::pair<int, int>> cases = {{1, 0},   {2, 0},   {3, 50},  {4, 75},   {5, 100},
                                                    {6, 150}, {7, 225}, {8, 300}, {9, 375}, {10, 425}};
    for (auto [level, needed] : cases) EXPECT_EQ(LevelsScene::unlockThreshold(level), needed) << "level " << level;
}

TEST_F(LevelsSceneTest, TheListIsBuiltOnlyWhenTheLevelsInfoArrives) {
    // 400 questions at 50 per level make the eight levels for which counts are scripted.
    cachePlayer(player("1", 400, 0, 50));
    host.setLevelsInfo(levelsText({1, 2, 3, 4, 5, 6, 7, 8}));
    // The answer is held until releaseAll(), which lets the test look at the screen between the
    // request and the reply.
    host.setAnswerImmediately(false);

    LevelsScene* scene = open();
    EXPECT_EQ(h->runningSceneName(), LevelsScene::kNodeName);
    EXPECT_TRUE(h->ranEvent("onEnter"));
    EXPECT_EQ(host.count("hideBanner"), 1);
    ASSERT_EQ(host.count("getLevelsInfo"), 1);
    // The request carries the player's total number of questions.
    EXPECT_EQ(host.last("getLevelsInfo")->text(), "getLevelsInfo(400)");
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(scene->getItemHeight(), 50);

    host.releaseAll();
    ASSERT_NE(menu(), nullptr);
    // The background, then eight items.
    EXPECT_EQ(menu()->items().size(), 9u);
    // Eight rows of 50 and a margin of 20 make 420. Row 1 is centred at 395, so its upper edge,
    // 395 + 25, meets the top of the content.
    EXPECT_EQ(menu()->innerContainerSize().height, 50.f * 8 + 20);
    ASSERT_NE(item(8), nullptr);
    // Top to bottom: y starts at itemH * C + itemH / 2 + 20 and steps down by itemH.
    EXPECT_EQ(item(1)->position(), engine::Vec2(190, 50 * 8 + 25 + 20 - 50));
    EXPECT_EQ(item(2)->position(), engine::Vec2(190, 50 * 8 + 25 + 20 - 100));
}

// A list shorter than its view hangs from the top, under the title, not at the foot of the screen.
TEST_F(LevelsSceneTest, AShortListStartsAtTheTopOfItsView) {
    cachePlayer(player("1", 90, 0, 50));
    host.setLevelsInfo(levelsText({0, 0}));
    open();
    ASSERT_NE(menu(), nullptr);
    ASSERT_NE(item(2), nullptr);
    const float view = menu()->contentSize().height;
    // Two rows need only 50 x 2 + 20 = 120 points, less than the view, so the content is stretched
    // to the view's height. The rows are placed from the top down: centres 25 and then 75 below
    // it.
    EXPECT_EQ(menu()->innerContainerSize().height, view);
    EXPECT_EQ(item(1)->position().y, view - 25);
    EXPECT_EQ(item(2)->position().y, view - 75);
    // the list's strip marks the top of the content
    ASSERT_FALSE(menu()->items().empty());
    EXPECT_EQ(menu()->items().front()->position().y, view - LevelsScene::kListBgHeight);
}

TEST_F(LevelsSceneTest, WaitsInStepsWhileTheCatalogueIsNotReady) {
    // 49 questions are one short of the 50 the scene waits for, so even with the levels info ready
    // nothing is asked for.
    cachePlayer(player("1", 49, 0, 50));
    host.setLevelsInfo(levelsText({0, 0}));
    LevelsScene* scene = open();
    h->advance(0.6);
    EXPECT_FALSE(scene->isSetUp());
    EXPECT_EQ(host.count("getLevelsInfo"), 0);

    // Only the cache changes; the host would still answer with 49. The scene has to notice the new
    // player by looking at the cache again while it waits.
    MyUser::getInstance()->getUserCallback(player("1", 100, 0, 50));
    h->advance(0.3);
    EXPECT_TRUE(scene->isSetUp());
    EXPECT_EQ(host.count("getLevelsInfo"), 1);
    EXPECT_NE(item(2), nullptr);
}

// Fewer than 50 questions, or a slow host on a cold start, leave no dead end:
// the screen says why, asks the host again and the back key leaves.
TEST_F(LevelsSceneTest, WaitingForTheCatalogueSaysWhyKeepsAskingAndTheBackKeyLeaves) {
    const std::string loading = catalogue("#loading#");
    const std::string none = catalogue("#no questions#");
    struct Case {
        const char* what;
        bool hostAnswers;
        std::string message;
    };
    // Both cases cache ten questions, and the difference is whether the host has answered. Until
    // it does, the number may be out of date and the text says loading; once it confirms ten, the
    // text says there are no questions.
    const Case cases[] = {
        {"a slow host", false, loading},
        {"a catalogue of ten questions", true, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cachePlayer(player("1", 10, 0, 50));
        host.setAnswerImmediately(c.hostAnswers);
        host.clearCalls();
        open();
        EXPECT_EQ(message(), c.message);
        EXPECT_NE(h->find("menuBack/back"), nullptr);
        h->advance(2.0);
        // A lower bound only, so that the test does not depend on the exact interval between
        // requests.
        EXPECT_GE(host.count("getUser"), 2) << "asked again";
        EXPECT_EQ(host.count("getLevelsInfo"), 0);
        h->back();
        h->step();
        EXPECT_EQ(h->runningSceneName(), "root");
    }

    // The host's catalogue fills while the list waits: the list comes.
    host.setAnswerImmediately(true);
    cachePlayer(player("1", 10, 0, 50));
    host.setLevelsInfo(levelsText({0, 0}));
    LevelsScene* scene = open();
    // Changed after open(), so the scene starts with ten questions and learns of the hundred only
    // by asking the host again.
    host.setUser(player("1", 100, 0, 50));
    h->advance(1.5);
    EXPECT_TRUE(scene->isSetUp());
    EXPECT_NE(item(2), nullptr);
    EXPECT_EQ(message(), "");
}

TEST_F(LevelsSceneTest, ASlowOrEmptyLevelsInfoSaysSoAndIsAskedForAgain) {
    cachePlayer(player("1", 400, 0, 50));
    host.setAnswerImmediately(false);
    open();
    EXPECT_EQ(message(), catalogue("#loading#"));
    h->advance(1.0);
    // One request on opening and a second after a second without an answer.
    EXPECT_EQ(host.count("getLevelsInfo"), 2);
    h->back();
    h->step();
    EXPECT_EQ(h->runningSceneName(), "root");

    host.setAnswerImmediately(true);
    // An answer without levels counts as an answer: the text changes from loading to no questions
    // and no list is built, yet the scene goes on asking and picks up the two levels scripted
    // below.
    host.setLevelsInfo("[]");
    open();
    EXPECT_EQ(message(), catalogue("#no questions#"));
    EXPECT_EQ(menu(), nullptr);
    host.setLevelsInfo(levelsText({0, 0}));
    h->advance(1.0);
    EXPECT_NE(item(2), nullptr);
    EXPECT_EQ(message(), "");
}

TEST_F(LevelsSceneTest, ProgressAndLocksFollowTheAnsweredTotal) {
    // The counts 50 + 50 + 12 + 8 add up to the 120 answered. Level 5 needs 100 and is open, level
    // 6 needs 150 and is locked.
    cachePlayer(player("1", 400, 120, 50));
    host.setLevelsInfo(levelsText({50, 50, 12, 8, 0, 0, 0, 0}));
    open();

    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(item(n), nullptr);
        EXPECT_TRUE(item(n)->isEnabled());
        EXPECT_FALSE(itemChildVisible(n, "locker"));
        EXPECT_EQ(itemLabel(n, "title"), catalogue("#level# " + std::to_string(n)));
    }
    EXPECT_EQ(itemLabel(3, "progress"), "12 / 50");
    EXPECT_EQ(itemLabel(5, "progress"), "0 / 50");
    for (int n = 6; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(item(n)->isEnabled());
        EXPECT_TRUE(itemChildVisible(n, "locker"));
    }
    // A locked row shows what is still missing instead of its progress: 150 - 120 = 30 for level 6
    // and 300 - 120 = 180 for level 8.
    EXPECT_EQ(itemLabel(6, "progress"), catalogue("30 #to unlock#"));
    EXPECT_EQ(itemLabel(8, "progress"), catalogue("180 #to unlock#"));
    // Each row shows one state: done (every question right), open, or locked.
    struct Row {
        int level;
        bool done, open, locked;
    };
    // Level 5 has no answers yet and is still open: the state of a row follows the threshold
    // first, and only a full count turns open into done.
    for (const Row r : {Row{1, true, false, false}, Row{2, true, false, false}, Row{3, false, true, false},
                        Row{5, false, true, false}, Row{6, false, false, true}}) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(itemChildVisible(r.level, "done"), r.done);
        EXPECT_EQ(itemChildVisible(r.level, "open"), r.open);
        EXPECT_EQ(itemChildVisible(r.level, "locker"), r.locked);
    }
}

TEST_F(LevelsSceneTest, TheLastLevelCountsOnlyTheIconsLeft) {
    // Eight full levels take 400 of the 420 questions, so level 9 has 20. The answered total of
    // 1000 is well above the 375 that level 9 needs; a locked row would show the missing number
    // instead of "3 / 20".
    cachePlayer(player("1", 420, 1000, 50));
    host.setLevelsInfo(levelsText({0, 0, 0, 0, 0, 0, 0, 0, 3}));
    open();
    EXPECT_EQ(itemLabel(8, "progress"), "0 / 50");
    EXPECT_EQ(itemLabel(9, "progress"), "3 / 20");
}

TEST_F(LevelsSceneTest, TappingALevelPushesItsPlaySceneWithAOneSecondFade) {
    cachePlayer(player("1", 400, 0, 50));
    host.setLevelsInfo(levelsText({0, 0, 0, 0, 0, 0, 0, 0}));
    host.setIcon(typedIcon());
    LevelsScene* scene = open();
    const size_t stacked = h->sceneCount();

    ASSERT_TRUE(h->tap(item(2)));
    h->step();
    ASSERT_NE(fade(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration(), LevelsScene::kFadeSeconds);
    // The chosen level reaches the play scene through static fields, so they can be checked while
    // the fade is still running. The first question is requested by then too.
    EXPECT_EQ(PlayScene::_level, 2);
    EXPECT_EQ(PlayScene::_difficulty, 1);
    EXPECT_FALSE(PlayScene::_autoPlayMode);
    EXPECT_TRUE(scene->isLeaving());
    EXPECT_EQ(host.last("getIcon")->text(), "getIcon(2)");

    // Slightly longer than the fade, so it has ended. The stack has grown by one scene only: the
    // fade does not stay on it beside the play scene.
    h->advance(1.1);
    EXPECT_EQ(h->runningSceneName(), PlayScene::kNodeName);
    EXPECT_EQ(h->sceneCount(), stacked + 1);

    // Back from play lands on the list again, ready for another tap.
    engine::Director::instance().popScene();
    h->step();
    EXPECT_EQ(h->runningSceneName(), LevelsScene::kNodeName);
    EXPECT_FALSE(scene->isLeaving());
}

// Back from a level the list shows what was answered there.
TEST_F(LevelsSceneTest, BackFromALevelTheListShowsTheHostsNewCounts) {
    cachePlayer(player("1", 400, 0, 50));
    host.setLevelsInfo(levelsText({0, 0, 0, 0, 0, 0, 0, 0}));
    host.setIcon(typedIcon());
    open();
    ASSERT_EQ(itemLabel(1, "progress"), "0 / 50");
    ASSERT_TRUE(h->tap("levelItem-1"));
    h->advance(1.1);
    ASSERT_EQ(h->runningSceneName(), PlayScene::kNodeName);

    // Two questions answered in the level.
    host.setUser(player("1", 400, 52, 50));
    host.setLevelsInfo(levelsText({2, 0, 0, 0, 0, 0, 0, 0}));
    h->back();
    h->step();
    ASSERT_EQ(h->runningSceneName(), LevelsScene::kNodeName);
    EXPECT_EQ(itemLabel(1, "progress"), "2 / 50");
    EXPECT_TRUE(item(3)->isEnabled()) << "52 answered open level 3";
    EXPECT_EQ(menu()->items().size(), 9u) << "one list, built anew";
}

TEST_F(LevelsSceneTest, ALockedLevelIgnoresTaps) {
    cachePlayer(player("1", 400, 0, 50));
    host.setLevelsInfo(levelsText({0, 0, 0, 0, 0, 0, 0, 0}));
    open();
    // tap() reports true for a locked row as well, so the proof lies in the missing fade and the
    // absence of a getIcon call.
    ASSERT_TRUE(h->tap(item(3)));
    h->step();
    EXPECT_EQ(fade(), nullptr);
    EXPECT_EQ(host.count("getIcon"), 0);
}

TEST_F(LevelsSceneTest, ADragScrollsTheListWithoutStartingALevel) {
    // 1000 answers open all eight levels, so a lock cannot be the reason why nothing starts here.
    cachePlayer(player("1", 400, 1000, 50));
    host.setLevelsInfo(levelsText({0, 0, 0, 0, 0, 0, 0, 0}));
    open();
    ASSERT_NE(menu(), nullptr);
    const engine::Vec2 before = menu()->innerContainerPosition();
    const engine::Vec2 start = harness::Harness::worldCentre(item(2));

    // Dragging up by 60 points moves the content up with the finger, hence the larger y below. The
    // row under the touch must also be let go, which the null selection shows.
    engine::TouchInput::drag(start, start + engine::Vec2(0, 60));
    h->step();
    EXPECT_EQ(fade(), nullptr);
    EXPECT_EQ(host.count("getIcon"), 0);
    EXPECT_GT(menu()->innerContainerPosition().y, before.y);
    EXPECT_EQ(menu()->currentSelection(), nullptr);
}

TEST_F(LevelsSceneTest, ATouchThatStaysWithinTheSlopIsStillATap) {
    cachePlayer(player("1", 400, 1000, 50));
    host.setLevelsInfo(levelsText({0, 0, 0, 0, 0, 0, 0, 0}));
    host.setIcon(typedIcon());
    open();
    const engine::Vec2 start = harness::Harness::worldCentre(item(1));
    // The finger moves 4 points, against 60 in the drag test, so the row keeps the touch and level
    // 1 starts.
    engine::TouchInput::drag(start, start + engine::Vec2(0, 4), 4);
    h->step();
    ASSERT_NE(fade(), nullptr);
    EXPECT_EQ(PlayScene::_level, 1);
}

TEST_F(LevelsSceneTest, BackAndTheBackKeyPopTheList) {
    cachePlayer(player("1", 400, 0, 50));
    host.setLevelsInfo(levelsText({0, 0}));
    // Each round ends on "root", so the second one pushes a fresh list over the same scene.
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        open();
        if (useKey)
            h->back();
        else
            ASSERT_TRUE(h->tap("menuBack/back"));
        h->step();
        EXPECT_EQ(h->runningSceneName(), "root");
    }
}

TEST_F(LevelsSceneTest, ALateReplyAfterTheSceneIsGoneReachesNothing) {
    cachePlayer(player("1", 400, 0, 50));
    host.setLevelsInfo(levelsText({0, 0}));
    host.setAnswerImmediately(false);
    open();
    ASSERT_TRUE(h->tap("menuBack/back"));
    h->step();
    ASSERT_EQ(h->runningSceneName(), "root");
    // The reply is still held at this point, so it arrives only when the scene that asked for it
    // no longer exists.
    h->advance(0.5);  // the popped scene is released

    host.releaseAll();
    // A second answer goes straight to the callback, with two levels in it, while no list is on
    // the stack. The test passes when neither reply touches the released scene and "root" is still
    // running.
    Callbacks::callback_getLevelsInfo("[1,2,]");
    EXPECT_EQ(h->runningSceneName(), "root");
}

}  // namespace
