// The multiplayer scene's answers and what follows them: scores, popups, the
// winner from the sixteenth question on, pause, the end of a question's
// sound, leaving, and late host replies to a scene that has gone.
#include "tests/core/multiplayer/MultiplayerFixture.h"

namespace {

// Plays whole multiplayer rounds through the fixture and checks scores, events, popups, sounds and
// the calls made to the host. A test opens the scene for a number of players, runs the countdown,
// waits until the wanted option is on screen and presses a player's button. The next question is
// then requested after the answer popup, or when the question's sound ends. Host calls and events
// pile up during a test, so several tests clear them or note a count before the step they examine.
// Replies to the scene are immediate unless a test holds them back, and any change to the question
// must be set before it is requested.
TEST_F(MultiplayerTest, APressOnTheRightOptionScoresAndTheNextQuestionComesAfterOnePointFourSeconds) {
    open(2);
    startGame();
    ASSERT_TRUE(waitForOption(kRight));
    // Forgets the sounds and events of the start, so the checks below can be met only by this
    // press.
    h->audio().clear();
    h->clearEvents();
    const int requests = host.count("getIconForMultiplayer");

    ASSERT_TRUE(press(1));
    EXPECT_TRUE(scene()->game().isAnswered());
    EXPECT_EQ(scene()->game().score(1), 1);
    EXPECT_EQ(labelText("multiplayerLayer2/scorePlayer1"), "1");
    EXPECT_TRUE(playedEffect("congrats"));
    EXPECT_TRUE(h->ranEvent("onRight"));
    EXPECT_TRUE(visible("popupRight"));
    EXPECT_FALSE(scene()->getTimerBar()->isVisible());

    // Brackets the delay: nothing at 1.38 seconds, the request at 1.38 + 0.02 = 1.40.
    h->advance(1.38);
    EXPECT_EQ(host.count("getIconForMultiplayer"), requests);
    h->advance(0.02);
    EXPECT_EQ(host.count("getIconForMultiplayer"), requests + 1);
    EXPECT_FALSE(h->ranEvent("onChangeMusic"));  // an answer was pending
    EXPECT_EQ(scene()->game().round(), 2);
    EXPECT_FALSE(scene()->game().isAnswered());
}

TEST_F(MultiplayerTest, APressOnAWrongOptionCostsAPoint) {
    open(2);
    startGame();
    ASSERT_TRUE(waitForOption(kWrong));
    ASSERT_TRUE(press(2));
    // Scores may go below zero: the first wrong press takes 0 to -1.
    EXPECT_EQ(scene()->game().score(2), -1);
    EXPECT_EQ(labelText("multiplayerLayer2/scorePlayer2"), "-1");
    EXPECT_TRUE(playedEffect("wrong"));
    EXPECT_TRUE(h->ranEvent("onWrong"));
    EXPECT_TRUE(visible("popupWrong"));
}

TEST_F(MultiplayerTest, ASecondPressWhileTheFirstAnswerShowsIsIgnored) {
    open(2);
    startGame();
    ASSERT_TRUE(waitForOption(kRight));
    ASSERT_TRUE(press(1));
    // The tap still reaches the button; it is the game that drops it, because the round is already
    // answered.
    ASSERT_TRUE(press(2));
    EXPECT_EQ(scene()->game().score(1), 1);
    EXPECT_EQ(scene()->game().score(2), 0);
    EXPECT_EQ(labelText("multiplayerLayer2/scorePlayer2"), "0");
}

TEST_F(MultiplayerTest, PressesDuringTheCountdownAndBeforeTheFirstOptionCount) {
    open(2);
    ASSERT_TRUE(h->tap("initialMenu/menu/btnStart"));
    h->advance(1);
    // Called directly, as a tap at this moment would meet the popup and not the button.
    scene()->answerPlayer(1);  // the buttons sit under the countdown popup
    EXPECT_FALSE(scene()->game().isAnswered());
    EXPECT_EQ(scene()->game().score(1), 0);

    // 1 + 2.5 = 3.5 seconds after the start, the countdown is over and the first question is in.
    h->advance(2.5);
    ASSERT_EQ(scene()->game().round(), 1);
    ASSERT_TRUE(press(2));  // nothing on screen yet: a wrong answer
    EXPECT_EQ(scene()->game().score(2), -1);
}

TEST_F(MultiplayerTest, AnAnswerIsJudgedAgainstTheOptionOnScreenNotANewQuestionsOption) {
    open(2);
    startGame();
    ASSERT_TRUE(waitForOption(kWrong));  // option 3
    // Brings in another question without an answer. The place in the rotation is kept over a
    // change of question, which is why option 3 is still the current one further down.
    soundEnds();
    // The new question's option 3 would be right; nothing of it is on screen yet.
    bridge::Icon next = soundIcon(8);
    next.rightOption = "help";
    host.setMultiplayerIcon(next);
    soundEnds();
    ASSERT_EQ(scene()->game().shownOption(), 3);
    // What is judged is what the screen shows: the old question's option ("Help",
    // the new question's right answer) is gone.
    EXPECT_EQ(labelText("answerNormal"), "");
    EXPECT_EQ(labelText("answerInverted"), "");
    // Option 3 of the new question matches its right answer, so judging by the option's number
    // would give +1. Judging by the empty text on screen gives -1.
    ASSERT_TRUE(press(1));
    EXPECT_EQ(scene()->game().score(1), -1);
}

struct PopupCase {
    int players;
    int player;
    float rotation;
};

// Runs the test below once for each seat listed in the suite.
class MultiplayerPopupTest : public MultiplayerTest, public ::testing::WithParamInterface<PopupCase> {};

// The graph must share the score label's position exactly. Equal skew on both axes is a plain
// rotation, so 180 turns the popup upside down for a player sitting opposite.
TEST_P(MultiplayerPopupTest, ThePopupsGraphSitsOnTheScoreTurnedTowardsThePlayer) {
    const PopupCase& c = GetParam();
    open(c.players);
    startGame();
    ASSERT_TRUE(waitForOption(kRight));
    ASSERT_TRUE(press(c.player));
    engine::Node* graph = scene()->childByPath("popupRight/graph");
    engine::Node* score = scene()->childByPath("multiplayerLayer" + std::to_string(c.players) + "/scorePlayer" +
                                               std::to_string(c.player));
    ASSERT_TRUE(graph && score);
    EXPECT_EQ(graph->position().x, score->position().x);
    EXPECT_EQ(graph->position().y, score->position().y);
    EXPECT_EQ(graph->rotationSkewX(), c.rotation);
    EXPECT_EQ(graph->rotationSkewY(), c.rotation);
}

// The turn depends on the number of players too: player 2 is turned with two or three players but
// upright with four.
INSTANTIATE_TEST_SUITE_P(Seats, MultiplayerPopupTest,
                         ::testing::Values(PopupCase{2, 1, 0}, PopupCase{2, 2, 180}, PopupCase{3, 1, 0},
                                           PopupCase{3, 2, 180}, PopupCase{3, 3, 180}, PopupCase{4, 1, 0},
                                           PopupCase{4, 2, 0}, PopupCase{4, 3, 180}, PopupCase{4, 4, 180}));

TEST_F(MultiplayerTest, FiveToThreeAfterTheSixteenthQuestionEndsTheGameForPlayerOne) {
    open(2);
    startGame();
    for (int i = 0; i < 5; ++i) answerRound(1, true);  // rounds 1-5: 5 - 0
    for (int i = 0; i < 3; ++i) answerRound(2, true);  // rounds 6-8: 5 - 3
    for (int i = 0; i < 3; ++i) {                      // rounds 9-14 leave it at 5 - 3
        answerRound(1, true);
        answerRound(1, false);
    }
    // A lead of three in round 15 does not end the game, which shows that the round is tested as
    // well as the score.
    answerRound(1, true);  // round 15: 6 - 3, too early to win
    EXPECT_FALSE(h->ranEvent("onPlayer1Won"));
    ASSERT_EQ(scene()->game().round(), 16);

    h->audio().clear();
    ASSERT_TRUE(waitForOption(kWrong));
    // A wrong press can end the game in favour of the one who made it: player 1 drops from 6 to 5
    // and still leads 3.
    ASSERT_TRUE(press(1));  // 5 - 3
    EXPECT_TRUE(h->ranEvent("onPlayer1Won"));
    EXPECT_FALSE(h->ranEvent("onPlayer2Won"));
    EXPECT_NE(h->audio().musicPath().find("theme.ogg"), std::string::npos);
    // The win takes the place of the usual wrong answer effect, and the theme music plays instead.
    EXPECT_FALSE(playedEffect("wrong"));
    EXPECT_TRUE(visible("initialMenu"));
    EXPECT_FALSE(visible("pauseMenu"));
    EXPECT_TRUE(scene()->game().isPaused());
    EXPECT_EQ(host.count("pauseLevelAudio"), 1);

    EXPECT_FALSE(h->logged("MultiplayerScene:")) << "the scene file lacks a node the game uses";

    // The game is over: no further question comes.
    const int requests = host.count("getIconForMultiplayer");
    // Longer than the popup's delay and the lyrics wait, so a request left over from either would
    // show up.
    h->advance(5);
    EXPECT_EQ(host.count("getIconForMultiplayer"), requests);
}

TEST_F(MultiplayerTest, ATieAtTheSixteenthQuestionGoesOnUntilOnePlayerLeads) {
    open(2);
    // One start and fourteen sound endings reach round 15 with no answer given, so the score is
    // still 0 - 0.
    for (int round = 1; round < 16; ++round) {
        if (round == 1) startGame();
        else soundEnds();
    }
    ASSERT_EQ(scene()->game().round(), 15);
    answerRound(1, true);  // round 15: 1 - 0
    ASSERT_EQ(scene()->game().round(), 16);
    answerRound(2, true);  // round 16: 1 - 1, no winner
    EXPECT_FALSE(h->ranEvent("onPlayer1Won"));
    EXPECT_FALSE(h->ranEvent("onPlayer2Won"));
    EXPECT_TRUE(h->ranEvent("onRight"));
    EXPECT_EQ(scene()->game().round(), 17);

    ASSERT_TRUE(waitForOption(kWrong));
    // The player who did not press wins here: player 1 falls from 1 to 0 and leaves player 2 ahead
    // with 1.
    ASSERT_TRUE(press(1));  // 0 - 1
    EXPECT_TRUE(h->ranEvent("onPlayer2Won"));
}

TEST_F(MultiplayerTest, PlayerFourCannotWinAThreePlayerGame) {
    open(3);
    startGame();
    // Thirteen sound endings after the first question lead to round 14 with all scores at 0.
    for (int round = 1; round < 14; ++round) soundEnds();
    answerRound(1, false);  // round 14: -1  0  0
    answerRound(2, false);  // round 15: -1 -1  0
    answerRound(3, false);  // round 16: -1 -1 -1
    ASSERT_EQ(scene()->game().round(), 17);
    ASSERT_TRUE(waitForOption(kWrong));
    // Players 1 and 2 share the lead at -1, so nobody wins. Were the unused fourth score of 0
    // compared as well, it would beat them both.
    ASSERT_TRUE(press(3));  // -1 -1 -2: player 4 (0) plays no part
    EXPECT_FALSE(h->ranEvent("onPlayer1Won"));
    EXPECT_FALSE(h->ranEvent("onPlayer2Won"));
    EXPECT_FALSE(h->ranEvent("onPlayer3Won"));
    EXPECT_FALSE(h->ranEvent("onPlayer4Won"));
    EXPECT_TRUE(h->ranEvent("onWrong"));
}

TEST_F(MultiplayerTest, ANewGameAfterAWinStartsFromNothing) {
    open(2);
    startGame();
    for (int round = 1; round < 16; ++round) soundEnds();
    // Fifteen sound endings have led to round 16, where a single right answer makes it 0 - 1 and
    // decides the game.
    answerRound(2, true);
    ASSERT_TRUE(h->ranEvent("onPlayer2Won"));

    h->clearEvents();
    // The win has brought the initial menu back, so the same start button and countdown work again
    // in the same scene.
    startGame();
    EXPECT_EQ(scene()->game().round(), 1);
    EXPECT_EQ(scene()->game().score(2), 0);
    EXPECT_EQ(labelText("multiplayerLayer2/scorePlayer2"), "0");
    EXPECT_FALSE(scene()->game().isPaused());
}

TEST_F(MultiplayerTest, PauseStopsAnswersButNotTheRotation) {
    open(2);
    startGame();
    h->advance(1);
    ASSERT_TRUE(h->tap("menuPause/btnPause"));
    EXPECT_TRUE(scene()->game().isPaused());
    EXPECT_TRUE(h->ranEvent("onPause"));
    EXPECT_TRUE(visible("pauseMenu"));
    EXPECT_FALSE(visible("iconTypeAudioHolder"));
    EXPECT_FALSE(scene()->getTimerBar()->isVisible());
    EXPECT_EQ(host.count("pauseLevelAudio"), 1);

    // Goes past the buttons, to show that the game itself refuses answers while paused.
    scene()->answerPlayer(1);
    EXPECT_FALSE(scene()->game().isAnswered());
    // The option moves on to the second one during the pause, so the rotation's clock is not held.
    h->advance(0.9);
    EXPECT_EQ(scene()->game().shownOption(), 2);
    EXPECT_FALSE(scene()->getTimerBar()->isVisible());  // new bars are made hidden

    ASSERT_TRUE(h->tap("pauseMenu/menu/btnResume"));
    EXPECT_FALSE(scene()->game().isPaused());
    EXPECT_TRUE(h->ranEvent("onResume"));
    EXPECT_FALSE(visible("pauseMenu"));
    EXPECT_TRUE(visible("iconTypeAudioHolder"));
    EXPECT_TRUE(scene()->getTimerBar()->isVisible());
    EXPECT_EQ(host.count("resumeLevelAudio"), 1);

    // A second resume must not reach the host: the count stays at 1.
    scene()->resumeGame();  // not paused: nothing
    EXPECT_EQ(host.count("resumeLevelAudio"), 1);
}

TEST_F(MultiplayerTest, ASoundEndingAsksForTheNextQuestionAtOnce) {
    open(2);
    startGame();
    h->advance(1);
    h->clearEvents();
    soundEnds();
    // One request came from the start and one from the sound's end, with no time advanced in
    // between.
    EXPECT_EQ(host.count("getIconForMultiplayer"), 2);
    EXPECT_TRUE(h->ranEvent("onChangeMusic"));
    EXPECT_EQ(scene()->game().round(), 2);
}

TEST_F(MultiplayerTest, ASoundEndingAfterAnAnswerLeavesTheNextQuestionToThePopup) {
    open(2);
    startGame();
    ASSERT_TRUE(waitForOption(kRight));
    ASSERT_TRUE(press(1));
    // With an answer showing, the end of the sound makes no request of its own. Otherwise the
    // popup's request would come on top and a question would be skipped.
    soundEnds();
    EXPECT_EQ(host.count("getIconForMultiplayer"), 1);
    h->advance(MultiplayerGame::kNextQuestionDelay);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 2);
    EXPECT_EQ(scene()->game().round(), 2);
}

