#pragma once
// Touches one at a time. A touch whose began handler returns true is claimed:
// its moved, ended and cancelled phases come to this listener for the rest of
// its life. A swallowing listener keeps a claimed touch from later listeners.
#include <functional>
#include <vector>

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {

class Event;

class EventListenerTouchOneByOne : public EventListener {
public:
    static Ptr<EventListenerTouchOneByOne> create() { return make<EventListenerTouchOneByOne>(); }
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;  // required
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasCallbacks() const override { return static_cast<bool>(onTouchBegan); }

    // Touches this listener claimed that are still down.
    const std::vector<Ptr<Touch>>& claimedTouches() const { return claimed_; }
    // Whether the listener still follows `touch`: it stops when the touch
    // ended while the listener could not be called (disabled, paused).
    bool isClaiming(const Touch* touch) const {
        for (const auto& c : claimed_)
            if (c.get() == touch) return true;
        return false;
    }

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Ptr<Touch>> claimed_;
};

}  // namespace engine
