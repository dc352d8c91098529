#include "core/hearts/Swipe.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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
    samples_.clear();
    record(touch);
    start();
    return true;
}

void Swipe::record(const engine::Touch* touch) {
    const double now = engine::Director::instance().totalSeconds();
    samples_.push_back({now, touch->location()});
    // Only the last kFlingWindow seconds are needed, and the sample before them.
    size_t firstNeeded = 0;
    while (firstNeeded + 2 < samples_.size() && samples_[firstNeeded + 1].seconds < now - kFlingWindow)
        ++firstNeeded;
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(firstNeeded));
}

float Swipe::towardsOpening(engine::Vec2 from, engine::Vec2 now) const {
    if (direction_ == kDirectionHorizontal) return from.x - now.x;
    if (direction_ == kDirectionVertical) return from.y - now.y;
    return from.distance(now);
}

bool Swipe::isFling(const engine::Touch* touch) const {
    if (shown_ || samples_.size() < 2) return false;
    if (towardsOpening(touch->startLocation(), touch->location()) < kFlingMinimalMovement) return false;
    const double frame = std::max(static_cast<double>(engine::Director::instance().animationInterval()), 1e-3);
    // Back from the release over the last kFlingWindow seconds of movement. A
    // lift where the finger last moved is no movement of its own; a gap longer
    // than kStillSeconds between two events means the finger rested there (a
    // move after a rest took one frame, a lift after a rest means it stopped).
    size_t last = samples_.size() - 1;
    if (samples_[last].location == samples_[last - 1].location) {
        if (samples_[last].seconds - samples_[last - 1].seconds > kStillSeconds) return false;
        --last;
    }
    double distance = 0, seconds = 0;
    for (size_t i = last; i > 0 && seconds < kFlingWindow - 1e-6; --i) {
        const double gap = samples_[i].seconds - samples_[i - 1].seconds;
        distance += towardsOpening(samples_[i - 1].location, samples_[i].location);
        if (gap > kStillSeconds) {
            seconds += frame;
            break;
        }
        seconds += std::max(gap, 0.0);
    }
    return distance / std::max(seconds, frame) >= kFlingSpeed;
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
    record(touch);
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
    record(touch);
    if (isValidMovement(touch)) {
        engine::log("TOUCH ENDED - VALID MOVEMENT");
        show();
    } else if (isFling(touch)) {
        engine::log("TOUCH ENDED - FLING");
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