TEST_F(MultiplayerTest, ALyricsQuestionWaitsFiveSecondsAfterItsSound) {
    // Set before the start, because the host replies at once when the countdown asks for the first
    // question.
    host.setMultiplayerIcon(soundIcon(9, "Q_LYRICS"));
    open(2);
    startGame();
    ASSERT_TRUE(scene()->game().isLyrics());
    soundEnds();
    EXPECT_TRUE(scene()->isNextQuestionPending());
    // 4.98 + 0.02 makes the full five seconds; the request must not come before the second step.
    h->advance(4.98);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 1);
    h->advance(0.02);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 2);
    EXPECT_FALSE(scene()->isNextQuestionPending());
}

TEST_F(MultiplayerTest, AnAnswerDuringTheLyricsWaitBringsTheNextQuestionAndTheWaitThenDoesNothing) {
    host.setMultiplayerIcon(soundIcon(9, "Q_LYRICS"));
    open(2);
    startGame();
    soundEnds();
    ASSERT_TRUE(waitForOption(kRight));  // within the five seconds
    ASSERT_TRUE(press(1));
    h->advance(MultiplayerGame::kNextQuestionDelay);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 2);
    // The five seconds run out in this stretch. The count stays at 2, so the old wait does not
    // skip the question that the answer brought.
    h->advance(5);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 2);
}

