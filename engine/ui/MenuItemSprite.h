#pragma once
// A menu item drawn with one image node per state: normal, selected and
// disabled. The images may be any nodes (sprites as a rule); the missing
// selected or disabled image falls back to the normal one. The item takes its
// content size from the normal image, which is laid out from the item's
// lower-left corner.
#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // Null (and a log line) without a normal image.
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                      Callback callback = nullptr);
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, Callback callback = nullptr) {
        return create(std::move(normal), std::move(selected), nullptr, std::move(callback));
    }

    void setNormalImage(Ptr<Node> image);
    void setSelectedImage(Ptr<Node> image);
    void setDisabledImage(Ptr<Node> image);
    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selected_.get(); }
    Node* disabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Ptr<Node>& slot, Ptr<Node> image);
    void updateImages();

    Ptr<Node> normal_, selected_, disabled_;  // also children of the item
};

}  // namespace engine
