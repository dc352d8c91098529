#pragma once
// A layer that behaves as a pull-out panel. The player presses on the
// panel's child "background" and drags along one axis; the panel follows the
// finger until the drag reaches kMinimalMovement points towards the negative
// side of that axis (or that far in any direction when the direction is
// free). Lifting after such a drag opens the panel (show), and so does lifting
// at the end of a fling: a shorter drag that was moving towards the negative
// side fast when the finger left (kFlingSpeed over the last kFlingWindow
// seconds, kFlingMinimalMovement at least). Lifting after anything less, a
// press on the open panel, or a cancelled touch closes it (hide). While open, every menu among the parent's children is disabled so
// the rest of the screen does not react.
//
// Where the panel rests when it opens or closes is the subclass's business:
// start(), show() and hide() are the hooks (the hearts bar runs its scene
// file's "onShow" and "onHide" there and calls the base versions).
//
// Set-up is init(). A subclass that is a panel only sometimes (the hearts bar)
// initialises as a plain engine::Layer and calls Swipe::init() when it turns
// into a panel; calling it again keeps the one touch listener.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class Swipe : public engine::Layer {
public:
    // Values of setDirection. Any other value (0 on creation) is free.
    static constexpr int kDirectionHorizontal = 3000;
    static constexpr int kDirectionVertical = 2000;
    // Drag needed to open, in points; the test compares its square root with 5.
    static constexpr float kMinimalMovement = 25.f;
    // A fling: points per second towards opening over the last kFlingWindow
    // seconds of the finger's movement, and the least drag towards opening
    // that counts. Two events further apart than kStillSeconds mean the
    // finger rested between them.
    static constexpr float kFlingSpeed = 200.f;
    static constexpr double kFlingWindow = 0.05;
    static constexpr double kStillSeconds = 0.04;
    static constexpr float kFlingMinimalMovement = 8.f;
    // The name of the child whose content rectangle is the touch area.
    static constexpr const char* kBackgroundName = "background";
    // Tag of the action that carries the panel along with the finger.
    static constexpr int kFollowActionTag = 5500;

    // A new, initialised panel (no background yet: add a child "background").
    static engine::Ptr<Swipe> create();

    // Initialises the layer, remembers the visible size and registers the
    // touch listener (scene-graph priority, not swallowing).
    bool init() override;

    // Hook: a press on the background began. Does nothing here.
    virtual void start();
    // Enables every menu among the parent's children and clears shown.
    virtual void hide();
    // Disables every menu among the parent's children and sets shown.
    virtual void show();
    // kDirectionHorizontal, kDirectionVertical, or anything else for free.
    virtual void setDirection(int direction);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    int direction() const { return direction_; }
    bool isShown() const { return shown_; }
    // The director's visible size when init() ran (kept for subclasses).
    engine::Size visibleSize() const { return visibleSize_; }
    // None before init().
    engine::EventListenerTouchOneByOne* touchListener() const { return listener_.get(); }

private:
    // Whether the touch has travelled far enough to open the closed panel.
    bool isValidMovement(const engine::Touch* touch) const;
    // Whether the closed panel was flung open: a drag towards opening of at
    // least kFlingMinimalMovement whose last kFlingWindow seconds of movement
    // went kFlingSpeed or faster.
    bool isFling(const engine::Touch* touch) const;
    // How far the finger at `now` is from `from` towards opening, along the axis.
    float towardsOpening(engine::Vec2 from, engine::Vec2 now) const;
    // Moves the panel by the finger's movement, along the panel's axis only.
    void followFinger(engine::Vec2 delta);
    void setMenusEnabled(bool enabled);

    engine::Size visibleSize_;
    int direction_ = 0;
    bool shown_ = false;
    engine::Ptr<engine::EventListenerTouchOneByOne> listener_;
    // Sum of the finger moves the pending follow action carries.
    engine::Vec2 pendingFollow_;
    // Where the finger was when (Director::totalSeconds), from the press on.
    struct Sample {
        double seconds;
        engine::Vec2 location;
    };
    std::vector<Sample> samples_;
    void record(const engine::Touch* touch);
};
