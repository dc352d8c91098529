/*
 * Turns a scroll view into a menu by keeping its own list of the children added and testing
 * touches against it. A touch going down records and highlights an item, movement decides whether
 * the touch is still a tap, and lifting looks for the item again and activates it. Each touch
 * handler also calls the scroll view's version, so dragging keeps working. The highlight is
 * dropped when the touch ends, is cancelled or is not taken.
 */
#include "core/scenes/LevelsMenu.h"

#include <utility>

#include "engine/events/Touch.h"

engine::Ptr<LevelsMenu> LevelsMenu::create(engine::Size viewSize) {
    auto menu = engine::make<LevelsMenu>();
    if (!menu->init()) return nullptr;
    menu->setContentSize(viewSize);
    return menu;
}

engine::Ptr<LevelsMenu> LevelsMenu::createList(engine::Size viewSize, engine::Size innerSize) {
    auto menu = create(viewSize);
    if (!menu) return nullptr;
    menu->setDirection(Direction::Vertical);
    menu->setInnerContainerSize(innerSize);
    menu->setBounceEnabled(true);
    menu->setName("scroll");
    menu->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menu->setClippingEnabled(true);
    return menu;
}

// The child is remembered before std::move hands it on; the other way round, menuItems could
// receive an emptied pointer. Null is not remembered but still reaches the scroll view. The other
// overloads follow the same order.
void LevelsMenu::addChild(engine::Ptr<engine::Node> child) {
    if (child) menuItems.push_back(child);
    engine::ScrollView::addChild(std::move(child));
}

void LevelsMenu::addChild(engine::Ptr<engine::Node> child, int localZ) {
    if (child) menuItems.push_back(child);
    engine::ScrollView::addChild(std::move(child), localZ);
}

void LevelsMenu::addChild(engine::Ptr<engine::Node> child, int localZ, int tag) {
    if (child) menuItems.push_back(child);
    engine::ScrollView::addChild(std::move(child), localZ, tag);
}

void LevelsMenu::addChild(engine::Ptr<engine::Node> child, int localZ, const std::string& name) {
    if (child) menuItems.push_back(child);
    engine::ScrollView::addChild(std::move(child), localZ, name);
}

// With the container moved to (0, -400), a touch at (100, 50) in the menu is tested at (100, 450).
// Children that are not menu items, such as a list background, are passed over, and of two
// overlapping items the one added first wins.
engine::MenuItem* LevelsMenu::itemAt(engine::Vec2 world) const {
    // Items live in the inner container: the point in the menu's space less
    // the container's offset is the point in the items' parent space.
    const engine::Vec2 point = convertToNodeSpace(world) - innerContainerPosition();
    for (const auto& node : menuItems) {
        auto* item = dynamic_cast<engine::MenuItem*>(node.get());
        if (!item || !item->isVisibleWithAncestors()) continue;
        if (item->boundingBox().strictlyContains(point)) return item;
    }
    return nullptr;
}

bool LevelsMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touchMoved = false;
    releaseSelection();
    selectedItem = itemAt(touch->location());
    // A disabled item is recorded as the selection too, but is not highlighted.
    if (selectedItem) {
        selectedItem->unselected();
        if (selectedItem->isEnabled()) selectedItem->selected();
    }
    const bool taken = engine::ScrollView::onTouchBegan(touch, event);
    // A touch the scroll view does not take never ends here: let the item go now.
    if (!taken) releaseSelection();
    return taken;
}

void LevelsMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // The distance is taken from where the touch started, and exactly kTapSlop still counts as a
    // tap. The flag stays set until the next touch begins, so moving the finger back does not turn
    // a drag into a tap.
    if (touch->startLocation().distance(touch->location()) > kTapSlop) touchMoved = true;
    engine::ScrollView::onTouchMoved(touch, event);
}

void LevelsMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::Ptr<LevelsMenu> self(this);  // an item's callback may tear the list down
    releaseSelection();
    if (!touchMoved) {
        // The counted pointer keeps the item alive while its own callback runs, even if that
        // callback removes it from the list.
        engine::Ptr<engine::MenuItem> hit = itemAt(touch->location());
        if (hit) hit->activate();
    }
    engine::ScrollView::onTouchEnded(touch, event);
}

void LevelsMenu::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    releaseSelection();
    engine::ScrollView::onTouchCancelled(touch, event);
}

void LevelsMenu::releaseSelection() {
    if (selectedItem) selectedItem->unselected();
    selectedItem.reset();
}
