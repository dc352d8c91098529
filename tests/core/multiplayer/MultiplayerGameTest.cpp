// The multiplayer rules on their own, without a screen: who leads, what a
// press counts, when a game is won, and the turn of the options.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/multiplayer/MultiplayerGame.h"

namespace {

using Press = MultiplayerGame::Press;

bridge::Icon question(const std::string& right = "let it be") {
    bridge::Icon icon;
    icon.id = 7;
    icon.option1 = "yellow SUBMARINE";
    icon.option2 = "let it be";
    icon.option3 = "help";
    icon.option4 = "HEY jude";
    icon.rightOption = right;
    return icon;
}

// A started game past its countdown, on a fresh question.
MultiplayerGame playing(int players) {
    MultiplayerGame game(players);
    game.start();
    game.setPaused(false);
    game.newQuestion(question());
    return game;
}

// Shows options until `text` is on screen.
void showOption(MultiplayerGame& game, const std::string& text) {
    for (int i = 0; i < 4 && game.shownOptionText() != text; ++i) game.nextOption();
    ASSERT_EQ(game.shownOptionText(), text);
}

// Gives each player the score in `scores` through right and wrong presses.
MultiplayerGame withScores(int players, const std::vector<int>& scores) {
    MultiplayerGame game = playing(players);
    for (size_t p = 0; p < scores.size(); ++p) {
        for (int n = 0; n < std::abs(scores[p]); ++n) {
            game.newQuestion(question());
            showOption(game, scores[p] > 0 ? "Let It Be" : "Help");
            game.press(static_cast<int>(p) + 1);
        }
    }
    return game;
}

TEST(MultiplayerGameTest, TheLeaderIsTheOnePlayerAheadOfEveryOtherSeatedPlayer) {
    struct Case {
        int players;
        std::vector<int> scores;
        int leader;
    };
    const Case cases[] = {
        {2, {0, 0}, 0},         {2, {1, 0}, 1},           {2, {0, 1}, 2},           {2, {-1, -2}, 1},
        {3, {2, 2, 1}, 0},      {3, {1, 2, 2}, 0},        {3, {0, 0, 1}, 3},        {3, {3, 1, 2}, 1},
        {4, {1, 1, 1, 2}, 4},   {4, {2, 1, 1, 2}, 0},     {4, {0, 3, 1, 2}, 2},     {4, {0, 0, 0, 0}, 0},
        // A fourth score does not count in a game of three.
        {3, {1, 0, 0, 5}, 1},
    };
    for (const Case& c : cases) {
        const MultiplayerGame game = withScores(c.players, c.scores);
        for (size_t p = 0; p < c.scores.size(); ++p) ASSERT_EQ(game.score(static_cast<int>(p) + 1), c.scores[p]);
        EXPECT_EQ(game.leader(), c.leader) << c.players << " players, scores " << ::testing::PrintToString(c.scores);
    }
}

TEST(MultiplayerGameTest, APressIsJudgedAgainstTheOptionOnScreenAndCountsOncePerQuestion) {
    MultiplayerGame game = playing(2);
    // Before the first option the text on screen is empty: wrong.
    EXPECT_EQ(game.press(1), Press::Wrong);
    EXPECT_EQ(game.score(1), -1);
    EXPECT_EQ(game.press(2), Press::Ignored);  // answered already
    EXPECT_FALSE(game.nextOption());           // the options stop once answered

    game.newQuestion(question());
    showOption(game, "Let It Be");
    game.setPaused(true);
    EXPECT_EQ(game.press(2), Press::Ignored);
    game.setPaused(false);
    EXPECT_EQ(game.press(0), Press::Ignored);
    EXPECT_EQ(game.press(5), Press::Ignored);
    EXPECT_EQ(game.press(2), Press::Right);
    EXPECT_EQ(game.score(2), 1);
    EXPECT_EQ(game.score(5), 0);
}

TEST(MultiplayerGameTest, AQuestionWhoseRightOptionIsNotOfferedIsWrongWhateverIsPressed) {
    MultiplayerGame game = playing(2);
    EXPECT_TRUE(game.newQuestion(question("LET IT BE")));  // capitalised like the options
    EXPECT_EQ(game.icon().rightOption, "Let It Be");
    EXPECT_FALSE(game.newQuestion(question("")));
    EXPECT_FALSE(game.newQuestion(question("penny lane")));
    for (int i = 0; i < 4; ++i) {
        game.newQuestion(question("penny lane"));
        for (int n = 0; n <= i; ++n) game.nextOption();
        EXPECT_EQ(game.press(1), Press::Wrong) << game.shownOptionText();
    }
}

TEST(MultiplayerGameTest, FromTheDecidingRoundALoneLeaderAfterAnAnswerWins) {
    MultiplayerGame game = playing(3);
    // Player 1 one ahead from the first question; nobody wins before the deciding round.
    showOption(game, "Let It Be");
    EXPECT_EQ(game.press(1), Press::Right);
    while (game.round() < MultiplayerGame::kDecidingRound - 1) {
        game.newQuestion(question());
        game.nextOption();
        EXPECT_NE(game.press(2), Press::Won) << "round " << game.round();
    }
    // A tie at the deciding round plays on.
    game = withScores(3, {1, 1});
    while (game.round() < MultiplayerGame::kDecidingRound) game.newQuestion(question());
    showOption(game, "Help");
    EXPECT_EQ(game.press(3), Press::Wrong);  // 1, 1, -1: shared lead
    game.newQuestion(question());
    showOption(game, "Let It Be");
    EXPECT_EQ(game.press(2), Press::Won);
    EXPECT_EQ(game.leader(), 2);
    // A new game starts from nothing, paused for its countdown.
    game.start();
    EXPECT_EQ(game.round(), 0);
    EXPECT_EQ(game.score(2), 0);
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(game.press(1), Press::Ignored);
}

TEST(MultiplayerGameTest, OptionsTakeTurnsAcrossQuestionsEachForItsTicks) {
    MultiplayerGame game = playing(2);
    EXPECT_EQ(game.shownOption(), 0);
    EXPECT_EQ(game.shownOptionText(), "");
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(game.nextOption());
        shown.push_back(game.shownOptionText());
    }
    const std::vector<std::string> inTurn{"Yellow Submarine", "Let It Be", "Help", "Hey Jude", "Yellow Submarine"};
    EXPECT_EQ(shown, inTurn);
    // The next question clears the text and goes on from the option after the last one.
    game.newQuestion(question());
    EXPECT_EQ(game.shownOptionText(), "");
    game.nextOption();
    EXPECT_EQ(game.shownOption(), 2);

