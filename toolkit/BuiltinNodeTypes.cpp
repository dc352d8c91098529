#include "toolkit/BuiltinNodeTypes.h"

#include <sstream>
#include <vector>

#include "engine/labels/BitmapFont.h"
#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/FrameSprite.h"
#include "toolkit/NodeTypeRegistry.h"
#include "toolkit/PropertyReader.h"
#include "toolkit/SceneFile.h"
#include "toolkit/SceneLoader.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/TextMenuItem.h"

namespace toolkit {

namespace {

using engine::Ptr;

engine::TextHAlignment hAlign(const PropertyReader& props) {
    const std::string v = props.text("align", "left");
    if (v == "left") return engine::TextHAlignment::Left;
    if (v == "center") return engine::TextHAlignment::Center;
    if (v == "right") return engine::TextHAlignment::Right;
    props.complain("attribute 'align' = '" + v + "' is not left, center or right; using left");
    return engine::TextHAlignment::Left;
}

engine::TextVAlignment vAlign(const PropertyReader& props) {
    const std::string v = props.text("valign", "top");
    if (v == "top") return engine::TextVAlignment::Top;
    if (v == "center") return engine::TextVAlignment::Center;
    if (v == "bottom") return engine::TextVAlignment::Bottom;
    props.complain("attribute 'valign' = '" + v + "' is not top, center or bottom; using top");
    return engine::TextVAlignment::Top;
}

// A sprite for an image attribute. A missing image is logged and gives an
// empty sprite, so the node (and its name and children) stays in the tree.
Ptr<engine::Sprite> imageSprite(const PropertyReader& props, const char* attribute) {
    const std::string image = props.text(attribute);
    if (image.empty()) return engine::Sprite::create();
    if (auto s = frameSprite(image)) return s;
    props.complain(std::string("image '") + image + "' not found; the sprite stays empty");
    return engine::Sprite::create();
}

// "overflow": "wrap" (the default) wraps words at "width" / the dimensions'
// width; "shrink" draws a text that does not fit smaller: a single line
// shrinks to "width" (and "height"), wrapped dimensions shrink to them.
void applyOverflow(const PropertyReader& props, engine::Label& label) {
    const std::string mode = props.text("overflow", "wrap");
    if (mode == "wrap") return;
    if (mode != "shrink") {
        props.complain("attribute 'overflow' = '" + mode + "' is not wrap or shrink; using wrap");
        return;
    }
    engine::Size box = label.dimensions();
    if (props.has("width") || props.has("height"))
        box = engine::Size(props.number("width", box.width), props.number("height", box.height));
    if (box.width <= 0 && box.height <= 0) {
        props.complain("overflow=\"shrink\" needs a 'width', a 'height' or 'dimensions'; the text keeps its size");
        return;
    }
    label.setShrinkBox(box);
}

// A label from the text attributes: bitmap font with "bmfont", otherwise the
// system font "font" (default Arial) at "fontsize".
Ptr<engine::Label> makeLabel(const PropertyReader& props) {
    const std::string text = props.text("text");
    const engine::TextHAlignment h = hAlign(props);
    // A shrinking single line keeps to one line: its width is where it shrinks, not where it wraps.
    const float width = props.text("overflow") == "shrink" ? 0 : props.number("width", 0);
    Ptr<engine::Label> label;
    // The player's text size; the boxes stay, so a label that shrinks to fit still fits.
    const float textScale = DisplayPreferences::textScale();
    if (props.has("bmfont")) {
        const std::string font = props.path("bmfont");
        float size = props.number("fontsize", 0) * textScale;
        label = engine::Label::createWithBMFont(font, text, h, width, {}, size);
        if (!label) {
            props.complain("bitmap font '" + font + "' cannot be used; showing the text in the system font");
        } else if (size <= 0 && textScale != 1.f && label->bitmapFont()) {
            // Drawn at the font's own size: that size, larger.
            const float pixelsPerPoint = engine::Director::instance().contentScaleFactor();
            size = static_cast<float>(label->bitmapFont()->fontSize()) / pixelsPerPoint * textScale;
            label->setBMFontFilePath(font, {}, size);
        }
    }
    if (!label) {
        const engine::Size dims = props.size("dimensions", engine::Size());
        label = engine::Label::createWithSystemFont(text, props.text("font", "Arial"),
                                                    props.number("fontsize", 12) * textScale, dims, h, vAlign(props));
        if (!label) return nullptr;
        if (width > 0) label->setMaxLineWidth(width);
    } else {
        if (props.has("valign")) label->setVerticalAlignment(vAlign(props));
        if (props.has("dimensions")) {
            engine::Size d = props.size("dimensions", engine::Size());
            label->setDimensions(d.width, d.height);
        }
    }
    if (props.has("lineheight")) label->setLineHeight(props.number("lineheight", 0));
    if (props.has("kerning")) label->setAdditionalKerning(props.number("kerning", 0));
    applyOverflow(props, *label);
    // The text's own colour, for labels on items whose "color" tints the images.
    if (props.has("textcolor")) label->setColor(props.color3("textcolor", label->color()));
    return label;
}

void applyItemSettings(NodeBuild& b, engine::MenuItem* item) {
    if (b.props.has("callback")) item->setCallback(b.loader.callbackFor(b.props.text("callback")));
    if (b.props.has("enabled")) item->setEnabled(b.props.boolean("enabled", true));
}

Ptr<engine::Node> buildMenuItem(NodeBuild& b) {
    const PropertyReader& p = b.props;
    Ptr<engine::MenuItem> item;
    if (p.has("normal")) {
        Ptr<engine::Node> normal = imageSprite(p, "normal");
        Ptr<engine::Node> selected = p.has("selected") ? Ptr<engine::Node>(imageSprite(p, "selected")) : nullptr;
        Ptr<engine::Node> disabled = p.has("disabled") ? Ptr<engine::Node>(imageSprite(p, "disabled")) : nullptr;
        item = engine::MenuItemSprite::create(normal, selected, disabled);
    } else if (p.has("text")) {
        Ptr<engine::Label> label = makeLabel(p);
        if (!label) return nullptr;
        item = engine::MenuItemLabel::create(label);
    } else {
        item = engine::MenuItem::create();
    }
    if (!item) return nullptr;
    applyItemSettings(b, item.get());
    return item;
}

// A menu item with state images and a text on top: "normal" (required),
// "selected", "disabled", "text", and the label's "bmfont" or "font"/"fontsize".
Ptr<engine::Node> buildTextMenuItem(NodeBuild& b) {
    const PropertyReader& p = b.props;
    if (!p.has("normal")) {
        p.complain("textmenuitem needs a 'normal' image");
        return nullptr;
    }
    Ptr<engine::Node> normal = imageSprite(p, "normal");
    Ptr<engine::Node> selected = p.has("selected") ? Ptr<engine::Node>(imageSprite(p, "selected")) : nullptr;
    Ptr<engine::Node> disabled = p.has("disabled") ? Ptr<engine::Node>(imageSprite(p, "disabled")) : nullptr;
    Ptr<engine::Label> label;
    if (p.has("text") || p.has("bmfont") || p.has("font")) {
        label = makeLabel(p);
        if (!label) return nullptr;
    }
    auto item = TextMenuItem::create(normal, selected, disabled, label);
    if (!item) return nullptr;
    if (p.has("labeloffset")) item->setLabelOffset(p.pair("labeloffset", engine::Vec2()));
    applyItemSettings(b, item.get());
    return item;
}

Ptr<engine::Node> buildLayerColor(NodeBuild& b) {
    const engine::Color4B color = b.props.color4("color", {0, 0, 0, 255});
    if (b.props.has("size")) {
        engine::Size s = b.props.size("size", engine::Size());
        return engine::LayerColor::create(color, s.width, s.height);
    }
    return engine::LayerColor::create(color);
}

engine::Color4F toFloat(engine::Color4B c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

// "x,y;x,y;..." (spaces allowed).
bool parsePoints(const std::string& text, std::vector<engine::Vec2>& out) {
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';')) {
        float xy[2];
        if (!PropertyReader::parseFloats(part, xy, 2)) return false;
        out.push_back({xy[0], xy[1]});
    }
    return !out.empty();
}

// Shapes are the draw node's nested elements: <rect from to fill border/>,
// <polygon points fill border width/>, <segment from to radius color/>, <line from to color/>.
Ptr<engine::Node> buildDrawNode(NodeBuild& b) {
    auto draw = engine::DrawNode::create(b.props.number("linewidth", 2));
    if (!draw) return nullptr;
    b.buildChildren = false;
    const SceneFile& file = b.props.file();
    for (const SceneElement& shape : b.props.element().children()) {
        PropertyReader s(shape, file);
        const std::string tag = shape.name();
        const engine::Color4F fill = toFloat(s.color4("fill", {0, 0, 0, 0}));
        const engine::Color4F border = toFloat(s.color4("border", {0, 0, 0, 0}));
        const engine::Color4F color = toFloat(s.color4("color", {255, 255, 255, 255}));
        if (tag == "rect") {
            engine::Vec2 from = s.pair("from", {0, 0}), to = s.pair("to", {0, 0});
            std::vector<engine::Vec2> pts = {from, {from.x, to.y}, to, {to.x, from.y}};
            draw->drawPolygon(pts, fill, s.number("width", 0), border);
        } else if (tag == "polygon") {
            std::vector<engine::Vec2> pts;
            if (!parsePoints(s.text("points"), pts)) {
                s.complain("attribute 'points' must be \"x,y;x,y;...\"; skipped");
                continue;
            }
            draw->drawPolygon(pts, fill, s.number("width", 0), border);
        } else if (tag == "segment") {
            draw->drawSegment(s.pair("from", {0, 0}), s.pair("to", {0, 0}), s.number("radius", 1), color);
        } else if (tag == "line") {
            draw->drawLine(s.pair("from", {0, 0}), s.pair("to", {0, 0}), color);
        } else {
            s.complain("unknown shape; skipped");
        }
    }
    return draw;
}

// A scroll view: "size" is the visible area, "inner" the scrolled content;
// nested elements go into the inner container.
Ptr<engine::Node> buildScrollView(NodeBuild& b) {
    const PropertyReader& p = b.props;
    auto view = engine::ScrollView::create(p.size("size", engine::Size()));
    if (!view) return nullptr;
    const std::string dir = p.text("direction", "vertical");
    if (dir == "vertical") view->setDirection(engine::ScrollView::Direction::Vertical);
    else if (dir == "horizontal") view->setDirection(engine::ScrollView::Direction::Horizontal);
    else if (dir == "both") view->setDirection(engine::ScrollView::Direction::Both);
    else p.complain("attribute 'direction' = '" + dir + "' is not vertical, horizontal or both; using vertical");
    if (p.has("bounce")) view->setBounceEnabled(p.boolean("bounce", false));
    if (p.has("clipping")) view->setClippingEnabled(p.boolean("clipping", true));
    if (p.has("touch")) view->setTouchEnabled(p.boolean("touch", true));
    if (p.has("inner")) view->setInnerContainerSize(p.size("inner", engine::Size()));
    view->jumpToTop();
    b.childParent = view->innerContainer();
    return view;
}

}  // namespace

