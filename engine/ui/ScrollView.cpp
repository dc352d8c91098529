/*
 * Moves an inner container behind a fixed window, driven by touches and per-frame updates.
 * onTouchBegan accepts one finger, onTouchMoved shifts the container by that finger's motion, and
 * letGo, called when the touch ends or is cancelled, starts an ease that update carries out. The
 * limits are computed from the two content sizes on demand, so they follow size changes without
 * being stored. tracked_ and bouncing_ carry the state between calls: an accepted touch stops the
 * ease, and so do the jump methods and setContentSize.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// One axis of a drag with bounce: the part of the move that goes further
// past a limit counts half, the rest in full.
float resisted(float pos, float d, float lo, float hi) {
    // With hi = 0, pos = -10 and d = 30 the target is 20: the first 10 count in full and the 20
    // beyond the limit count half, giving 10. From pos = 10 with d = 20 the whole move is past the
    // limit, giving 20. A move back towards the limits meets neither test and counts in full.
    float target = pos + d;
    if (d > 0 && target > hi) {
        float from = std::max(pos, hi);
        return from + (target - from) * 0.5f;
    }
    if (d < 0 && target < lo) {
        float from = std::min(pos, lo);
        return from + (target - from) * 0.5f;
    }
    return target;
}

}  // namespace

Ptr<ScrollView> ScrollView::create(Size viewSize) {
    auto sv = make<ScrollView>();
    if (!sv->init()) return nullptr;
    // Has to follow init, since the layout needs the container that init creates.
    sv->setContentSize(viewSize);
    return sv;
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    container_ = Node::create();
    if (!container_) return false;
    // The qualified call is needed: this class's own addChild would put the container into itself.
    Node::addChild(container_);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    scheduleUpdate();
    return true;
}

// ---------------------------------------------------------------- geometry

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    setInnerContainerPosition(clamped(innerContainerPosition()));
}

void ScrollView::setContentSize(Size s) {
    Node::setContentSize(Size(std::max(0.f, s.width), std::max(0.f, s.height)));
    if (!container_) return;  // still being set up
    // Passing the container's own size back makes setInnerContainerSize enlarge it if the new view
    // is larger.
    setInnerContainerSize(container_->contentSize());
    bouncing_ = false;
    // A view 300 high over content 1000 high gives y = -700, which puts the container's top edge
    // at 300, the top of the view.
    setInnerContainerPosition(Vec2(maxContainerPosition().x, minContainerPosition().y));  // top-left in view
}

void ScrollView::setInnerContainerSize(Size s) {
    Size view = contentSize();
    Size old = container_->contentSize();
    Size inner(std::max(s.width, view.width), std::max(s.height, view.height));
    container_->setContentSize(inner);
    // Growing or shrinking keeps the top edge of the content where it was.
    Vec2 p = container_->position();
    // The origin is the lower-left corner, so growing from 1000 to 1200 at y = -700 must move it
    // to -900 to leave the top at 300.
    setInnerContainerPosition(Vec2(p.x, p.y - (inner.height - old.height)));
}

Size ScrollView::innerContainerSize() const { return container_->contentSize(); }

Vec2 ScrollView::innerContainerPosition() const { return container_->position(); }

void ScrollView::setInnerContainerPosition(Vec2 p) { container_->setPosition(p); }

Vec2 ScrollView::minContainerPosition() const {
    Size view = contentSize();
    Size inner = innerContainerSize();
    // Capped at 0 so that the lower limit never exceeds the upper one, which std::clamp requires.
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clamped(Vec2 p) const {
    Vec2 lo = minContainerPosition(), hi = maxContainerPosition();
    if (scrollsX()) p.x = std::clamp(p.x, lo.x, hi.x);
    if (scrollsY()) p.y = std::clamp(p.y, lo.y, hi.y);
    return p;
}

void ScrollView::jumpToTop() {
    // A running ease would otherwise overwrite the jump at the next update.
    bouncing_ = false;
    setInnerContainerPosition(Vec2(innerContainerPosition().x, minContainerPosition().y));
}

void ScrollView::jumpToBottom() {
    bouncing_ = false;
    setInnerContainerPosition(Vec2(innerContainerPosition().x, maxContainerPosition().y));
}

void ScrollView::jumpToLeft() {
    bouncing_ = false;
    setInnerContainerPosition(Vec2(maxContainerPosition().x, innerContainerPosition().y));
}

void ScrollView::jumpToRight() {
    bouncing_ = false;
    setInnerContainerPosition(Vec2(minContainerPosition().x, innerContainerPosition().y));
}

bool ScrollView::containsWorldPoint(Vec2 world) const {
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(world));
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Ptr<Node> child) { container_->addChild(std::move(child)); }

void ScrollView::addChild(Ptr<Node> child, int localZ) { container_->addChild(std::move(child), localZ); }

void ScrollView::addChild(Ptr<Node> child, int localZ, int tag) {
    container_->addChild(std::move(child), localZ, tag);
}

void ScrollView::addChild(Ptr<Node> child, int localZ, const std::string& name) {
    container_->addChild(std::move(child), localZ, name);
}

// ---------------------------------------------------------------- touches

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // Letting go may start a bounce, which carries on if the new touch is refused below.
    if (tracked_ && !listener_->isClaiming(tracked_.get())) letGo();  // its end never reached us
    if (tracked_ || !isVisibleWithAncestors() || !containsWorldPoint(touch->location())) return false;
    tracked_ = touch;
    bouncing_ = false;  // the finger catches a container on its way back
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (touch != tracked_.get()) return;
    // Both points are converted to node space, so the container keeps up with the finger when the
    // view is scaled or rotated.
    Vec2 d = convertToNodeSpace(touch->location()) - convertToNodeSpace(touch->previousLocation());
    if (!scrollsX()) d.x = 0;
    if (!scrollsY()) d.y = 0;
    Vec2 p = innerContainerPosition();
    Vec2 lo = minContainerPosition(), hi = maxContainerPosition();
    // An axis that does not scroll has d = 0 here, and resisted then returns its position
    // unchanged.
    if (bounce_) {
        p.x = resisted(p.x, d.x, lo.x, hi.x);
        p.y = resisted(p.y, d.y, lo.y, hi.y);
    } else {
        p = clamped(p + d);
    }
    setInnerContainerPosition(p);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch == tracked_.get()) letGo();
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch == tracked_.get()) letGo();
}

void ScrollView::letGo() {
    tracked_.reset();
    Vec2 p = innerContainerPosition();
    Vec2 target = clamped(p);
    if (p == target) return;
    bouncing_ = true;
    bounceFrom_ = p;
    bounceTo_ = target;
    bounceElapsed_ = 0;
}

void ScrollView::update(float dt) {
    if (!bouncing_) return;
    bounceElapsed_ += dt;
    float t = std::min(1.f, bounceElapsed_ / kBounceTime);
    float eased = 1.f - (1.f - t) * (1.f - t);  // fast first, settling at the limit
    // Halfway in time, at t = 0.5, eased is 0.75, so an overshoot of 40 has 10 left. The last step
    // assigns bounceTo_ itself, so no rounding error remains.
    setInnerContainerPosition(t >= 1.f ? bounceTo_ : bounceFrom_ + (bounceTo_ - bounceFrom_) * eased);
    if (t >= 1.f) bouncing_ = false;
}

void ScrollView::onExit() {
    tracked_.reset();
    if (bouncing_) {
        bouncing_ = false;
        // The ease is completed at once, so the container does not stay part of the way back.
        setInnerContainerPosition(bounceTo_);
    }
    Node::onExit();
}

// ---------------------------------------------------------------- drawing

void ScrollView::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    Mat4 world = parentTransform * nodeToParentTransform();
    Size s = contentSize();
    RenderCommand& begin = clipBegin_;
    begin.type = RenderCommand::Type::ClipBegin;
    begin.globalZ = globalZOrder();
    begin.transform = world;
    begin.clipRect = world.transformRect(Rect(0, 0, s.width, s.height));
    renderer.addCommand(begin);

    // The children's commands must fall between the begin and end commands, which carry the same
    // globalZ.
    Node::visit(renderer, parentTransform, parentFlags);

    RenderCommand& end = clipEnd_;
    end.type = RenderCommand::Type::ClipEnd;
    end.globalZ = globalZOrder();
    end.transform = world;
    renderer.addCommand(end);
}

}  // namespace engine
