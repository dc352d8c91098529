#pragma once
// The hearts bar: the strip that shows the hearts mode's lives, the countdown
// to the next life, the main timer and, while a level is played, a progress
// bar of the level timer. It draws nothing itself: it loads "hearts.xml" (or
// "hearts-play.xml" on the play screen) from "app assets" and turns every
// change of the hearts counter into a named event of that file, so the look
// and the animations are data.
//
// The hosting scene sets PlayHeartsLayer::_screen ("home", "levels",
// "timeout" or "play") just before create() and adds the layer as a child.
// The layer subscribes to five counters under its own objectId() and removes
// those subscriptions when it is destroyed. On the home screen it becomes a
// pull-out panel (setAsSwipeable), built on Swipe.
//
// Texts: the main timer reads "4:00:00", "59:59", "01:05", "45", "09"; the
// refill timer "5:00", "1:05", "59", "07" (and "5:00" whenever the lives are
// full). A negative timer (the period ran out while the game was away) shows
// as zero. See docs/hearts-bar.md.
#include <memory>
#include <string>

#include "core/hearts/Swipe.h"
#include "engine/base/Ref.h"
#include "engine/labels/Label.h"
#include "engine/math/Size.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/SceneNode.h"

class PlayHeartsLayer : public Swipe, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets";
    static constexpr const char* kSceneFile = "hearts.xml";
    static constexpr const char* kPlaySceneFile = "hearts-play.xml";
    static constexpr const char* kNodeName = "PlayHeartsLayer";
    static constexpr const char* kHeartsAtlas = "app assets/images/hearts";
    static constexpr const char* kHomeBackgroundFrame = "bg-home.png";
    // The screen the next bar is created for; only "play" changes its behaviour.
    static std::string _screen;
    // The level time interval in seconds. The counter owns it
    // (PlayHeartsCounter::levelTimeInterval()); this class-wide copy is
    // refreshed from the counter whenever the bar uses it.
    static int _timeIntervalLevel;

    // A new bar for _screen; null when the layer or the toolkit part cannot be
    // initialised (logged).
    static engine::Ptr<PlayHeartsLayer> create();

    // The node a screen's scene file puts where its bar goes (laid out from
    // the visible frame like the rest of the screen).
    static constexpr const char* kPlaceName = "heartsBarPlace";
    // Puts the bar's origin on the position of the screen's node kPlaceName (a
    // child of `screen`, the bar's parent to be) at that node's scale, or on
    // `fallback` at scale 1 without one.
    void placeOn(const engine::Node& screen, engine::Vec2 fallback);

    PlayHeartsLayer();
    ~PlayHeartsLayer() override;

    bool init() override;

    // Counter subscribers (lives, refill timer, main timer, level timer,
    // timeout flag).
    void updateHearts(int lives);
    void updateLifesTime(int seconds);
    void updateMainTime(int seconds);
    void updateLevelTime(int seconds);
    void timeout(int flag);

    // Home screen: turns the bar into a horizontal pull-out panel.
    void setAsSwipeable();
    // Swipe hooks: a nudge when a press begins; "onShow" / "onHide".
    void start() override;
    void show() override;
    void hide() override;
    // The hearts-full animation (about 3.4 s, an action sequence on the layer).
    void showHeartsFull();

    // What the bar found in its scene file (null when absent).
    engine::Label* clockLabel() const { return clock_.get(); }
    engine::Label* livesClockLabel() const { return livesClock_.get(); }
    engine::Sprite* progressBar() const { return progressBar_.get(); }
    // The bar's full content size, remembered at creation.
    engine::Size progressBarSize() const { return progressBarSize_; }
    int displayedLives() const { return displayedLives_; }

    // The texts of the two clocks.
    static std::string mainTimeText(int seconds);
    static std::string lifesTimeText(int seconds);

    // The level-timer value at which a difficulty warns ("onEndingTime"); 0 for none.
    static int warningTime(int difficulty);

private:
    void lookUpNodes(const std::string& file);
    void subscribe();
    void unsubscribe();
    static int timeIntervalLevel();

    engine::Ptr<engine::Label> clock_;
    engine::Ptr<engine::Label> livesClock_;
    engine::Ptr<engine::Sprite> progressBar_;
    engine::Size progressBarSize_;
    int displayedLives_ = 0;
    bool playScreen_ = false;
    bool subscribed_ = false;
    // Subscribers hold it weakly, so a delivery already under way when the
    // layer goes reaches nothing.
    std::shared_ptr<bool> alive_;
};
