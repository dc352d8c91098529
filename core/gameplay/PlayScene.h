#pragma once
// The single-player question screen. One instance shows one question (one
// Icon) of one level: it asks the host for the next icon, builds itself from
// "PlayScreen.xml", shows the question, offers the keyboard or the options,
// judges the answer, sells hints and skips, and then replaces itself with a
// fresh PlayScene, the end scene or (hearts mode) the level report.
//
// The screen composes its parts, each owning its state and the scene-file
// nodes it works on: the question (PlayQuestion), the keyboard
// (PlayKeyboard), the options (PlayOptions), the verdict and its feedback
// (PlayVerdict), the popups (PlayPopups), the hints, skips and credits
// (PlayPurchases), the hearts
// additions (PlayHearts) and the auto-player (PlayAutoPlayer). The screen
// itself holds the flow: life, the icon and player arrival, the build, the
// popups, the move to the next screen, the back key and the callback table.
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
#include "core/gameplay/PlayHearts.h"
#include "core/gameplay/PlayKeyboard.h"
#include "core/gameplay/PlayOptions.h"
#include "core/gameplay/PlayPopups.h"
#include "core/gameplay/PlayPurchases.h"
#include "core/gameplay/PlayQuestion.h"
#include "core/gameplay/PlayScreenPreload.h"
#include "core/gameplay/PlayVerdict.h"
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

    // --- hearts mode (PlayHearts) ---
    // A level time-up: the question is closed; in the hearts mode a life is
    // lost and the levels info decides what comes, in the classic mode the
    // wrong-answer feedback runs.
    void levelTimeout(const int& value);
    // The lives (none left leaves for the timeout scene), the timeout flag (1
    // leaves for it), and what comes after the levels info (PlayHearts).
    void updateHearts(const int& value) { hearts_.livesChanged(value); }
    void mainTimeout(const int& value) { hearts_.timeoutFlagChanged(value); }
    void resetSceneV2Delayed(const bool& finished, const bool& groupComplete) {
        hearts_.afterLevelsInfo(finished, groupComplete);
    }

    // --- credits, hints, skips (PlayPurchases) ---
    void updateUserCredits(const int& credits);
    void showHint(const std::string& text);
    void hideHint();
    // Back from "cb_store" (the enter hook calls it after `leaving` is
    // cleared): the balance of a fresh player record, so credits just bought
    // can be spent on the same question (PlayPurchases::refreshAfterStore).
    // Does nothing before the screen is built.
    void refreshCreditsAfterStore();

    // --- typing keyboard (PlayKeyboard) ---
    void letterHitCallback(engine::Ref* item);
    void hitBackspace();

    // --- judging (PlayVerdict) ---
    void checkAnswer(const std::string& typed);
    void checkSelectedOption(const std::string& description);

    // --- options (PlayOptions) ---
    void makeSelectOptions(const int& count);

    // --- state, read by tests and tools ---
    bool isLeaving() const { return leaving; }
    bool isPopupOpen() const { return popups_.isOpen(); }
    bool isRewardedVideoShown() const { return popups_.isRewardedVideoShown(); }
    const bridge::Icon& currentIcon() const { return icon; }
    const std::string& currentRightOptionName() const { return options_.rightOptionName(); }
    size_t pressedKeyCount() const { return keyboard_.pressedKeyCount(); }
    // True once the screen has been built from the scene file.
    bool isBuilt() const { return built_; }

    // True once an answer has been judged: the feedback window is running and
    // further answers are ignored until the scene is replaced.
    bool isJudged() const { return verdict_.judged(); }
    // Hearts mode: the hearts bar on this screen (null in the classic mode),
    // and whether the level report has been pushed over it.
    PlayHeartsLayer* getHeartsBar() const { return hearts_.bar(); }
    bool isReportShown() const { return hearts_.reportShown(); }
    // A token that lives as long as the scene: replies that may come after it
    // went hold it weakly.
    std::weak_ptr<PlayScene*> weakHandle() const { return alive_; }

    // Node names and files of the screen.
    static constexpr const char* kSceneFolder = kPlayScreenFolder;
    static constexpr const char* kSceneFile = kPlayScreenFile;
    static constexpr const char* kNodeName = "PlayScene";
    static constexpr const char* kBackgroundName = "playBackground";

protected:
    // The callback names of the scene file and what each does.
    using Action = void (*)(PlayScene&, const std::string& name);
    using CallbackTable = std::unordered_map<std::string, Action>;
    static const CallbackTable& callbackTable();
    bool blocked() const;  // leaving, or a popup is open
    // "cb_store": pushes the store over the paused screen.
    void openStore();
    // Purchases behind "showHint1".."showHint3" and "skip" (PlayPurchases).
    void buyHint(int k);
    void buySkip();

    // Host replies.
    void onIcon(bridge::Icon delivered);
    void onUser(bridge::User user);
    // Builds the keyboard or the options for the icon's answer type; returns
    // the answer's key letters (empty without a keyboard).
    std::string makeAnswerInput();

    // The classic mode after the feedback: the end scene after the game's
    // last question (`next`), else the next question.
    void resetScene(const bool& next);
    // What the verdict asks of the screen.
    PlayVerdict::Hooks verdictHooks();
    // What the hearts additions ask of the screen.
    PlayHearts::Screen heartsScreen();
    // Replaces the scene with a fresh PlayScene of the same level.
    void replaceWithNextQuestion();
    // True in the hearts mode, read from the cached player record.
    static bool heartsMode();
    // Stops or restarts the level timer (hearts mode only).
    void setLevelTimerPlaying(bool playing);
    // Runs `fn` after `seconds` as an action sequence on the scene (dies with it).
    void runDelayed(float seconds, std::function<void()> fn);
    // The label at a path below the scene, or null.
    engine::Label* labelAt(const std::string& path) const;
    // Shows or hides the node at a path below the scene; a missing node is logged.
    void setVisibleAt(const std::string& path, bool visible);

    bool leaving = false;
    bridge::Icon icon;

    bridge::User user_;  // the player record cached when the screen was built
    bool built_ = false;
    uint32_t subscriberKey_ = 0;
    // Host replies hold a weak reference to this token: once the scene is gone
    // (the token with it) a late reply does nothing.
    std::shared_ptr<PlayScene*> alive_;

    // The parts, on this screen's nodes.
    PlayQuestion question_{*this, kSceneFile,
                           [this](const std::string& path, bool visible) { setVisibleAt(path, visible); }};
    PlayKeyboard keyboard_{*this, kSceneFile, [this](engine::Ref* key) { letterHitCallback(key); }};
    PlayOptions options_{*this, [this](const std::string& path, bool visible) { setVisibleAt(path, visible); }};
    PlayVerdict verdict_{*this, icon, options_, _autoPlayMode, verdictHooks()};
    // The working balance is the icon's.
    PlayPurchases purchases_{*this, *this, icon};
    PlayHearts hearts_{*this, *this, alive_, _level, _difficulty, heartsScreen()};
    PlayPopups popups_{*this, [this](const std::string& path, bool visible) { setVisibleAt(path, visible); }, hearts_,
                       purchases_};
    PlayAutoPlayer autoPlayer_{*this, *this, [this](engine::Ref* key) { letterHitCallback(key); }};
};
