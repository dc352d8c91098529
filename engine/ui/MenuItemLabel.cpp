/*
 * Wraps a label node as a menu item whose touch area follows the label's size. The label's own
 * colour is kept in enabledColor_ while the item is disabled and shows disabledColor_ instead.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/base/Log.h"

namespace engine {

Ptr<MenuItemLabel> MenuItemLabel::create(Ptr<Node> label, Callback callback) {
    if (!label) {
        log("MenuItemLabel: no label");
        return nullptr;
    }
    auto item = make<MenuItemLabel>();
    if (!item->init()) return nullptr;
    item->setCallback(std::move(callback));
    item->setLabel(std::move(label));
    // setLabel() refuses a label that already has a parent, which leaves label() null and makes
    // creation fail.
    return item->label() ? item : nullptr;
}

void MenuItemLabel::setLabel(Ptr<Node> label) {
    if (!label || label == label_) return;
    if (label->parent()) {
        log("MenuItemLabel: label already has a parent");
        return;
    }
    if (label_) removeChild(label_.get(), true);
    label_ = std::move(label);
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setPosition(0, 0);
    addChild(label_);
    if (!isEnabled()) {
        // The new label's colour must be saved before it is overwritten, or enabling would bring
        // back the previous label's.
        enabledColor_ = label_->color();
        label_->setColor(disabledColor_);
    }
    syncSizeWithLabel();
}

void MenuItemLabel::syncSizeWithLabel() {
    if (label_ && label_->contentSize() != contentSize()) setContentSize(label_->contentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& c) {
    disabledColor_ = c;
    if (!isEnabled() && label_) label_->setColor(c);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a change: disabling twice would save the disabled colour as the enabled one.
    if (enabled != isEnabled() && label_) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            enabledColor_ = label_->color();
            label_->setColor(disabledColor_);
        }
    }
    // Comes last because the test above needs the old state.
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // The label may have changed size since the last frame.
    syncSizeWithLabel();
    MenuItem::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
