#pragma once
// The screen of the hearts mode when the player cannot play: no lives are
// left, or the play period ran out and a one-hour timeout is in force. It
// shows the hearts bar with its clocks, the player's credits and the way out
// that fits: buy 2 or 5 hearts, buy the end of the timeout, watch a rewarded
// video, go to the store, or wait. When the wait ends by itself (the first
// life comes back, or the timeout ends) it moves on to the hearts-mode level
// list.
//
// Subscriptions (the rewarded-video notice, lives, timeout flag) are made
// under the scene's object id and removed when it is destroyed; the player
// request is parked with that id as owner and forgotten then too, so a late
// reply never reaches a scene that is gone. See docs/timeout.md.
#include <memory>
#include <string>
#include <unordered_map>

#include "core/bridge/User.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class PlayHeartsLayer;

class TimeoutScene : public engine::Scene, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "TimeoutScreen.xml";
    static constexpr const char* kNodeName = "TimeoutScene";
    static constexpr const char* kHasRewardedVideoKey = "hasRewardedVideo";

    // Prices in credits and what they buy.
    static constexpr int kTwoHeartsPrice = 4;
    static constexpr int kFiveHeartsPrice = 8;
    static constexpr int kEndTimeoutPrice = 30;
    static constexpr float kFadeSeconds = 1.f;
    static constexpr int kHeartsBarZ = 10;

    // A new, initialised scene; null when initialisation fails.
    static engine::Ptr<TimeoutScene> createScene();
    // The reward for a watched rewarded video (the host's call, wired by the
    // application): hearts (or the end of the timeout) in the hearts mode,
    // else 5 credits; then the screens restart through a loading scene,
    // without a transition.
    static void rewardVideoCompleted();

    TimeoutScene();
    ~TimeoutScene() override;

    bool init() override;
    Callback callbackFor(const std::string& description) override;

    // Shows the credits and the title and menu that fit the counter.
    void displayUserCredits(int credits);
    // Keeps the balance, tells the host and shows it.
    void updateUserCredits(int credits);
    void getUserCallback(bridge::User user);
    // Runs "onShowRewardedVideoButton".
    void showRewardedVideoButton();

    void initHearts();
    void destroyHearts();
    // Counter subscribers: lives (4000) and the timeout flag (2000).
    void livesTimeout(int lives);
    void mainTimeout(int flag);
    void keepHeartsOnBar();

    void onKeyReleased(int keyCode, engine::Event* event);

    // --- state, read by tests ---
    const bridge::User& user() const { return user_; }
    PlayHeartsLayer* getHeartsBar() const { return heartsBar_; }
    bool isLeaving() const { return leaving; }
    bool isPopupOpen() const { return popupOpen; }

private:
    // The callback names of the scene file and what each does (TimeoutScene.cpp).
    using Action = void (*)(TimeoutScene&);
    using CallbackTable = std::unordered_map<std::string, Action>;
    static const CallbackTable& callbackTable();

    // Spends `price` credits on `hearts` lives (and a fresh play period when
    // endTimeout), then moves on to the level list.
    void buy(int price, int hearts, bool endTimeout);
    void showHeartsOffer(int credits);
    void showTimeoutOffer(int credits);
    void showVideoItems(bool visible);
    // The rewarded-video offer: opened over the purchases, closed (the video
    // skipped), and the video played.
    void openVideoOffer();
    void closeVideoOffer();
    void playVideo();
    // Replaces this scene with the hearts-mode level list (1 s fade), once.
    void goToLevels();
    void goToStore();
    // Replaces this scene with `next` (1 s fade), once; a null `next` is logged and the scene stays.
    void fadeTo(engine::Ptr<engine::Scene> next, const char* what);
    void back();

    bridge::User user_;
    PlayHeartsLayer* heartsBar_ = nullptr;  // owned by this scene (a child)
    bool leaving = false;
    bool popupOpen = false;  // the rewarded-video offer is shown
    bool heartsSubscribed_ = false;
    bool initialised_ = false;  // the first display has been made
    // Subscribers hold it weakly: a delivery already under way when the
    // scene goes reaches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
