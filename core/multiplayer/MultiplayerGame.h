#pragma once
// The rules of the same-device quiz for two to four players, apart from the
// screen that shows it (MultiplayerScene): the players and their scores, the
// four options taking turns, each for kTicksPerOption ticks, a press judged
// against the option on screen (+1 right, -1 wrong), the pause that stops
// answers, and the winner: from question kDecidingRound on, an answer that
// leaves one player leading alone ends the game. No engine, no timers: the
// screen tells the game what happened and shows what the game answers.
#include <array>
#include <string>

#include "core/bridge/Icon.h"

class MultiplayerGame {
public:
    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = 4;
    // The pace, in seconds: the countdown before the first question, the wait
    // before a question's first option, one tick of an option's timer bar,
    // the answer popup before the next question, the wait after the sound of
    // a lyrics question, and the retry of a sound that ended during a pause.
    static constexpr float kCountdownSeconds = 3.5f;
    static constexpr float kFirstOptionDelay = 1.f;
    static constexpr float kTickSeconds = 0.015f;
    static constexpr float kNextQuestionDelay = 1.4f;
    static constexpr float kLyricsWait = 5.f;
    static constexpr float kPausedSoundRetry = 1.f;
    // Ticks an option stays on screen.
    static constexpr int kTicksPerOption = 60;
    // From this question on, a lone leader after an answer wins.
    static constexpr int kDecidingRound = 16;
    // The question from which the timer bar is pure red.
    static constexpr int kRedRound = 21;

    // What a press did.
    enum class Press {
        Ignored,  // answered already, paused, or no such player
        Right,
        Wrong,
        Won,  // counted, and it leaves a winner (leader())
    };

    // A game for `players` (2 to 4; for another number, leader() looks at the
    // nearest of 2 and 4 seats).
    explicit MultiplayerGame(int players = kMinPlayers) : players_(players) {}

    int players() const { return players_; }

    // A new game: every score 0, no question yet, paused until the countdown ends.
    void start();
    // A question from the host: its texts capitalised, the next round, no
    // option on screen yet (a press now is judged against the empty text)
    // and not answered. False when its right option is none of its four
    // options, so that every answer to it is wrong.
    bool newQuestion(bridge::Icon icon);
    // The next of the four options in turn (after the fourth the first), its
    // timer from the start; false (nothing changes) once the question is answered.
    bool nextOption();
    // One tick of the option's timer; true when the option's time is up.
    bool tick();
    // Player 1 to 4 presses their button.
    Press press(int player);

    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    bool isAnswered() const { return answered_; }

    const bridge::Icon& icon() const { return icon_; }
    bool isLyrics() const { return icon_.subjectCode == "Q_LYRICS"; }
    int round() const { return round_; }
    // The option on screen, 1 to 4 (0 before the first), and its text ("" before
    // the question's first option).
    int shownOption() const { return shownOption_; }
    const std::string& shownOptionText() const { return shownOptionText_; }
    int ticks() const { return ticks_; }
    // How much of the option's time is left, 1 (all) to 0.
    float timeLeft() const;
    // The green and blue of the timer bar: 1 (white) on the first question,
    // redder on each, 0 (red) from kRedRound on.
    float barShade() const;

    // Score of player 1 to 4 (0 for another number).
    int score(int player) const;
    // The player (1 to players()) who leads alone, or 0 when the lead is shared.
    int leader() const;
    // Whether the player sits across the phone, facing the others (their
    // texts and popups turned upside down).
    bool isFarSide(int player) const;

private:
    int players_;
    bridge::Icon icon_;
    std::array<int, kMaxPlayers> scores_{};
    int round_ = 0;
    int shownOption_ = 0;
    std::string shownOptionText_;
    int ticks_ = 0;
    bool answered_ = false;
    bool paused_ = false;
};
