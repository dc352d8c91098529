#pragma once
// A menu item around a text label. Any node works as the label; the item
// keeps its content size equal to the label's (refreshed when drawn, or at
// once with syncSizeWithLabel after the text changes). A disabled item shows
// its label in the disabled colour.
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    // Null (and a log line) without a label.
    static Ptr<MenuItemLabel> create(Ptr<Node> label, Callback callback = nullptr);

    Node* label() const { return label_.get(); }
    void setLabel(Ptr<Node> label);
    void syncSizeWithLabel();

    const Color3B& disabledColor() const { return disabledColor_; }
    void setDisabledColor(const Color3B& c);

    void setEnabled(bool enabled) override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    Ptr<Node> label_;  // also a child of the item
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;  // the label's own colour while disabled
};

}  // namespace engine
