/*
 * Shows one of up to three child nodes, chosen by the item's state. The image setters hand their
 * slot to replaceImage, which swaps the child, and the setters and state overrides then call
 * updateImages, which works out afresh which child is visible. The slots and the base class's
 * flags are the whole state; no record of the shown image is kept.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace engine {

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                           Callback callback) {
    if (!normal) {
        log("MenuItemSprite: no normal image");
        return nullptr;
    }
    auto item = make<MenuItemSprite>();
    if (!item->init()) return nullptr;
    item->setCallback(std::move(callback));
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    // The setter refuses an image that already has a parent, which leaves the slot empty, so
    // creation fails in that case too.
    return item->normalImage() ? item : nullptr;
}

void MenuItemSprite::replaceImage(Ptr<Node>& slot, Ptr<Node> image) {
    if (slot == image) return;
    // A node placed in one slot has the item as its parent, so the same node cannot fill a second
    // slot.
    if (image && image->parent()) {
        log("MenuItemSprite: image already has a parent");
        return;
    }
    if (slot) removeChild(slot.get(), true);
    slot = std::move(image);
    if (slot) {
        slot->setAnchorPoint(Vec2(0, 0));
        slot->setPosition(0, 0);
        addChild(slot);
    }
}

void MenuItemSprite::setNormalImage(Ptr<Node> image) {
    if (!image) {
        log("MenuItemSprite: the normal image cannot be removed");
        return;
    }
    replaceImage(normal_, std::move(image));
    if (!normal_) return;  // refused (logged)
    setContentSize(normal_->contentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Ptr<Node> image) {
    replaceImage(selected_, std::move(image));
    updateImages();
}

void MenuItemSprite::setDisabledImage(Ptr<Node> image) {
    replaceImage(disabled_, std::move(image));
    updateImages();
}

void MenuItemSprite::selected() {
    // The base class goes first because updateImages reads isSelected.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_.get();
    // Disabled wins over selected: a selected item that is disabled and has no disabled image
    // shows normal_.
    if (!isEnabled()) {
        if (disabled_) shown = disabled_.get();
    } else if (isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

}  // namespace engine
