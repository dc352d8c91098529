/*
 * Builds a menu item from state images and a label, and keeps the label centred. The overload
 * taking names turns them into nodes and hands these to the overload taking nodes, which sets up
 * the item through its own setters. The label is held twice, by label_ and as a child node, so
 * setLabel changes both together. Whatever can move the centre or change the label's extent ends
 * in placeLabel.
 */
#include "toolkit/TextMenuItem.h"

#include "engine/base/Log.h"
#include "toolkit/FrameSprite.h"

namespace toolkit {

namespace {

engine::Ptr<engine::Node> imageNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    return frameSprite(name);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

engine::Ptr<TextMenuItem> TextMenuItem::create(engine::Ptr<engine::Node> normal, engine::Ptr<engine::Node> selected,
                                               engine::Ptr<engine::Node> disabled, engine::Ptr<engine::Label> label,
                                               Callback callback) {
    if (!normal) {
        engine::log("TextMenuItem: no normal image");
        return nullptr;
    }
    auto item = engine::make<TextMenuItem>();
    if (!item->init()) return nullptr;
    item->setCallback(std::move(callback));
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    // A label that already has a parent is refused here, and the item is still returned, without a
    // label.
    item->setLabel(std::move(label));
    return item;
}

engine::Ptr<TextMenuItem> TextMenuItem::create(const std::string& normal, const std::string& selected,
                                               const std::string& disabled, const std::string& text,
                                               const std::string& font, float fontSize, Callback callback) {
    engine::Ptr<engine::Node> normalImage = imageNamed(normal);
    if (!normalImage) {
        engine::log("TextMenuItem: cannot make the normal image '%s'", normal.c_str());
        return nullptr;
    }
    engine::Ptr<engine::Label> label;
    if (endsWith(font, ".fnt")) {
        label = engine::Label::createWithBMFont(font, text);
        if (!label) {
            engine::log("TextMenuItem: cannot use the font '%s'", font.c_str());
            return nullptr;
        }
        // With a size of 0 or less the bitmap font keeps the size createWithBMFont gave it.
        if (fontSize > 0) label->setBMFontFilePath(font, engine::Vec2(), fontSize);
    } else {
        label = engine::Label::createWithSystemFont(text, font.empty() ? kDefaultFont : font,
                                                    fontSize > 0 ? fontSize : kDefaultFontSize);
    }
    // Only the normal image is required: a selected or disabled name that yields no image is
    // passed on as null.
    return create(std::move(normalImage), imageNamed(selected), imageNamed(disabled), std::move(label),
                  std::move(callback));
}

void TextMenuItem::setText(const std::string& text) {
    if (!label_) {
        setLabel(engine::Label::createWithSystemFont(text, kDefaultFont, kDefaultFontSize));
        return;
    }
    label_->setString(text);
    placeLabel();
}

std::string TextMenuItem::text() const { return label_ ? label_->string() : std::string(); }

void TextMenuItem::setLabel(engine::Ptr<engine::Label> label) {
    // Setting the current label again must stop here, since its parent is this item and the next
    // test would refuse it.
    if (label_ == label) return;
    if (label && label->parent()) {
        engine::log("TextMenuItem: the label already has a parent");
        return;
    }
    // The old label leaves the children while label_ still points to it; after the assignment
    // there would be no pointer left to remove it by.
    if (label_) removeChild(label_.get());
    label_ = std::move(label);
    if (!label_) return;
    label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(label_, kLabelZ);
    placeLabel();
}

void TextMenuItem::setNormalImage(engine::Ptr<engine::Node> image) {
    if (!image) {
        engine::log("TextMenuItem: the normal image cannot be removed");
        return;
    }
    // The qualified name is needed: unqualified, the call would pick this same method and recurse
    // without end.
    MenuItemSprite::setNormalImage(std::move(image));
    placeLabel();
}

bool TextMenuItem::setNormalImage(const std::string& name) {
    engine::Ptr<engine::Node> image = imageNamed(name);
    if (!image) {
        engine::log("TextMenuItem: cannot make the normal image '%s'", name.c_str());
        return false;
    }
    setNormalImage(std::move(image));
    return true;
}

void TextMenuItem::setLabelOffset(engine::Vec2 offset) {
    labelOffset_ = offset;
    placeLabel();
}

void TextMenuItem::placeLabel() {
    if (!label_) return;
    const engine::Size size = contentSize();
    // An item of 120 x 40 with an offset of (0, 3) puts the label's middle at (60, 23).
    label_->setPosition(engine::Vec2(size.width / 2, size.height / 2) + labelOffset_);
}

}  // namespace toolkit
