// MultiplayerScene: the game. Countdown, questions from the host, the
// rotating options and their timer bar, the players' answers, the winner and
// the end of a question's sound.
#include <algorithm>
#include <utility>

#include "core/bridge/Callbacks.h"
#include "core/multiplayer/MultiplayerScene.h"
#include "core/util/MyHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/DrawNode.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"

namespace {

// Key under which makeTimerBar schedules tick and tick unschedules itself, so both must use the
// same string.
constexpr const char* kTickerKey = "multiplayerBarTicker";

// Returns a reference into the icon, so the caller must copy the text if it is to outlive that
// question. A number outside 1 to 4 gives a reference to the static empty string, which exists for
// as long as the program runs.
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

// --- starting a game ---

void MultiplayerScene::startGame() {
    ++game_;  // what the previous game left armed does nothing from now on
    roundNumber = 0;
    answered = false;
    // Makes answerPlayer ignore presses during the countdown, since answered has just been cleared
    // and would let them through.
    paused = true;
    tickCount = 0;
    nextQuestionPending = false;
    scores = {};
    // Only labels that exist in this player layer are refreshed, so showScore is not called for
    // seats the layout lacks.
    for (int player = 1; player <= 4; ++player)
        if (playerLayer && playerLayer->childByName("scorePlayer" + std::to_string(player))) showScore(player);

    // The order matters: stopAll after playSound would silence the countdown as well.
    toolkit::SceneAudio::stopAll();
    toolkit::SceneAudio::playSound("countdown");
    setVisibleAt("initialMenu", false);
    setVisibleAt("popupCountdown", true);
    runEvent("onShowCountdown");

    runDelayed(kCountdownSeconds, [this] {
        paused = false;
        setVisibleAt("popupCountdown", false);
        runEvent("onHideCountdown");
        requestQuestion();
    });
}

// --- questions ---

void MultiplayerScene::requestQuestion() {
    if (!stillExists()) return;
    // True for the first question, because startGame clears answered, and when a sound ran out
    // with nobody answering. After an answer the event is skipped.
    if (!answered) runEvent("onChangeMusic");
    std::weak_ptr<MultiplayerScene*> weak = alive_;
    // Copied by value so that a reply can be matched to its game: one asked for in game 1 that
    // arrives after startGame has moved game_ to 2 is dropped.
    const uint64_t game = game_;
    Callbacks::getIconForMultiplayer(
        [weak, game](bridge::Icon icon) {
            auto scene = weak.lock();
            if (!scene || !(*scene)->stillExists() || (*scene)->game_ != game) return;
            (*scene)->iconForMultiplayerCallback(std::move(icon));
        },
        subscriberKey_);
}

void MultiplayerScene::iconForMultiplayerCallback(bridge::Icon icon) {
    currentIcon = std::move(icon);
    // The right option and the four offered texts all go through the same capitalize, because
    // answers are judged by comparing the strings exactly.
    currentIcon.rightOption = MyHelper::capitalize(currentIcon.rightOption);
    currentIcon.option1 = MyHelper::capitalize(currentIcon.option1);
    currentIcon.option2 = MyHelper::capitalize(currentIcon.option2);
    currentIcon.option3 = MyHelper::capitalize(currentIcon.option3);
    currentIcon.option4 = MyHelper::capitalize(currentIcon.option4);
    // An empty right option counts as not offered even when one of the options is empty too, which
    // agrees with answerPlayer, where an empty text is never right.
    const bool rightOptionOffered = !currentIcon.rightOption.empty() &&
                                    (currentIcon.rightOption == currentIcon.option1 ||
                                     currentIcon.rightOption == currentIcon.option2 ||
                                     currentIcon.rightOption == currentIcon.option3 ||
                                     currentIcon.rightOption == currentIcon.option4);
    if (!rightOptionOffered)
        engine::log("MultiplayerScene: icon %d: its right option \"%s\" is none of its four options; every answer "
                    "to it is wrong",
                    currentIcon.id, currentIcon.rightOption.c_str());

    answered = false;
    paused = false;
    isLyrics = currentIcon.subjectCode == "Q_LYRICS";
    // Disarms the wait that levelAudioFinished starts for a lyrics question; otherwise its late
    // step would ask for another question on top of this one.
    nextQuestionPending = false;
    // startGame leaves this at 0, so the first question is round 1 and the sixteenth is round 16,
    // the value compared with kDecidingRound.
    roundNumber += 1;
    // Nothing of this question is on screen yet, and nothing of the last one
    // stays: a press before the first option is judged against the empty
    // text the players see.
    shownOptionText_.clear();
    setLabelAt(this, "answerNormal", shownOptionText_);
    setLabelAt(this, "answerInverted", shownOptionText_);

    if (playerLayer) playerLayer->setVisible(true);
    setVisibleAt("iconTypeAudioHolder", true);
    setVisibleAt("iconTypeAudioHolder/playerPlaying", true);
    setLabelAt(this, "iconTypeAudioHolder/categoryNormal", currentIcon.description);
    setLabelAt(this, "iconTypeAudioHolder/categoryInverted", currentIcon.description);

    runDelayed(kFirstOptionDelay, [this] { showNextOption(); });
    Callbacks::playLevelAudio(currentIcon.id, currentIcon.questionType == "audioi18n");
}

// --- the rotating options ---

void MultiplayerScene::showNextOption() {
    if (!stillExists() || answered) return;
    // Wraps from 4 to 1 and carries on from one question to the next: if the last one ended on
    // option 2, this one opens with option 3.
    shownOption = shownOption < 4 ? shownOption + 1 : 1;
    shownOptionText_ = optionText(currentIcon, shownOption);
    setLabelAt(this, "answerNormal", shownOptionText_);
    setLabelAt(this, "answerInverted", shownOptionText_);
    makeTimerBar();
}

// Called for every option: replaces the old bar and restarts tickCount, while one ticker goes on
// serving all bars. The colour follows the round, so round 1 gives c = 1 (white) and round 11
// gives 1 - 10/20 = 0.5.
void MultiplayerScene::makeTimerBar() {
    if (timerBar) timerBar->removeFromParent();
    timerBar = nullptr;
    tickCount = 0;

    // White on the first question, redder on each, pure red from the 21st.
    const float c = std::clamp(1.f - static_cast<float>(roundNumber - 1) / 20.f, 0.f, 1.f);
    const engine::Color4F colour(1.f, c, c, 1.f);
    engine::Ptr<engine::DrawNode> bar = engine::DrawNode::create(2);
    bar->drawPolygon({{-87.f, -0.001f}, {-87.f, 0.001f}, {87.f, 0.001f}, {87.f, -0.001f}}, colour, 1, colour);
    bar->setPosition(240.f, toolkit::resolutionSuffix() == "-lowres" ? 155.5f : 160.f);
    bar->setAnchorPoint({70.f, 0.5f});
    bar->setScaleX(1.f);
    bar->setVisible(!paused);
    bar->setName("timerBar");
    addChild(bar);
    timerBar = bar.get();

    // The ticker outlives the single bar, so scheduling happens only when none is marked as
    // running.
    if (!barTicking) {
        barTicking = true;
        // A repeating timer keeps the 0.015 s pace whatever the frame length.
        schedule([this](float) { tick(); }, kTickSeconds, kTickerKey);
    }
}

void MultiplayerScene::tick() {
    if (!stillExists() || !isVisible() || !timerBar) {
        unschedule(kTickerKey);  // the ticker stops for good
        return;
    }
    // The scale is set before the count goes up, so a bar starts at full width (0/60) and its
    // sixtieth tick shows 1 - 59/60, about 0.017. Sixty ticks of 0.015 s give each option 0.9 s.
    timerBar->setScaleX(1.f - static_cast<float>(tickCount) / static_cast<float>(kTicksPerOption));
    tickCount += 1;
    // Equality makes this fire once per bar. After an answer showNextOption returns early and the
    // count simply runs past 60 until the next bar resets it.
    if (tickCount == kTicksPerOption) showNextOption();
}

// --- answers ---

void MultiplayerScene::answerPlayer(int player) {
    if (answered || paused || player < 1 || player > 4) return;
    // Set before anything else, so the first press takes the question and every later one is
    // turned away above.
    answered = true;
    // Hidden, not removed: tick unschedules itself when timerBar is null.
    if (timerBar) timerBar->setVisible(false);

    const bool right = !shownOptionText_.empty() && shownOptionText_ == currentIcon.rightOption;
    // Scores may go below zero; a first wrong answer leaves -1.
    scores[static_cast<size_t>(player - 1)] += right ? 1 : -1;
    showScore(player);

    // The lead is checked over all players, not just the one who pressed. In round 16 at 3:3, a
    // wrong answer by player 2 makes it 3:2 and player 1 wins. Returning here also means no
    // further question is armed.
    if (roundNumber >= kDecidingRound) {
        if (const int winner = leader()) {
            endGame(winner);
            return;
        }
    }
    if (right) {
        toolkit::SceneAudio::playSound("congrats");
        showAnswerPopup("popupRight", player);
        runEvent("onRight");
    } else {
        toolkit::SceneAudio::playSound("wrong");
        showAnswerPopup("popupWrong", player);
        runEvent("onWrong");
    }
}

// Each test is strict, so at most one can hold and a tie for first place gives 0: with three
// players, 4, 4, 1 returns 0 and 5, 4, 1 returns 1. Seats beyond numberOfPlayers_ are left out of
// the comparison.
int MultiplayerScene::leader() const {
    const int n = numberOfPlayers_;
    const auto& s = scores;
    if (s[0] > s[1] && (n < 3 || s[0] > s[2]) && (n < 4 || s[0] > s[3])) return 1;
    if (s[1] > s[0] && (n < 3 || s[1] > s[2]) && (n < 4 || s[1] > s[3])) return 2;
    if ((n == 3 || n == 4) && s[2] > s[0] && s[2] > s[1] && (n < 4 || s[2] > s[3])) return 3;
    if (n == 4 && s[3] > s[0] && s[3] > s[1] && s[3] > s[2]) return 4;
    return 0;
}

void MultiplayerScene::endGame(int winner) {
    runEvent("onPlayer" + std::to_string(winner) + "Won");
    pauseGame();
    toolkit::SceneAudio::playMusic("theme");
    // Comes after pauseGame, so the pause menu ends up hidden and the start menu takes its place.
    setVisibleAt("pauseMenu", false);
    setVisibleAt("initialMenu", true);
}

void MultiplayerScene::showAnswerPopup(const std::string& popupName, int player) {
    engine::Node* popup = childByName(popupName);
    engine::Node* graph = popup ? popup->childByName("graph") : nullptr;
    engine::Node* score = playerLayer ? playerLayer->childByName("scorePlayer" + std::to_string(player)) : nullptr;
    if (graph && score) {
        // The graph sits on the player's score, turned towards the player.
        const engine::Vec2 world = score->parent()->convertToWorldSpace(score->position());
        graph->setPosition(popup->convertToNodeSpace(world));
        // Player 2 sits opposite in games of two or three; with four players, 1 and 2 share the
        // near side and 3 and 4 the far one.
        const bool farSide = player >= 3 || (player == 2 && numberOfPlayers_ < 4);
        graph->setRotationSkewX(farSide ? 180.f : 0.f);
        graph->setRotationSkewY(farSide ? 180.f : 0.f);
    } else if (!graph) {
        engine::log("MultiplayerScene: %s has no \"%s/graph\"", kSceneFile, popupName.c_str());
    }
    // Outside the check above on purpose of flow: the game moves on to the next question even when
    // the popup or the score label is missing.
    runDelayed(kNextQuestionDelay, [this] { requestQuestion(); });
}

// --- the question's sound ---

void MultiplayerScene::levelAudioFinished() {
    if (!stillExists()) return;
    if (paused) {
        // Look again once the game may have been resumed; a new game drops it.
        runDelayed(kPausedSoundRetry, [this] { levelAudioFinished(); });
        return;
    }
    // After an answer the next question is already on its way (1.4 s).
    if (answered) return;
    if (!isLyrics) {
        if (timerBar) timerBar->setVisible(false);
        requestQuestion();
        return;
    }
    // Stays set until the next question arrives. If someone answers 2 s into the wait, the next
    // question is requested at 3.4 s, and its arrival clears the flag before the 5 s step looks at
    // it.
    nextQuestionPending = true;
    runDelayed(kLyricsWait, [this] {
        if (nextQuestionPending) requestQuestion();
    });
}
