#include "core/hearts/Swipe.h"

#include <cmath>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"

engine::Ptr<Swipe> Swipe::create() {
    auto swipe = engine::make<Swipe>();
    if (!swipe->init()) {
        engine::log("Swipe: initialisation failed");
        return nullptr;
    }
    return swipe;
}

bool Swipe::init() {
    if (!engine::Layer::init()) return false;
    visibleSize_ = engine::Director::instance().visibleSize();
    if (listener_) return true;  // already a panel: one listener is enough

    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void Swipe::start() {}

void Swipe::show() {
    setMenusEnabled(false);
    shown_ = true;
}

void Swipe::hide() {
    setMenusEnabled(true);
    shown_ = false;
}

void Swipe::setDirection(int direction) { direction_ = direction; }

void Swipe::setMenusEnabled(bool enabled) {
    Node* p = parent();
    if (!p) return;
    // A snapshot that keeps every child alive while it is handled.
    std::vector<engine::Ptr<engine::Node>> siblings = p->children();
    for (auto& child : siblings)
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) menu->setEnabled(enabled);
}

bool Swipe::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Node* background = childByName(kBackgroundName);
    if (!background) {
        engine::log("Swipe: no child \"%s\" to take touches on; the touch is ignored", kBackgroundName);
        return false;
    }
    engine::Vec2 p = background->convertToNodeSpace(touch->location());
    engine::Size s = background->contentSize();
    if (p.x < 0 || p.x > s.width || p.y < 0 || p.y > s.height) return false;
    start();
    return true;
}

bool Swipe::isValidMovement(const engine::Touch* touch) const {
    if (shown_) return false;
    engine::Vec2 from = touch->startLocation();
    engine::Vec2 now = touch->location();
    double d;
    if (direction_ == kDirectionHorizontal) d = from.x - now.x;
    else if (direction_ == kDirectionVertical) d = from.y - now.y;
    else d = from.distance(now);
    // Not a number for a drag towards the positive side: never valid.
    double v = std::sqrt(d);
    engine::log("TOUCH - DIFF = %f", v);
    if (v >= std::sqrt(static_cast<double>(kMinimalMovement))) {
        engine::log("TOUCH - MINIMAL MOVEMENT = %f", v);
        return true;
    }
    return false;
}

void Swipe::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (isValidMovement(touch)) return;  // far enough: the panel stays
    engine::log("TOUCH MOVED - INVALID MOVEMENT");
    engine::Vec2 delta = touch->delta();
    if (direction_ == kDirectionHorizontal) delta.y = 0;
    else if (direction_ == kDirectionVertical) delta.x = 0;
    followFinger(delta);
}

void Swipe::followFinger(engine::Vec2 delta) {
    // The move lands on the next frame. Moves that arrive before it has run
    // are added into one action, so none of them is lost.
    if (actionByTag(kFollowActionTag)) stopActionByTag(kFollowActionTag);
    else pendingFollow_ = engine::Vec2();
    pendingFollow_ += delta;
    auto move = engine::MoveBy::create(0, pendingFollow_);
    move->setTag(kFollowActionTag);
    runAction(move);
}

void Swipe::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (isValidMovement(touch)) {
        engine::log("TOUCH ENDED - VALID MOVEMENT");
        show();
    } else {
        engine::log("TOUCH ENDED - INVALID MOVEMENT");
        hide();
    }
}

void Swipe::onTouchCancelled(engine::Touch*, engine::Event*) {
    hide();
    engine::log("TOUCH CANCELLED");
}
