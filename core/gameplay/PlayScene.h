#pragma once
// The single-player question screen. One instance shows one question (one
// Icon) of one level: it asks the host for the next icon, builds itself from
// "PlayScreen.xml", shows the question, offers the keyboard or the options,
// judges the answer, sells hints and skips, and then replaces itself with a
// fresh PlayScene, the end scene or (hearts mode) the level report.
//
// The operations are spread over several sources by concern:
//   PlayScene.cpp          life, flags, icon and player arrival, build, next screen, back key, callbacks
//   PlaySceneQuestion.cpp  picture, text and sound presentations
//   PlaySceneAnswer.cpp    judging typed answers and chosen options, feedback
// The keyboard (PlayKeyboard), the options (PlayOptions), the purchases
// (PlayPurchases) and the auto-player (PlayAutoPlayer) are parts of their
// own, owning their state; the screen's operations hand on to them.
//   PlaySceneHearts.cpp    hearts-mode hooks
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/bridge/Icon.h"
#include "core/bridge/LevelsInfo.h"
#include "core/bridge/User.h"
#include "core/gameplay/PlayAutoPlayer.h"
#include "core/gameplay/PlayKeyboard.h"
#include "core/gameplay/PlayOptions.h"
#include "core/gameplay/PlayPurchases.h"
#include "core/gameplay/PlayScreenPreload.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

namespace engine {
class Node;
class Label;
class MenuItem;
}  // namespace engine

class PlayHeartsLayer;

class PlayScene : public engine::Layer, public toolkit::SceneNode {
public:
    // Class-wide values, set by createScene and read by every part of the screen.
    static int _level;
    static int _difficulty;
    static bool _autoPlayMode;

    // Stores the three class-wide values and returns a LayeredScene whose main
    // layer is a new PlayScene; null when the scene cannot be initialised.
    static engine::Ptr<engine::Scene> createScene(const int& level, const int& difficulty, const bool& autoPlayMode);
    static engine::Ptr<PlayScene> create();

    PlayScene();
    ~PlayScene() override;

    bool init() override;
    void onEnter() override;
    Callback callbackFor(const std::string& description) override;
    void onKeyReleased(int keyCode);

    // --- flow ---
    void resetScene(const bool& next);
    void resetSceneV2();
    void resetSceneV2Delayed(const bool& finished, const bool& groupComplete);
    void showRewardedVideoButton();

    // --- hearts mode ---
    void initHearts();
    void destroyHearts();
    void levelTimeout(const int& value);
    void updateHearts(const int& value);
    void mainTimeout(const int& value);

    // --- credits, hints, skips (PlayPurchases) ---
    void displayUserCredits(const int& credits);
    void updateUserCredits(const int& credits);
    void showHint(const std::string& text);
    void hideHint();
    // Asks the host for the player record again and, when it arrives (within
    // the request or later), takes its credits as the screen's working
    // balance: the labels show it, the host is told it (only when it changed)
    // and the hint and skip buttons it can now pay are enabled again, so
    // credits just bought can be spent on the same question. Only the first
    // record that comes counts; it is not taken when credits were spent on
    // the screen since the request, nor once the scene is leaving or gone.
    // The enter hook calls it when the scene is entered again after
    // "cb_store" (after `leaving` is cleared). Does nothing before the screen
    // is built.
    void refreshCreditsAfterStore();

    // --- question presentation ---
    void makeQuestionTypeImage();
    void makeQuestionTypeText();
    void makeQuestionTypeAudio();
    void playLevelAudioCallback();

    // --- typing keyboard ---
    std::string makeKeyboard(const std::string& answer);
    void letterHitCallback(engine::Ref* item);
    void hitBackspace();

    // --- judging ---
    void checkAnswer(const std::string& typed);
    void checkSelectedOption(const std::string& description);
    void showRight();
    void showWrong();
    // Classic mode, after a wrong answer: writes the right answer into
    // "popupWrong/answer" and, for text options, marks the right option and
    // the one chosen with the right / wrong answer images. (PlayOptions)
    void showRightAnswer();
    // "popupWrong" with its cross, the words and the right answer, and the
    // marks on the options (both modes; the classic mode adds the sound and
    // moves on after it). (PlaySceneAnswer.cpp)
    void showWrongAnswerPopup();

    // --- options ---
    void makeSelectOptions(const int& count);
    void makeFiveImagesSelectOptions();
    void makeFullImageSelectOptions();

    // --- auto-player ---
    void robotInit(const std::string& keyLetters);
    void robotAction(const float& delay, const std::string& description);
    void robotActionCallback(const std::string& description);

    // --- state, read by tests and tools ---
    bool isLeaving() const { return leaving; }
    bool isPopupOpen() const { return popupOpen; }
    bool isRewardedVideoShown() const { return rewardedVideoShown; }
    const bridge::Icon& currentIcon() const { return icon; }
    const std::string& currentRightOptionName() const { return options_.rightOptionName(); }
    size_t pressedKeyCount() const { return keyboard_.pressedKeyCount(); }
    // True once the screen has been built from the scene file.
    bool isBuilt() const { return built_; }

