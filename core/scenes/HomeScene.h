#pragma once
// The title screen. Built from "HomeScreen.xml" in "app assets/scenes"; its
// buttons lead to the levels (or the timeout or end screen), the store, the
// same-device multiplayer game, the host's "more" page, a restart of the whole
// game, and sound on/off. Every screen it opens is pushed above it, so going
// back from there returns here and the scene is entered again.
//
// In the hearts mode (the cached player's gameMode "2") the hearts bar is a
// pull-out panel, and on the first entry of a process one of the host's
// notification animations (timeout over, hearts full, credits granted) may
// play first. On a test device a small debug menu starts the auto-player on
// the first five levels.
//
// `busy` is owned by a popup or an animation and blocks the navigation
// buttons; `leaving` keeps a double tap from pushing two scenes and is cleared
// each time the scene is entered. Delayed steps are actions on the scene and
// die with it; the hearts subscription is removed when the scene goes.
// See docs/home.md.
#include <functional>
#include <string>
#include <unordered_map>

#include "core/scenes/HomeNotifications.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class PlayHeartsLayer;

namespace engine {
class Menu;
}

class HomeScene : public engine::Scene, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "HomeScreen.xml";
    static constexpr const char* kNodeName = "HomeScene";
    // Nodes of the scene file the code relies on.
    static constexpr const char* kUtilMenu = "utilMenu";
    static constexpr const char* kMuteItem = "mute";
    static constexpr const char* kUnmuteItem = "unmute";
    static constexpr const char* kPopupRestart = "popupRestart";
    // The question asked before the game is left from here (desktop Escape).
    static constexpr const char* kPopupQuit = "popupQuit";
    // Nodes the code builds itself.
    static constexpr const char* kDebugMenu = "debugMenu";
    static constexpr const char* kDebugItemPrefix = "checkLevels";  // + 1 ... 5
    static constexpr const char* kTimeoutExpiredLayer = "timeoutExpiredsanimation";
    static constexpr const char* kCreditsLayer = "userCreditsanimation";
    static constexpr const char* kHeartsBarName = "PlayHeartsLayer";

    static constexpr const char* kMusic = "theme";
    static constexpr const char* kNotificationsAtlas = HomeNotifications::kAtlas;
    static constexpr const char* kNotificationsFont = HomeNotifications::kFont;
    static constexpr float kFadeSeconds = 1.f;
    static constexpr float kLanguageChooserDelay = 0.3f;
    static constexpr int kDebugLevels = 5;
    static constexpr int kCreditsGranted = 30;
    static constexpr int kRestartHearts = 5;

    // Cleared at the end of the first entry of the process; the notification
    // animations are only considered while it is set.
    static bool _firstRun;
    // Whether the multiplayer player-count choice is open.
    static bool _isMultiplayerSelected;

    // A new, initialised home scene; null when initialisation fails.
    static engine::Ptr<HomeScene> createScene();
    static engine::Ptr<HomeScene> create() { return createScene(); }

    HomeScene();
    ~HomeScene() override;

    bool init() override;
    void onEnter() override;
    Callback callbackFor(const std::string& description) override;
    void onKeyReleased(int keyCode);
    // Shows the in-game question "quit the game?" in the player's language: its
    // yes ends the game (as the back key does here), its no closes it. False
    // when the scene file has no such popup.
    bool askToQuit();
    bool isQuitQuestionOpen() const;

    void initHearts();
    void destroyHearts();
    void showTimeoutExpired();
    void showUserCreditsUpdate();
    void setAsMuted();
    void setAsUnmuted();
    // Subscriber of the hearts counter's timeout flag.
    void mainTimeout(int flag);

    bool isBusy() const { return busy; }
    bool isLeaving() const { return leaving; }
    PlayHeartsLayer* heartsBar() const { return heartsBar_.get(); }

    // Class-wide values back to their process-start state (tests).
    static void resetForTesting();

private:
    // The callback names of the scene file and what each does (HomeScene.cpp).
    using Action = void (*)(HomeScene&, engine::Ref* sender);
    using CallbackTable = std::unordered_map<std::string, Action>;
    static const CallbackTable& callbackTable();
    void choosePlay();
    void chooseStore();
    void chooseCredits();
    void chooseMore();
    void chooseMute();
    void chooseUnmute();
    void chooseRestart();
    void cancelRestart();
    void confirmRestart(engine::Ref* sender);
    void toggleMultiplayer();
    void chooseMultiplayer(int players);

    static bool isHeartsMode();
    // Pushes `next` with a fade unless a change has already started; a null
    // scene (its creation failed, logged there) pushes nothing.
    void pushWithFade(engine::Ptr<engine::Scene> next, const char* what);
    void pushTimeoutScene();
    void unsubscribeTimeout();
    void openLanguageChooser();
    void buildDebugMenu();
    void startDebugLevel(int k);
    // The layer of a notification animation: overlay, atlas and batch node.
    // Sprites go into *batch (the layer itself when the atlas is missing).
    // The end of a notification animation: the buttons work again, the hearts bar comes.
    void notificationDone();
    void setUtilItemVisible(const char* name, bool visible);

    bool busy = false;
    bool leaving = false;
    bool subscribed_ = false;
    engine::Ptr<PlayHeartsLayer> heartsBar_;  // also a child of the scene while shown
};
