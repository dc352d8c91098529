/*
 * Follows one touch at a time over the menu's items and lays the items out in a column or a row.
 * onTouchBegan sets tracked_ and selected_, the other handlers ignore any touch but tracked_, and
 * stopTracking resets both. The swallow setting chosen at the press later tells onTouchMoved
 * whether a drag ends the tap.
 */
#include "engine/ui/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {

// A scroll view that cuts its content hides what lies outside its rectangle.
bool hiddenByClipping(const Node* n, Vec2 world) {
    // Starts at the parent and checks every scroll view on the way up, since nested ones each cut
    // the content.
    for (const Node* p = n->parent(); p; p = p->parent())
        if (auto* sv = dynamic_cast<const ScrollView*>(p); sv && sv->isClippingEnabled() && !sv->containsWorldPoint(world))
            return true;
    return false;
}

}  // namespace

Ptr<Menu> Menu::create() { return createWithItems({}); }

Ptr<Menu> Menu::createWithItems(const std::vector<Ptr<MenuItem>>& items) {
    auto m = make<Menu>();
    if (!m->init()) return nullptr;
    for (auto& item : items) m->addChild(item);
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    Size s = Director::instance().winSize();
    setPosition(s.width / 2, s.height / 2);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) {
    if (hiddenByClipping(this, world)) return nullptr;
    const auto& kids = children();
    // Goes from the last child to the first, so the front-most of overlapping items wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isEnabled() && item->isVisibleWithAncestors() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::insideScrollView() const {
    for (const Node* p = parent(); p; p = p->parent())
        if (dynamic_cast<const ScrollView*>(p)) return true;
    return false;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A touch the listener no longer claims would otherwise keep tracked_ set, and the next line
    // would turn away every new press.
    if (tracked_ && !listener_->isClaiming(tracked_.get())) stopTracking();
    if (tracked_ || !enabled_ || !isVisibleWithAncestors()) return false;
    MenuItem* item = itemAt(touch->location());
    if (!item) return false;
    tracked_ = touch;
    selected_ = item;
    item->selected();
    // Let the scroll view behind see the touch as well, so it can drag.
    listener_->setSwallowTouches(!insideScrollView());
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (touch != tracked_.get()) return;
    // Not swallowing means the press began inside a scroll view. Moving by (3, 4) is a distance of
    // exactly 5 and still a tap; (4, 4) is about 5.7 and ends it, after which the lift activates
    // nothing.
    if (!listener_->isSwallowTouches() && touch->location().distance(touch->startLocation()) > kTapSlop) {
        stopTracking();  // a drag of the scroll view, not a tap
        return;
    }
    // Off every item this is null, yet the touch stays tracked, so sliding back selects an item
    // again.
    MenuItem* item = enabled_ ? itemAt(touch->location()) : nullptr;
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (touch != tracked_.get()) return;
    // Holds the item, since stopTracking() clears selected_. Tracking ends before activation, so
    // the callback finds the item unselected and the menu ready for another touch.
    Ptr<MenuItem> item = selected_;
    stopTracking();
    if (item && enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (touch == tracked_.get()) stopTracking();
}

void Menu::stopTracking() {
    if (selected_) selected_->unselected();
    selected_.reset();
    tracked_.reset();
}

void Menu::onExit() {
    // A menu leaving the scene must not keep an item selected or wait for a touch it may not see
    // end.
    stopTracking();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    std::vector<Node*> items;
    float height = 0;
    for (auto& c : children()) {
        items.push_back(c.get());
        height += c->contentSize().height * c->scaleY();
    }
    // With no items, size() - 1 below would wrap round to a huge number.
    if (items.empty()) return;
    height += padding * static_cast<float>(items.size() - 1);
    // Two items 40 high with padding 5 take 85: y starts at 42.5 and the centres land at 22.5 and
    // -22.5. This relies on the centred anchor that MenuItem::init() sets.
    float y = height / 2;
    for (Node* n : items) {
        float h = n->contentSize().height * n->scaleY();
        n->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<Node*> items;
    float width = 0;
    for (auto& c : children()) {
        items.push_back(c.get());
        width += c->contentSize().width * c->scaleX();
    }
    if (items.empty()) return;
    width += padding * static_cast<float>(items.size() - 1);
    // Widths 60 and 40 with padding 5 take 105: x starts at -52.5 and the centres land at -22.5
    // and 32.5.
    float x = -width / 2;
    for (Node* n : items) {
        float w = n->contentSize().width * n->scaleX();
        n->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