void registerBuiltinNodeTypes(NodeTypeRegistry& registry) {
    registry.registerType("node", [](NodeBuild&) { return engine::Node::create(); });
    registry.registerType("layer", [](NodeBuild&) -> Ptr<engine::Node> { return engine::Layer::create(); });
    registry.registerType("layercolor", buildLayerColor);
    registry.registerType("sprite", [](NodeBuild& b) -> Ptr<engine::Node> {
        auto sprite = imageSprite(b.props, "image");
        if (sprite) {
            if (b.props.has("flipx")) sprite->setFlippedX(b.props.boolean("flipx", false));
            if (b.props.has("flipy")) sprite->setFlippedY(b.props.boolean("flipy", false));
        }
        return sprite;
    });
    registry.registerType("label", [](NodeBuild& b) -> Ptr<engine::Node> { return makeLabel(b.props); });
    registry.registerType("menu", [](NodeBuild& b) -> Ptr<engine::Node> {
        auto menu = engine::Menu::create();
        // In a scene file a menu is a plain grouping node: it sits at its
        // parent's origin (not the screen centre) unless a position is given,
        // so its items' positions read like any other child's.
        if (menu) menu->setPosition(0, 0);
        if (menu && b.props.has("enabled")) menu->setEnabled(b.props.boolean("enabled", true));
        return menu;
    });
    registry.registerType("menuitem", buildMenuItem);
    registry.registerType("textmenuitem", buildTextMenuItem);
    registry.registerType("drawnode", buildDrawNode);
    registry.registerType("scrollview", buildScrollView);
}

}  // namespace toolkit
