#pragma once
// The level list of every mode but the hearts mode. Each entry is one level
// of up to 50 icons, played at difficulty 1; a level unlocks once the
// player's total of answered icons reaches its threshold (unlockThreshold).
//
// The screen ("screen.xml", with its back button and the back key) is shown
// at once. While the host's catalogue is not ready (the cached player's
// totalIcons below 50) the scene waits, trying its set-up again every 0.3 s
// and asking the host for the player every second, with the message
// "loading..." (no record from the host yet) or "no questions yet". Then it
// asks the host for the levels info (again every second until it comes) and
// builds the list as soon as the reply comes: a LevelsMenu in the screen's
// "list" node with one item per entry ("levelItem-" + level) and, when the
// screen's params ask for it, a promotion item at the end that opens a link.
// Back from a level, the list is built anew from the host's new records.
//
// A tap on an unlocked level pushes its play scene (fade 1 s); going back
// from play returns here. "back" and the back key pop the list. The reply is
// parked with the scene's object id as owner, so a reply arriving after the
// scene is gone reaches nothing.
#include <string>

#include "toolkit/SceneElement.h"

#include "core/bridge/LevelsInfo.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "core/scenes/LevelsList.h"
#include "toolkit/SceneNode.h"

class LevelsMenu;

class LevelsScene : public LevelsList {
public:
    static constexpr const char* kPromoFile = "app assets/scenes/LevelsScreen/promo.xml";
    static constexpr const char* kNodeName = "LevelsScene";

    static constexpr int kReadyIcons = 50;      // below this the host's catalogue is not ready
    static constexpr int kIconsPerLevel = 50;   // icons of a full level
    static constexpr float kRetrySeconds = 0.3f;
    // While the list waits, the host is asked again every kAskHostSeconds: for
    // the player (its catalogue not ready), then for the levels info.

    // A new list; null when the scene cannot be initialised.
    static engine::Ptr<LevelsScene> createScene();

    // Icons the player must have answered in total before level G (from 1) opens.
    static int unlockThreshold(int level);

    LevelsScene();
    ~LevelsScene() override;

    bool init() override;
    void onEnter() override;
    bool onCustomEntity(const std::string& tag, const toolkit::SceneElement& element) override;

    // The host's levels info: builds the list.
    void levelsInfoCallback(const LevelsInfo& info);
    // Pushes the play scene of level G at difficulty 1, once.
    void chooseLevel(int level);

    // --- state, read by tests ---
    bool isSetUp() const { return setUp_; }
    LevelsMenu* list() const { return menu_; }
    int getScrollWidth() const { return scrollWidth; }
    int getScrollHeight() const { return scrollHeight; }
    int getItemHeight() const { return itemHeight; }
    bool hasIndividualItems() const { return individualItems; }
    bool hasPromoItem() const { return hasPromo; }
    const std::string& getPromoLink() const { return promoLink; }

private:
    // The part of the creation that needs the host's catalogue; repeats itself
    // 0.3 s later while the catalogue is not ready.
    void setUp();
    // Asks the host again for what the list still waits for.
    void askHost();
    void requestLevelsInfo();
    engine::Ptr<engine::Node> loadItem(int level);

    int scrollWidth = 0;
    int scrollHeight = 0;
    int itemHeight = 0;
    bool individualItems = false;
    bool hasPromo = false;
    std::string promoLink;
    bool setUp_ = false;
    bool built_ = false;
    bool askedForPlayer_ = false;
    bool playerArrived_ = false;  // the host sent a player record since the list opened
    bool refreshing_ = false;     // back from a level: the list is built anew from the host's new records
    LevelsMenu* menu_ = nullptr;  // owned by the screen's "list" node
};
