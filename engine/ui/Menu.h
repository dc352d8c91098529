#pragma once
// A full-screen layer holding menu items. One swallowing touch listener,
// attached with the menu's place in the scene graph: a press on an item
// selects it, moving re-selects whatever item is under the finger, lifting
// unselects and activates it, a cancelled touch only unselects. Only items
// that are enabled and visible together with all their ancestors are hit.
//
// Inside a scroll view the menu lets the touch through to the scroll view
// too, and gives it up once the finger has moved more than a few points, so
// dragging scrolls instead of tapping.
#include <vector>

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Event;
class Touch;

class Menu : public Layer {
public:
    // Distance a touch may travel inside a scroll view and still be a tap.
    static constexpr float kTapSlop = 5.f;

    static Ptr<Menu> create();
    static Ptr<Menu> createWithItems(const std::vector<Ptr<MenuItem>>& items);
    bool init() override;

    // A disabled menu hits nothing and activates nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Stacks the items top to bottom (or left to right) around the menu's origin.
    void alignItemsVertically(float padding = 5.f);
    void alignItemsHorizontally(float padding = 5.f);

    // The front-most hittable item at a world point, or none.
    MenuItem* itemAt(Vec2 world);
    MenuItem* selectedItem() const { return selected_.get(); }
    EventListenerTouchOneByOne* touchListener() const { return listener_.get(); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onExit() override;

private:
    void stopTracking();
    bool insideScrollView() const;

    Ptr<EventListenerTouchOneByOne> listener_;
    Ptr<MenuItem> selected_;
    Ptr<Touch> tracked_;  // the touch being followed, if any
    bool enabled_ = true;
};

}  // namespace engine