TEST_F(MultiplayerTest, ASoundEndingWhilePausedIsHandledOnceTheGameGoesOn) {
    open(2);
    startGame();
    ASSERT_TRUE(h->tap("menuPause/btnPause"));
    soundEnds();
    h->advance(3);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 1);
    ASSERT_TRUE(h->tap("pauseMenu/menu/btnResume"));
    // The ending is kept during the pause and tried again at intervals, so after resuming it can
    // take up to one retry interval to be handled.
    h->advance(MultiplayerGame::kPausedSoundRetry);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 2);
}

TEST_F(MultiplayerTest, BackAndTheBackKeyPopTheScene) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "cb_back");
        open(2);
        // The second pass uses the same host, so without this the stopLevelAudio count would
        // include the first pass.
        host.clearCalls();
        if (key)
            h->back();
        else
            ASSERT_TRUE(h->tap("initialMenu/menu/btnBack"));
        h->step();
        EXPECT_EQ(h->runningSceneName(), "root");
        // The static pointer has to be cleared on leaving, since host callbacks arrive through
        // static functions that may run after the scene is gone.
        EXPECT_EQ(MultiplayerScene::_refInstance, nullptr);
        EXPECT_EQ(host.count("stopLevelAudio"), 1);
    }
}

TEST_F(MultiplayerTest, LateRepliesAndEventsForAGoneSceneDoNothing) {
    // Holds the reply back, so that the scene can be left while its question is still on the way.
    host.setAnswerImmediately(false);
    open(2);
    startGame();
    ASSERT_EQ(host.count("getIconForMultiplayer"), 1);
    ASSERT_EQ(host.pendingReplies(), 1u);
    h->back();
    h->step();
    ASSERT_EQ(h->runningSceneName(), "root");

    // Tries the ways in one after another: the held reply, a question handed straight to the
    // callback, and the end of a sound. The time after that would let any delayed request fire.
    host.releaseAll();
    Callbacks::callback_getIconForMultiplayer(soundIcon(40));
    soundEnds();
    h->advance(10);
    EXPECT_EQ(host.count("playLevelAudio"), 0);
    EXPECT_EQ(host.count("getIconForMultiplayer"), 1);
}

TEST_F(MultiplayerTest, AQuestionThatArrivesLateIsPlayed) {
    host.setAnswerImmediately(false);
    host.setMultiplayerIcon(soundIcon(41));
    open(2);
    startGame();
    // A round begins when its question arrives, not when it is requested, so the count is still 0
    // after the countdown.
    EXPECT_EQ(scene()->game().round(), 0);
    host.releaseAll();
    EXPECT_EQ(scene()->game().round(), 1);
    EXPECT_EQ(host.last("playLevelAudio")->text(), "playLevelAudio(41,false)");
}

TEST_F(MultiplayerTest, AQuestionWithoutItsRightOptionAmongTheOptionsIsLogged) {
    bridge::Icon icon = soundIcon(50);
    icon.rightOption = "";
    host.setMultiplayerIcon(icon);
    open(2);
    startGame();
    // The log gives the question's id, and the round still goes on and takes answers.
    EXPECT_TRUE(h->logged("icon 50: its right option"));
    ASSERT_TRUE(press(1));  // before any option: empty text, never right
    EXPECT_EQ(scene()->game().score(1), -1);
}

}  // namespace
