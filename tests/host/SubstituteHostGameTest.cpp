// Whole games played against the substitute host through the bridge, the way
// the play scene asks: an icon, the player record, an answer.
#include <gtest/gtest.h>

#include <set>

#include "tests/host/HostFixture.h"

namespace {

using SubstituteHostGameTest = HostTest;

TEST_F(SubstituteHostGameTest, AClassicGameRunsToTheEndAndCountsEveryAnswer) {
    start(options("1"));
    Callbacks::User first = askUser();
    ASSERT_GE(first.totalIcons, 90);
    EXPECT_EQ(first.answeredTotal, 0);
    EXPECT_FALSE(first.gameFinished);
    EXPECT_EQ(first.gameMode, "1");

    // Rounds up, so a last level that is not full still counts: 90 icons give 139 / 50 = 2 levels,
    // 101 give 150 / 50 = 3.
    const int levels = (first.totalIcons + 49) / 50;
    std::set<int> seen;
    // Overwritten at each answer, so after the loops it holds the verdict for the last one only.
    // With 90 icons that is 89 + 1 == 90; a test that came true too early would be false again by
    // then.
    bool endReached = false;
    for (int level = 1; level <= levels; ++level) {
        // The last level takes what is left: with 90 icons, level 1 has 50 and level 2 has 90 - 50
        // = 40.
        const int inLevel = std::min(50, first.totalIcons - 50 * (level - 1));
        for (int n = 0; n < inLevel; ++n) {
            Callbacks::User before = askUser();
            Callbacks::Icon icon = askIcon(level);
            // insert() reports false in second for an id already in the set, and the test stops
            // there, as later counts would mean nothing.
            ASSERT_TRUE(seen.insert(icon.id).second) << "icon " << icon.id << " served twice";
            EXPECT_EQ(icon.userCredits, before.credits);
            // The play scene's end-of-game test, made with the record cached before the answer.
            endReached = before.answeredTotal + 1 == before.totalIcons;
            Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
            EXPECT_EQ(askUser().answeredTotal, before.answeredTotal + 1);
        }
        // Levels are numbered from 1 but the list starts at 0, hence level - 1. In this mode a
        // level is complete when its count reaches the number of its icons.
        EXPECT_EQ(askLevels(first.totalIcons).at(level - 1), inLevel);
    }
    EXPECT_TRUE(endReached) << "the last answer must be the one that ends the game";
    Callbacks::User last = askUser();
    EXPECT_EQ(last.answeredTotal, last.totalIcons);
    EXPECT_TRUE(last.gameFinished);
    EXPECT_EQ(static_cast<int>(seen.size()), last.totalIcons);
}

TEST_F(SubstituteHostGameTest, AWrongAnswerKeepsTheIconOpenAndItsAttemptsComeBack) {
    start(options("1"));
    Callbacks::Icon icon = askIcon(1);
    Callbacks::answer("wrong", icon.id, 1, icon.userCredits, false);
    EXPECT_EQ(askUser().answeredTotal, 0);

    Callbacks::Icon next = askIcon(1);
    EXPECT_NE(next.id, icon.id) << "the next open icon comes first";
    // A skip also carries the balance after its cost: 30 - 8 = 22.
    Callbacks::skipIcon(next.id, 0, next.userCredits - 8);
    Callbacks::User u = askUser();
    EXPECT_EQ(u.answeredTotal, 1) << "a skip passes the icon";
    EXPECT_EQ(u.credits, 22);

    // Going round the level brings the wrongly answered icon back with its attempts.
    Callbacks::Icon again;
    // The skipped icon is passed, but the other open ones may come before the wrong one. A level
    // has at most 50 icons, so 50 requests are enough for a full round.
    for (int i = 0; i < 50 && again.id != icon.id; ++i) again = askIcon(1);
    EXPECT_EQ(again.id, icon.id);
    EXPECT_EQ(again.wrongAttempts, 1);
}

TEST_F(SubstituteHostGameTest, AutoPlayedAnswersDoNotCountAsTheirPlayers) {
    start(options("1"));
    Callbacks::Icon icon = askIcon(1);
    // The last argument marks the answer as auto-played. Such an answer closes the icon for
    // serving but stays out of the player's total, unless the host is started with countAutoPlay.
    Callbacks::answer("correct", icon.id, 0, icon.userCredits, true);
    EXPECT_EQ(askUser().answeredTotal, 0);
    EXPECT_NE(askIcon(1).id, icon.id) << "the auto-player still moves on";
}

TEST_F(SubstituteHostGameTest, HeartsModeLevelsCloseOnEveryAnswerAndResetWhenIncomplete) {
    start(options("2"));
    Callbacks::User u = askUser();
    EXPECT_EQ(u.gameMode, "2");
    EXPECT_EQ(u.iconsPerLevel, 10);
    // The division gives the number of list entries: 90 icons / (10 per level * 3 difficulties) =
    // 3, which makes the 9 levels checked below.
    EXPECT_EQ(u.totalIcons / (u.iconsPerLevel * 3), 3) << "three list entries of three difficulties";

    // Icons 0 to 6 are answered right and 7 to 9 wrong. All ten count towards the level, unlike in
    // mode "1", where a wrong answer leaves the icon open; only the 7 right ones count as right
    // answers.
    for (int n = 0; n < 10; ++n) {
        Callbacks::Icon icon = askIcon(2);
        Callbacks::answer(n < 7 ? "correct" : "wrong", icon.id, n < 7 ? 0 : 1, icon.userCredits, false);
    }
    Callbacks::LevelsInfo levels = askLevels(u.totalIcons);
    // The size is asserted first, because at(1), the entry of level 2, needs it.
    ASSERT_EQ(levels.size(), 9u);
    EXPECT_EQ(levels.at(1), 10) << "the level is finished: the report comes next";
    EXPECT_EQ(askRightAnswers(2), 7);

    Callbacks::resetLevel(2);
    EXPECT_EQ(askLevels(u.totalIcons).at(1), 0);
    EXPECT_EQ(askRightAnswers(2), 0);
    // All the answers were in level 2, so resetting that level brings the total back to 0 as well.
    EXPECT_EQ(askUser().answeredTotal, 0);
}

TEST_F(SubstituteHostGameTest, AnIconForALevelThatDoesNotExistIsNotSent) {
    start(options("1"));
    // Stays false only if neither callback runs: a level past the end and level 0 are both refused
    // without an empty icon being sent.
    bool answered = false;
    Callbacks::getIcon(3, [&](Callbacks::Icon) { answered = true; });
    Callbacks::getIcon(0, [&](Callbacks::Icon) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(h.logged("getIcon: there is no level 3"));
}

TEST_F(SubstituteHostGameTest, ANewGameClearsProgressAndScoreThenGoesHome) {
    start(options("1"));
    int home = 0;
    Callbacks::setShowHomeScreenHook([&] { ++home; });
    Callbacks::Icon icon = askIcon(1);
    Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
    Callbacks::updateUserScore(120);
    Callbacks::restart();
    EXPECT_EQ(home, 0) << "the home screen comes in a later frame";
    h.step();
    EXPECT_EQ(home, 1);
    Callbacks::User u = askUser();
    EXPECT_EQ(u.answeredTotal, 0);
    EXPECT_EQ(u.score, 0);
    EXPECT_EQ(u.credits, 30);
}

TEST_F(SubstituteHostGameTest, SwitchingTheModeKeepsProgressAndGoesHome) {
    start(options("1"));
    int home = 0;
    Callbacks::setShowHomeScreenHook([&] { ++home; });
    Callbacks::Icon icon = askIcon(1);
    Callbacks::answer("correct", icon.id, 0, icon.userCredits, false);
    // An unknown mode is turned down with false. The single home call counted at the end shows
    // that this attempt did not ask for the home screen too.
    EXPECT_FALSE(host->switchGameMode("3"));
    EXPECT_TRUE(h.logged("no game mode \"3\""));
    ASSERT_TRUE(host->switchGameMode("2"));
    EXPECT_EQ(home, 0) << "the home screen comes in a later frame";
    h.step();
    EXPECT_EQ(home, 1);
    Callbacks::User u = askUser();
    EXPECT_EQ(u.gameMode, "2");
    // The answer was given in mode "1" and still counts after the switch.
    EXPECT_EQ(u.answeredTotal, 1);
}

}  // namespace
