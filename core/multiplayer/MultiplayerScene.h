#pragma once
// The screen of the same-device quiz for two to four players seated around
// the phone; the rules are MultiplayerGame's. The host supplies sound
// questions (getIconForMultiplayer); while the sound plays, the four option
// texts take turns on screen, each for 60 ticks of a shrinking timer bar (a
// tick every 0.015 s). A player who believes the option on screen is the
// right one presses their own button: +1 when right, -1 when wrong. From the
// sixteenth question on, the game ends as soon as an answer leaves one player
// leading alone. Texts appear twice, upright and upside down, for the players
// on the far side.
//
// The home scene pushes the scene with the number of players; "cb_back" and
// the back key pop it. Steps that run later (delays, the bar's ticker, host
// replies, the level-audio event) check that the scene still exists and
// belong to one game: starting a new game drops what the previous one left
// armed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "toolkit/SceneElement.h"

#include "core/bridge/Icon.h"
#include "core/multiplayer/MultiplayerGame.h"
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

    // --- the game (its rules: MultiplayerGame) ---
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
    // The question's sound has finished (level-audio event).
    void levelAudioFinished();
    // "cb_pauseMusic" and "cb_resumeMusic".
    void pauseGame();
    void resumeGame();

    // --- state, read by tests and tools ---
    const MultiplayerGame& game() const { return game_; }
    engine::Node* getPlayerLayer() const { return playerLayer; }
    // A lyrics question's sound has ended and the next question waits kLyricsWait.
    bool isNextQuestionPending() const { return nextQuestionPending; }
    bool isBarTicking() const { return barTicking; }
    engine::DrawNode* getTimerBar() const { return timerBar; }
    bool isLeaving() const { return leaving; }

private:
    // The callback names of the scene file and what each does (MultiplayerScene.cpp).
    using Action = void (*)(MultiplayerScene&);
    using CallbackTable = std::unordered_map<std::string, Action>;
    static const CallbackTable& callbackTable();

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
    MultiplayerGame game_;
    bool nextQuestionPending = false;
    bool barTicking = false;
    engine::DrawNode* timerBar = nullptr;  // owned by the node tree
    bool leaving = false;
    // Counts started games; steps armed during an earlier game do nothing.
    uint64_t gamesStarted_ = 0;
    uint32_t subscriberKey_ = 0;
    // Late steps and host replies hold a weak reference to this token: once
    // the scene is gone (the token with it) they do nothing.
    std::shared_ptr<MultiplayerScene*> alive_;
};
