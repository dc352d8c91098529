#pragma once
// The level list of the hearts mode. Entry n stands for three levels of the
// play scene, one per difficulty d (normal, hard, impossible): level
// 3(n - 1) + d, whose count of right answers is the levels-info entry with
// key 3(n - 1) + d - 1. A tap on an entry opens the difficulty popup; the
// chosen difficulty replaces this scene with the play scene (fade 1 s).
// While a level group of the play period is under way (the hearts counter's
// selected level), every other entry is locked.
//
// The screen (its back button, the back key) is shown at once, with the
// message "loading..." until the host's levels info arrives; the host is
// asked again (player and levels info) every second until then, and an empty
// reply shows "no questions yet" and keeps asking. With the reply the levels
// music starts, the hearts bar is added and, 1 s later, the list is built. A timeout starting while the list is shown leads to the
// timeout screen (Navigation::to().timeout()).
//
// The reply is parked with the scene's object id as owner and the timeout
// subscription is removed when the scene goes, so neither reaches a scene
// that is gone.
#include <functional>
#include <string>

#include "toolkit/SceneElement.h"

#include "core/bridge/LevelsInfo.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "core/scenes/LevelsList.h"
#include "toolkit/SceneNode.h"

class LevelsMenu;
class PlayHeartsLayer;

namespace engine {
class Node;
}

class LevelsScenev2 : public LevelsList {
public:
    // Rows of the level list at most, whatever the player's totalIcons.
    static constexpr int kMaxRows = 10000;
    static constexpr const char* kNodeName = "LevelsScenev2";
    static constexpr const char* kPopup = "popup-level-difficulty";
    static constexpr const char* kPopupTitle = "popup-level-difficulty/popup-title";
    // Button d of the popup: kDifficultyPrefix + d.
    static constexpr const char* kDifficultyPrefix = "popup-level-difficulty/difficulty-chooser/menu/dificulty-";
    static constexpr const char* kActualLevelKey = "actual_level";
    static constexpr const char* kMusic = "theme-levels";
    static constexpr const char* kTapSound = "keyPress";

    static constexpr float kBuildDelaySeconds = 1.f;
    static constexpr int kHeartsBarZ = 10;

    // The level just played and how it went, set by createScene and read
    // while the list is built.
    static int _ungroupedLevel;
    static int _difficulty;
    static bool _isLevelCompleted;
    static bool _isDifficultyCompleted;

    // A list with nothing just played; null when the scene cannot be initialised.
    static engine::Ptr<LevelsScenev2> createScene();
    // A list after a level: with isLevelCompleted a fresh play period starts first.
    static engine::Ptr<LevelsScenev2> createScene(int ungroupedLevel, int difficulty, bool isLevelCompleted,
                                                  bool isDifficultyCompleted);

    LevelsScenev2();
    ~LevelsScenev2() override;

    bool init() override;
    void onEnter() override;
    Callback callbackFor(const std::string& description) override;
    bool onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) override;

    // The host's levels info: adds the hearts bar and builds the list 1 s later.
    void levelsInfoCallback(const LevelsInfo& info);
    // The difficulty popup for entry n.
    void openDifficultyPopup(int n);
    void closeDifficultyPopup();
    // Replaces this scene with the play scene of level L at difficulty d, once.
    void chooseLevel(int level, int difficulty);
    // The hearts counter's timeout flag changed.
    void timeoutChanged(int value);

    // --- state, read by tests ---
    bool isPopupOpen() const { return popupOpen; }
    const LevelsInfo& getLevelsInfo() const { return levelsInfo; }
    LevelsMenu* list() const { return menu_; }
    PlayHeartsLayer* getHeartsBar() const { return heartsBar; }

private:
    // Asks the host again while no levels info has come.
    void askHost();
    void requestLevelsInfo();
    void buildList();
    // Height of a list of `rows` rows (clamped to int's range).
    int listHeight(int rows) const;
    void buildItem(int n, int& y);
    // The entry of level 3(n - 1) + d; 0 when the host sent none.
    int rightAnswers(int n, int d) const;

    LevelsInfo levelsInfo;
    int scrollWidth = 0;
    int scrollHeight = 0;
    int itemHeight = 0;
    int iconsPerLevel = 0;  // the cached player's, read when the list is built
    bool individualItems = false;
    bool popupOpen = false;
    bool replied_ = false;
    int loggedIconsPerLevel_ = 1;  // the last unusable iconsPerLevel logged (1: none), so a repeated ask logs once
    bool subscribed_ = false;
    LevelsMenu* menu_ = nullptr;          // owned by the screen's "list" node
    PlayHeartsLayer* heartsBar = nullptr;  // owned by this scene (a child)
};