    // True once an answer has been judged: the feedback window is running and
    // further answers are ignored until the scene is replaced.
    bool isJudged() const { return judged_; }
    // Hearts mode: the hearts bar on this screen (null in the classic mode),
    // and whether the level report has been pushed over it.
    PlayHeartsLayer* getHeartsBar() const { return heartsBar; }
    bool isReportShown() const { return reportShown_; }
    // A token that lives as long as the scene: replies that may come after it
    // went hold it weakly.
    std::weak_ptr<PlayScene*> weakHandle() const { return alive_; }

    // Node names and files of the screen.
    static constexpr const char* kSceneFolder = kPlayScreenFolder;
    static constexpr const char* kSceneFile = kPlayScreenFile;
    static constexpr const char* kNodeName = "PlayScene";
    static constexpr const char* kBackgroundName = "playBackground";

protected:
    // The callback names of the scene file and what each does (PlayScene.cpp).
    using Action = void (*)(PlayScene&, const std::string& name);
    using CallbackTable = std::unordered_map<std::string, Action>;
    static const CallbackTable& callbackTable();
    bool blocked() const;  // leaving, or a popup is open
    // Closes the help, skip or rewarded-video popup (the level timer runs again in the hearts mode).
    void closePopup(const char* popup);
    void buyHintUnlessLeaving(int k);
    // "cb_store": pushes the store over the paused screen.
    void openStore();

    // Purchases behind "showHint1".."showHint3" and "skip" (PlayPurchases).
    void buyHint(int k);
    void buySkip();
    // The handler of "playLevelAudio" (PlaySceneQuestion.cpp).
    void playLevelAudio();
    // Stops the level timer and resets it for the next question (hearts mode only;
    // PlaySceneHearts.cpp).
    void stopAndResetLevelTimer();
    // True in the hearts mode when the main timer is about to run out (below
    // 3 s): the coming timeout, not resetScene, moves on. (PlaySceneHearts.cpp)
    bool mainTimerRunningOut() const;
    // Sets `leaving`, then replaces the scene with the timeout scene (the flag
    // drops again should that fail). (PlaySceneHearts.cpp)
    void leaveForTheTimeoutScene();

    // Tells the host the verdict, then shows the feedback (classic mode) or ends the question (hearts mode).
    void reportVerdict(bool right);
    // Host replies.
    void onIcon(bridge::Icon delivered);
    void onUser(bridge::User user);
    // The host's levels info after an answer or a level time-up: decides
    // whether the level is over (hearts mode; PlaySceneHearts.cpp).
    void onLevelsInfo(const bridge::LevelsInfo& info);
    // True in the hearts mode, read from the cached player record.
    static bool heartsMode();
    // Stops or restarts the level timer (hearts mode only).
    void setLevelTimerPlaying(bool playing);
    // Runs `fn` after `seconds` as an action sequence on the scene (dies with it).
    void runDelayed(float seconds, std::function<void()> fn);
    // The direct child of that name, or null.                 (PlayScene.cpp)
    engine::Node* child(const std::string& name) const;
    // The label at a path below the scene, or null.           (PlayScene.cpp)
    engine::Label* labelAt(const std::string& path) const;
    // Shows or hides the node at a path below the scene; a missing node is skipped. (PlayScene.cpp)
    void setVisibleAt(const std::string& path, bool visible);

    bool leaving = false;
    bool popupOpen = false;
    bool rewardedVideoShown = false;
    PlayHeartsLayer* heartsBar = nullptr;  // owned by the node tree
    bridge::Icon icon;

    bridge::User user_;  // the player record cached when the screen was built
    bool built_ = false;
    bool judged_ = false;  // see isJudged()
    // Hearts mode (PlaySceneHearts.cpp): the counter subscriptions are made;
    // the levels info has been judged; the level report has been pushed.
    bool heartsSubscribed_ = false;
    bool levelsInfoJudged_ = false;
    bool reportShown_ = false;
    uint32_t subscriberKey_ = 0;
    // Host replies hold a weak reference to this token: once the scene is gone
    // (the token with it) a late reply does nothing.
    std::shared_ptr<PlayScene*> alive_;
    // The typing keyboard, on this screen's nodes.
    PlayKeyboard keyboard_{*this, kSceneFile, [this](engine::Ref* key) { letterHitCallback(key); }};
    // The answer options, on this screen's nodes.
    PlayOptions options_{*this, [this](const std::string& path, bool visible) { setVisibleAt(path, visible); }};
    // The hints, skips and credits labels, on this screen's nodes; the
    // working balance is the icon's.
    PlayPurchases purchases_{*this, *this, icon};
    // The auto-player, playing through this screen's nodes and callbacks.
    PlayAutoPlayer autoPlayer_{*this, *this, [this](engine::Ref* key) { letterHitCallback(key); }};
};
