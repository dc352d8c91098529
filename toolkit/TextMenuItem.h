#pragma once
// A menu item drawn with state images (normal, selected, disabled) and a
// text label centred on top of them. The label stays centred when the text
// or the normal image (and with it the item's size) changes. The images are
// usually sprites of atlas frames ("atlas::frame") or effect sprites.
#include <string>

#include "engine/base/Ref.h"
#include "engine/labels/Label.h"
#include "engine/ui/MenuItemSprite.h"

namespace toolkit {

class TextMenuItem : public engine::MenuItemSprite {
public:
    // Local z of the label, above the images (which sit at 0).
    static constexpr int kLabelZ = 10;
    // The font a label made by setText on an item without one uses.
    static constexpr const char* kDefaultFont = "DejaVu Sans";
    static constexpr float kDefaultFontSize = 16.f;

    // Null (logged) without a normal image. `label` may be null (no text yet).
    static engine::Ptr<TextMenuItem> create(engine::Ptr<engine::Node> normal, engine::Ptr<engine::Node> selected,
                                            engine::Ptr<engine::Node> disabled, engine::Ptr<engine::Label> label,
                                            Callback callback = nullptr);
    // Images by name (frames "atlas::frame" or image files, see
    // ImageManager::frameSprite; "" for no selected / disabled image) and a
    // label in `font`: a ".fnt" bitmap font, otherwise a system font of
    // `fontSize` points. Null (logged) when the normal image or the font
    // cannot be made.
    static engine::Ptr<TextMenuItem> create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, const std::string& text,
                                            const std::string& font, float fontSize, Callback callback = nullptr);

    // Changes the label's text; an item without a label gets one in the default font.
    void setText(const std::string& text);
    // The label's text, "" without a label.
    std::string text() const;
    // Replaces the label (null removes it).
    void setLabel(engine::Ptr<engine::Label> label);
    engine::Label* label() const { return label_.get(); }

    // Replaces the normal image; the item takes its size and the label is
    // centred again. A null image is logged and ignored.
    void setNormalImage(engine::Ptr<engine::Node> image);
    // The same with an image by name; false (logged) when it cannot be made.
    bool setNormalImage(const std::string& name);

    // Moves the label from the item's centre (points).
    void setLabelOffset(engine::Vec2 offset);
    engine::Vec2 labelOffset() const { return labelOffset_; }

private:
    void placeLabel();

    engine::Ptr<engine::Label> label_;  // also a child of the item
    engine::Vec2 labelOffset_;
};

}  // namespace toolkit
