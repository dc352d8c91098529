/*
 * Holds the state of one quiz game: the question, the option in turn with its tick count, the
 * scores, and two flags that block answers. After start(), newQuestion() lifts the pause,
 * nextOption() puts up a text and restarts the count, tick() reports when it runs out, and press()
 * judges. Once a question is answered, further presses and options are refused until newQuestion()
 * or start().
 */
#include "core/multiplayer/MultiplayerGame.h"

#include <algorithm>
#include <utility>

#include "core/util/MyHelper.h"

namespace {

const std::string& optionText(const bridge::Icon& icon, int option) {
    static const std::string none;
    switch (option) {
        case 1: return icon.option1;
        case 2: return icon.option2;
        case 3: return icon.option3;
        case 4: return icon.option4;
        default: return none;
    }
}

}  // namespace

void MultiplayerGame::start() {
    // The option in turn goes on from where the last game left it.
    scores_ = {};
    round_ = 0;
    ticks_ = 0;
    answered_ = false;
    paused_ = true;
}

bool MultiplayerGame::newQuestion(bridge::Icon icon) {
    // All five texts are capitalised alike because press() compares them exactly.
    icon_ = std::move(icon);
    for (std::string* text : {&icon_.rightOption, &icon_.option1, &icon_.option2, &icon_.option3, &icon_.option4})
        *text = MyHelper::capitalize(std::move(*text));
    answered_ = false;
    paused_ = false;
    round_ += 1;
    shownOptionText_.clear();
    const std::string& right = icon_.rightOption;
    return !right.empty() && (right == icon_.option1 || right == icon_.option2 || right == icon_.option3 ||
                              right == icon_.option4);
}

bool MultiplayerGame::nextOption() {
    if (answered_) return false;
    shownOption_ = shownOption_ < 4 ? shownOption_ + 1 : 1;
    shownOptionText_ = optionText(icon_, shownOption_);
    ticks_ = 0;
    return true;
}

// Equality makes this true once per count: after an answer nextOption() no longer resets it, so it
// runs past 60 and reports no more.
bool MultiplayerGame::tick() { return ++ticks_ == kTicksPerOption; }

MultiplayerGame::Press MultiplayerGame::press(int player) {
    if (answered_ || paused_ || player < 1 || player > kMaxPlayers) return Press::Ignored;
    answered_ = true;
    const bool right = !shownOptionText_.empty() && shownOptionText_ == icon_.rightOption;
    scores_[static_cast<size_t>(player - 1)] += right ? 1 : -1;
    // The lead is checked after the score changes, so a wrong press can end the game too: in
    // question 16 at 5 to 5, player 1's mistake makes it 4 to 5 and player 2 wins.
    if (round_ >= kDecidingRound && leader() != 0) return Press::Won;
    return right ? Press::Right : Press::Wrong;
}

float MultiplayerGame::timeLeft() const {
    return 1.f - static_cast<float>(ticks_) / static_cast<float>(kTicksPerOption);
}

float MultiplayerGame::barShade() const {
    // Question 1 gives 1, question 11 gives 1 - 10/20 = 0.5 and question 21 gives 0; the clamp
    // keeps later ones at 0.
    return std::clamp(1.f - static_cast<float>(round_ - 1) / static_cast<float>(kRedRound - 1), 0.f, 1.f);
}

int MultiplayerGame::score(int player) const {
    return player >= 1 && player <= kMaxPlayers ? scores_[static_cast<size_t>(player - 1)] : 0;
}

int MultiplayerGame::leader() const {
    const int seated = std::clamp(players_, kMinPlayers, kMaxPlayers);
    for (int player = 1; player <= seated; ++player) {
        bool alone = true;
        for (int other = 1; other <= seated && alone; ++other)
            alone = other == player || score(player) > score(other);
        if (alone) return player;
    }
    return 0;
}

bool MultiplayerGame::isFarSide(int player) const {
    // Two players face each other; with three, the second and third sit
    // across from the first; with four, the third and fourth.
    return player >= 3 || (player == 2 && players_ < 4);
}
