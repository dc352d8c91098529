#pragma once
// A window onto a larger inner container that the finger drags. The scroll
// view's content size is the visible area; children added to it go into the
// inner container, whose lower-left corner moves between the two scroll
// limits. A new scroll view shows the top of its content.
//
// Dragging past a limit with bounce on moves the container at half the
// finger's speed; on release it eases back to the limit over kBounceTime.
// With bounce off the container stops at the limits. There is no fling: the
// list stays where the finger leaves it.
//
// One swallowing touch listener with the scroll view's place in the scene
// graph takes touches that begin inside the visible area. Its handlers are
// virtual so a subclass can do its own work first and then call these.
// Clipping cuts drawing (and menu hits) to the visible area.
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Node.h"
#include "engine/render/RenderCommand.h"

namespace engine {

class Event;
class Touch;

class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal, Both };

    // Seconds a released, overscrolled container takes to ease back.
    static constexpr float kBounceTime = 0.3f;

    static Ptr<ScrollView> create(Size viewSize = Size(0, 0));
    bool init() override;

    void setDirection(Direction d);
    Direction direction() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    // A scroll view that is not touch-enabled lets every touch pass.
    void setTouchEnabled(bool on) { listener_->setEnabled(on); }
    bool isTouchEnabled() const { return listener_->isEnabled(); }

    // The visible area. The inner container is never smaller.
    void setContentSize(Size s) override;
    Node* innerContainer() const { return container_.get(); }
    void setInnerContainerSize(Size s);
    Size innerContainerSize() const;
    Vec2 innerContainerPosition() const;
    // Placed as given, even beyond the limits (a drag or bounce brings it back).
    void setInnerContainerPosition(Vec2 p);
    // Lowest and highest container positions on each axis that keep content in view.
    Vec2 minContainerPosition() const;
    Vec2 maxContainerPosition() const { return {0, 0}; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    bool isDragging() const { return tracked_ != nullptr; }
    bool isBouncing() const { return bouncing_; }
    // Whether a world point lies on the visible area (edges included).
    bool containsWorldPoint(Vec2 world) const;
    EventListenerTouchOneByOne* touchListener() const { return listener_.get(); }

    // Children of the scroll view live in the inner container.
    void addChild(Ptr<Node> child) override;
    void addChild(Ptr<Node> child, int localZ) override;
    void addChild(Ptr<Node> child, int localZ, int tag) override;
    void addChild(Ptr<Node> child, int localZ, const std::string& name) override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void update(float dt) override;
    void onExit() override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    bool scrollsX() const { return direction_ != Direction::Vertical; }
    bool scrollsY() const { return direction_ != Direction::Horizontal; }
    Vec2 clamped(Vec2 p) const;
    void letGo();

    Ptr<Node> container_;  // also the scroll view's only own child
    Ptr<EventListenerTouchOneByOne> listener_;
    Ptr<Touch> tracked_;  // the finger dragging, if any
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool clipping_ = true;
    bool bouncing_ = false;
    Vec2 bounceFrom_, bounceTo_;
    float bounceElapsed_ = 0;
    RenderCommand clipBegin_, clipEnd_;  // reused every frame
};

}  // namespace engine