    EXPECT_EQ(game.timeLeft(), 1.f);
    for (int t = 1; t < MultiplayerGame::kTicksPerOption; ++t) ASSERT_FALSE(game.tick()) << t;
    EXPECT_NEAR(game.timeLeft(), 1.f / MultiplayerGame::kTicksPerOption, 1e-6);
    EXPECT_TRUE(game.tick());
    game.nextOption();
    EXPECT_EQ(game.ticks(), 0);
}

TEST(MultiplayerGameTest, TheBarShadeFallsFromWhiteToRedOverTwentyQuestions) {
    MultiplayerGame game = playing(2);
    const std::array<std::pair<int, float>, 4> cases{{{1, 1.f}, {11, 0.5f}, {21, 0.f}, {30, 0.f}}};
    for (auto [round, shade] : cases) {
        while (game.round() < round) game.newQuestion(question());
        EXPECT_FLOAT_EQ(game.barShade(), shade) << "round " << round;
    }
}

TEST(MultiplayerGameTest, TheFarSideIsAcrossThePhone) {
    const std::vector<std::vector<bool>> farSide = {
        {false, true},                // two players face each other
        {false, true, true},          // the second and third across from the first
        {false, false, true, true},   // two on each side
    };
    for (int players = 2; players <= 4; ++players) {
        const MultiplayerGame game(players);
        for (int p = 1; p <= players; ++p)
            EXPECT_EQ(game.isFarSide(p), farSide[static_cast<size_t>(players - 2)][static_cast<size_t>(p - 1)])
                << players << " players, player " << p;
    }
}

}  // namespace
