#pragma once
// The same-device quiz for two to four players seated around the phone. The
// host supplies sound questions (getIconForMultiplayer); while the sound
// plays, the four option texts take turns on screen, each for 60 ticks of a
// shrinking timer bar (a tick every 0.015 s). A player who believes the
// option on screen is the right one presses their own button: +1 when right,
// -1 when wrong. From the sixteenth question on, the game ends as soon as an
// answer leaves one player leading alone. Texts appear twice, upright and
// upside down, for the players on the far side.
//
// The home scene pushes the scene with the number of players; "cb_back" and
// the back key pop it. Steps that run later (delays, the bar's ticker, host
// replies, the level-audio event) check that the scene still exists and
// belong to one game: starting a new game drops what the previous one left
// armed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/SceneElement.h"

#include "core/bridge/Icon.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

namespace engine {
class DrawNode;
class Node;
}  // namespace engine

class MultiplayerScene : public engine::Scene, public toolkit::SceneNode {
public:
    // Number of players of the scene being created (2, 3 or 4).
    static int _numberOfPlayers;
    // The live scene (not owned): set by createScene, cleared when that scene is destroyed.
    static MultiplayerScene* _refInstance;

    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "MultiplayerScreen.xml";
    static constexpr const char* kNodeName = "MultiplayerScene";
    // Timing of the game, in seconds.
    static constexpr float kCountdownSeconds = 3.5f;
    static constexpr float kFirstOptionDelay = 1.f;
    static constexpr float kTickSeconds = 0.015f;
    static constexpr int kTicksPerOption = 60;
    static constexpr float kNextQuestionDelay = 1.4f;
    static constexpr float kLyricsWait = 5.f;
    static constexpr float kPausedSoundRetry = 1.f;
    // From this question on, a lone leader after an answer wins.
    static constexpr int kDecidingRound = 16;

    // Sets _numberOfPlayers, creates the scene and makes it _refInstance; null
    // (logged) when the scene cannot be built.
    static engine::Ptr<MultiplayerScene> createScene(int numberOfPlayers);
    static engine::Ptr<MultiplayerScene> create();

    MultiplayerScene();
    ~MultiplayerScene() override;

    bool init() override;
    Callback callbackFor(const std::string& description) override;
    bool onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) override;
    void onKeyReleased(int keyCode);

    // --- the game ---
    // "cb_start": scores to 0, countdown, then the first question.
    void startGame();
    // Asks the host for the next question.
    void requestQuestion();
    // The host's question.
    void iconForMultiplayerCallback(bridge::Icon icon);
    // The next of the four options on screen, with a fresh timer bar.
    void showNextOption();
    // "answerPlayer" + player.
    void answerPlayer(int player);
    // The player (1 to 4) who leads alone, or 0 when the lead is shared.
    int leader() const;
    // The question's sound has finished (level-audio event).
    void levelAudioFinished();
    // "cb_pauseMusic" and "cb_resumeMusic".
    void pauseGame();
    void resumeGame();

    // --- state, read by tests and tools ---
    int numberOfPlayers() const { return numberOfPlayers_; }
    engine::Node* getPlayerLayer() const { return playerLayer; }
    const bridge::Icon& getCurrentIcon() const { return currentIcon; }
    int getShownOption() const { return shownOption; }
    // The option text on screen for the current question ("" before its first option).
    const std::string& getShownOptionText() const { return shownOptionText_; }
    bool isAnswered() const { return answered; }
    bool isPaused() const { return paused; }
    bool isNextQuestionPending() const { return nextQuestionPending; }
    bool isBarTicking() const { return barTicking; }
    int getRoundNumber() const { return roundNumber; }
    // Score of player 1 to 4 (0 for another number).
    int getScore(int player) const;
    int getTickCount() const { return tickCount; }
    bool isLyricsQuestion() const { return isLyrics; }
    engine::DrawNode* getTimerBar() const { return timerBar; }
    bool isLeaving() const { return leaving; }

private:
    // A later step that runs only while this scene exists, is not leaving and
    // still plays the game it was armed in.
    std::function<void()> guardedStep(std::function<void()> fn);
    void runDelayed(float seconds, std::function<void()> fn);
    bool stillExists() const;

    void makeTimerBar();
    void tick();
    void showAnswerPopup(const std::string& popupName, int player);
    void endGame(int winner);
    void leave();

    // Shows or hides the node at a path below the scene; a missing node is logged.
    void setVisibleAt(const std::string& path, bool visible);
    void setLabelAt(engine::Node* from, const std::string& path, const std::string& text);
    void showScore(int player);

    engine::Node* playerLayer = nullptr;  // owned by the node tree
    bridge::Icon currentIcon;
    int shownOption = 0;
    bool answered = false;
    bool paused = false;
    bool nextQuestionPending = false;
    bool barTicking = false;
    int roundNumber = 0;
    std::array<int, 4> scores{};
    int tickCount = 0;
    bool isLyrics = false;
    engine::DrawNode* timerBar = nullptr;  // owned by the node tree

    int numberOfPlayers_ = 2;
    std::string shownOptionText_;
    bool leaving = false;
    // Counts started games; steps armed during an earlier game do nothing.
    uint64_t game_ = 0;
    uint32_t subscriberKey_ = 0;
    // Late steps and host replies hold a weak reference to this token: once
    // the scene is gone (the token with it) they do nothing.
    std::shared_ptr<MultiplayerScene*> alive_;
};
