/*
 * Lets scene files create sprites and labels that can carry effects, by registering one builder
 * per node type and declaring the attributes each accepts. A builder reads the attributes and
 * returns the finished node; a bad alignment, image or bitmap font is reported through the
 * property reader and replaced by a fallback instead of stopping the build. No effect is attached
 * here: SceneEffects does that, finding these nodes by path and recognising them by class.
 */
#include "core/effects/EffectNodeTypes.h"

#include <string>

#include "core/effects/EffectLabel.h"
#include "core/effects/EffectSprite.h"
#include "toolkit/FrameSprite.h"
#include "toolkit/NodeTypeRegistry.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/SceneSchema.h"

namespace {

using engine::Ptr;

// A missing attribute arrives as "left" and passes without complaint; a value such as "middle" is
// reported and also gives Left.
engine::TextHAlignment hAlign(const toolkit::PropertyReader& props) {
    const std::string v = props.text("align", "left");
    if (v == "center") return engine::TextHAlignment::Center;
    if (v == "right") return engine::TextHAlignment::Right;
    if (v != "left") props.complain("attribute 'align' = '" + v + "' is not left, center or right; using left");
    return engine::TextHAlignment::Left;
}

engine::TextVAlignment vAlign(const toolkit::PropertyReader& props) {
    const std::string v = props.text("valign", "top");
    if (v == "center") return engine::TextVAlignment::Center;
    if (v == "bottom") return engine::TextVAlignment::Bottom;
    if (v != "top") props.complain("attribute 'valign' = '" + v + "' is not top, center or bottom; using top");
    return engine::TextVAlignment::Top;
}

// "image" is an atlas frame ("atlas::frame") or an image file, as for "sprite".
// A missing image is logged and leaves an empty effect sprite in the tree.
Ptr<engine::Node> buildEffectSprite(toolkit::NodeBuild& b) {
    const toolkit::PropertyReader& props = b.props;
    const std::string image = props.text("image");
    Ptr<EffectSprite> sprite;
    if (!image.empty()) {
        Ptr<engine::Sprite> plain = toolkit::frameSprite(image);
        // A plain sprite cannot take effects, so only its frame is kept and a new EffectSprite is
        // built from it.
        if (plain) sprite = EffectSprite::createWithSpriteFrame(plain->spriteFrame());
        if (!sprite) props.complain("image '" + image + "' not found; the sprite stays empty");
    }
    // Reached silently when no image was given, and also after a failed one.
    if (!sprite) sprite = EffectSprite::create();
    if (!sprite) return nullptr;
    if (props.has("flipx")) sprite->setFlippedX(props.boolean("flipx", false));
    if (props.has("flipy")) sprite->setFlippedY(props.boolean("flipy", false));
    return sprite;
}

// The attributes of "label": a bitmap font with "bmfont" (falling back to the
// system font when it cannot be used), otherwise "font" and "fontsize".
Ptr<engine::Node> buildEffectLabel(toolkit::NodeBuild& b) {
    const toolkit::PropertyReader& props = b.props;
    Ptr<EffectLabel> label = EffectLabel::create();
    if (!label) return nullptr;
    bool bitmap = false;
    if (props.has("bmfont")) {
        const std::string font = props.path("bmfont");
        // Without "fontsize" the size passed is 0 whatever the text scale, as 0 times the scale
        // stays 0.
        bitmap = label->setBMFontFilePath(font, engine::Vec2(),
                                          props.number("fontsize", 0) * toolkit::DisplayPreferences::textScale());
        if (!bitmap) props.complain("bitmap font '" + font + "' cannot be used; showing the text in the system font");
    }
    // A label that ends up here shows its text, but a system-font label has no letters and so
    // draws no effect passes. With a text scale of 1.5 the default size 12 becomes 18.
    if (!bitmap) {
        label->setSystemFontName(props.text("font", "Arial"));
        label->setSystemFontSize(props.number("fontsize", 12) * toolkit::DisplayPreferences::textScale());
    }
    label->setHorizontalAlignment(hAlign(props));
    // From here to the kerning, a setter runs only when its attribute is present, so an absent one
    // leaves the label's own default.
    if (props.has("valign")) label->setVerticalAlignment(vAlign(props));
    if (props.has("width")) label->setMaxLineWidth(props.number("width", 0));
    if (props.has("dimensions")) {
        const engine::Size d = props.size("dimensions", engine::Size());
        label->setDimensions(d.width, d.height);
    }
    if (props.has("lineheight")) label->setLineHeight(props.number("lineheight", 0));
    if (props.has("kerning")) label->setAdditionalKerning(props.number("kerning", 0));
    label->setString(props.text("text"));
    return label;
}

}  // namespace

void registerEffectNodeTypes(toolkit::NodeTypeRegistry& registry) {
    registry.registerType("effectsprite", buildEffectSprite);
    registry.registerType("effectlabel", buildEffectLabel);
    // Their attributes, and the children of <effects> (read by SceneEffects).
    using Kind = toolkit::SceneSchema::Kind;
    // The schema is one shared instance, separate from the registry passed in. Its lists repeat
    // the attribute names the builders read, so a new attribute has to be added in both places.
    toolkit::SceneSchema& schema = toolkit::SceneSchema::instance();
    schema.declare("effectsprite", {"image", "flipx", "flipy"}, Kind::Node);
    schema.declare("effectlabel", {"text", "align", "valign", "width", "bmfont", "fontsize", "dimensions", "font",
                                   "lineheight", "kerning"},
                   Kind::Node);
    schema.declare("simple", {"shader", "autoapply"});
    schema.declare("light", {"normalmap", "pos", "radius", "bright", "lightcolor", "ambientlightcolor", "animation",
                             "autoapply"});
    schema.declare("target", {"value"});
}
