/*
 * Places and scales a scene node by the part of the screen that is visible. applyFrameLayout
 * drives the rest: it reads the attributes, gets the visible frame in the parent's coordinates,
 * and then either sets the node on a pin point or moves and scales it together with a box through
 * fitBox. In these rectangles y grows upward and the origin is the bottom-left corner. A fit
 * starts from the position and scale the node already has, so both must be set before the call.
 */
#include "toolkit/FrameLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "toolkit/PropertyReader.h"

namespace toolkit {

namespace {

struct PinName {
    const char* name;
    Pin pin;
};
// A pin added here also needs a case in pinFraction and a mention in the message applyFrameLayout
// logs for an unknown pin.
constexpr PinName kPins[] = {
    {"top-left", Pin::TopLeft}, {"top", Pin::Top},       {"top-right", Pin::TopRight},
    {"left", Pin::Left},        {"center", Pin::Center}, {"right", Pin::Right},
    {"bottom-left", Pin::BottomLeft}, {"bottom", Pin::Bottom}, {"bottom-right", Pin::BottomRight},
};

}  // namespace

// Matches the whole name, case included; `out` is left alone when nothing matches.
bool parsePin(const std::string& text, Pin& out) {
    for (const PinName& p : kPins) {
        if (text == p.name) {
            out = p.pin;
            return true;
        }
    }
    return false;
}

// The three forms cannot be confused, because parseFloats accepts only the exact count it is asked
// for: "8,6" fails as one number and succeeds as two.
bool parseInsets(const std::string& text, Insets& out) {
    float v[4];
    if (PropertyReader::parseFloats(text, v, 1)) {
        out = {v[0], v[0], v[0], v[0]};
    } else if (PropertyReader::parseFloats(text, v, 2)) {
        // The horizontal value comes first in the text but the vertical one first in Insets: "8,6"
        // gives top 6, right 8, bottom 6, left 8.
        out = {v[1], v[0], v[1], v[0]};
    } else if (PropertyReader::parseFloats(text, v, 4)) {
        out = {v[0], v[1], v[2], v[3]};
    } else {
        return false;
    }
    return true;
}

engine::Vec2 pinFraction(Pin pin) {
    switch (pin) {
        case Pin::TopLeft: return {0, 1};
        case Pin::Top: return {0.5f, 1};
        case Pin::TopRight: return {1, 1};
        case Pin::Left: return {0, 0.5f};
        case Pin::Center: return {0.5f, 0.5f};
        case Pin::Right: return {1, 0.5f};
        case Pin::BottomLeft: return {0, 0};
        case Pin::Bottom: return {0.5f, 0};
        case Pin::BottomRight: return {1, 0};
    }
    // Reached only by a value that is none of the enumerators; it is treated as the centre.
    return {0.5f, 0.5f};
}

// An area of 480 by 320 at (0, 0) with insets top 6, right 8, bottom 6, left 8 becomes 464 by 308
// at (8, 6). Insets larger than the area give a size of 0, but the origin still moves by the left
// and bottom insets.
engine::Rect inset(const engine::Rect& area, const Insets& in) {
    const float w = std::max(0.f, area.size.width - in.left - in.right);
    const float h = std::max(0.f, area.size.height - in.top - in.bottom);
    return {area.origin.x + in.left, area.origin.y + in.bottom, w, h};
}

// With the area and insets of the example at inset, TopRight gives (8 + 464, 6 + 308) = (472,
// 314).
engine::Vec2 pinPoint(Pin pin, const engine::Rect& area, const Insets& insets) {
    const engine::Rect r = inset(area, insets);
    const engine::Vec2 f = pinFraction(pin);
    return {r.origin.x + f.x * r.size.width, r.origin.y + f.y * r.size.height};
}

// The tightest of the cap and the two size ratios wins, so the whole box fits: 480 by 290 into 240
// by 290 with a cap of 1 gives min(1, 0.5, 1) = 0.5. A side of zero length sets no limit, which
// also avoids dividing by it. The pin picks the same fraction of both rectangles, so that point of
// the box lands on that point of the area.
Fit fitBox(const engine::Rect& box, const engine::Rect& area, Pin pin, float maxScale) {
    Fit fit;
    float s = maxScale;
    if (box.size.width > 0) s = std::min(s, area.size.width / box.size.width);
    if (box.size.height > 0) s = std::min(s, area.size.height / box.size.height);
    fit.scale = std::max(0.f, s);
    const engine::Vec2 f = pinFraction(pin);
    fit.boxPoint = {box.origin.x + f.x * box.size.width, box.origin.y + f.y * box.size.height};
    fit.areaPoint = {area.origin.x + f.x * area.size.width, area.origin.y + f.y * area.size.height};
    return fit;
}

// 844 by 390 is 2.16 and not wide; the same frame less 30 at the top is 844 by 360, 2.34, and is.
// A flat area is never wide, which keeps the division away from zero.
bool isWideArea(const engine::Rect& area) {
    return area.size.height > 0 && area.size.width / area.size.height >= kWideAreaAspect;
}

engine::Rect visibleFrameIn(const engine::Node* parent) {
    auto& director = engine::Director::instance();
    const engine::Vec2 o = director.visibleOrigin();
    const engine::Size s = director.visibleSize();
    if (!parent) return {o, s};
    const engine::Vec2 a = parent->convertToNodeSpace(o);
    const engine::Vec2 b = parent->convertToNodeSpace({o.x + s.width, o.y + s.height});
    // A parent with a negative scale swaps the converted corners, so the smaller coordinates are
    // taken as the origin and the size is made positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The fit multiplies the scale the node already has, so a second call on the same node would
// shrink or enlarge it again whenever the fitted scale is not 1.
void applyFrameLayout(const PropertyReader& props, engine::Node& node, engine::Node* parent) {
    // Each attribute is found once; its text is read (text hook applied) only where used.
    const SceneAttribute pinA = props.attribute("pin"), fitA = props.attribute("fit");
    const SceneAttribute marginA = props.attribute("margin"), boxA = props.attribute("box");
    const SceneAttribute maxScaleA = props.attribute("maxscale");
    const bool pinned = !pinA.empty(), fitted = !fitA.empty();
    if (!pinned && !fitted) {
        if (marginA || boxA || maxScaleA)
            props.complain("'margin', 'box' and 'maxscale' need a 'pin' or a 'fit'; ignored");
        return;
    }
    // A fit without a pin is centred.
    Pin pin = Pin::Center;
    if (pinned) {
        const std::string pinText = props.text(pinA);
        if (!parsePin(pinText, pin)) {
            props.complain("attribute 'pin' = '" + pinText +
                           "' is not top-left, top, top-right, left, center, right, bottom-left, bottom or "
                           "bottom-right; the node is not pinned");
            return;
        }
    }
    Insets margin;
    if (marginA) {
        const std::string marginText = props.text(marginA);
        if (!parseInsets(marginText, margin)) {
            props.complain("attribute 'margin' = '" + marginText +
                           "' is not \"m\", \"x,y\" or \"top,right,bottom,left\"; using no margin");
            margin = Insets();
        }
    }
    const engine::Rect frame = visibleFrameIn(parent);

    if (!fitted) {
        // The anchor is set before anchorPointInPoints is read below, since that offset depends on
        // it.
        if (!props.has("anchor")) node.setAnchorPoint(pinFraction(pin));
        engine::Vec2 p = pinPoint(pin, frame, margin);
        // The position of such a node is not that of its anchor, so the anchor's offset is taken
        // off: a pin at x 472 with an offset of 100 gives x 372.
        if (node.ignoresAnchorPointForPosition()) p = p - node.anchorPointInPoints();
        node.setPosition(p);
        return;
    }
    const std::string fitText = props.text(fitA);
    if (fitText != "frame") {
        props.complain("attribute 'fit' = '" + fitText + "' is not \"frame\"; the node is not fitted");
        return;
    }
    const engine::Size design = engine::Director::instance().winSize();
    engine::Rect box(0, 0, design.width, design.height);
    if (boxA) {
        const std::string boxText = props.text(boxA);
        float v[4];
        if (PropertyReader::parseFloats(boxText, v, 4) && v[2] > 0 && v[3] > 0) {
            box = engine::Rect(v[0], v[1], v[2], v[3]);
        } else {
            props.complain("attribute 'box' = '" + boxText +
                           "' is not \"x,y,w,h\" with a positive size; using the design area");
        }
    }
    float maxScale = props.number(maxScaleA, 1);
    if (!(maxScale > 0)) {
        props.complain("attribute 'maxscale' must be positive; using 1");
        maxScale = 1;
    }
    // The margin is taken off before the wide test, so a margin can decide whether the area counts
    // as wide.
    engine::Rect area = inset(frame, margin);
    // On a wide frame a node may take a part of the area (a column) with a box of its own.
    const SceneAttribute wideAreaA = props.attribute("widearea");
    if (wideAreaA && isWideArea(area)) {
        const std::string areaText = props.text(wideAreaA);
        float f[4];
        if (PropertyReader::parseFloats(areaText, f, 4) && f[2] > 0 && f[3] > 0) {
            // Fractions of the area as it was before this assignment: "0.4,0,0.6,1" on 1000 by 400
            // at (0, 0) gives 600 by 400 at (400, 0).
            area = engine::Rect(area.origin.x + f[0] * area.size.width, area.origin.y + f[1] * area.size.height,
                                f[2] * area.size.width, f[3] * area.size.height);
            if (const SceneAttribute wideBoxA = props.attribute("widebox")) {
                const std::string boxText = props.text(wideBoxA);
                float v[4];
                if (PropertyReader::parseFloats(boxText, v, 4) && v[2] > 0 && v[3] > 0)
                    box = engine::Rect(v[0], v[1], v[2], v[3]);
                else
                    props.complain("attribute 'widebox' = '" + boxText +
                                   "' is not \"x,y,w,h\" with a positive size; using the box");
            }
            const float wideMax = props.number(props.attribute("widemaxscale"), maxScale);
            if (wideMax > 0) maxScale = wideMax;
            else props.complain("attribute 'widemaxscale' must be positive; using 'maxscale'");
        } else {
            props.complain("attribute 'widearea' = '" + areaText +
                           "' is not \"x,y,w,h\" fractions with a positive size; the whole area is used");
        }
    }
    // The box, with the node in it, is moved and scaled into the frame as one
    // rigid piece: the node's position maps like any point of the box.
    const Fit fit = fitBox(box, area, pin, maxScale);
    // With scale 0.5, box point (240, 145) and area point (120, 72.5), a node at (340, 145) goes
    // to (120 + 100 * 0.5, 72.5) = (170, 72.5).
    engine::Vec2 p = fit.areaPoint + (node.position() - fit.boxPoint) * fit.scale;
    // Scaling works about the anchor even when the position ignores it, which alone would shift
    // the node's corner by offset * (1 - scale). With an offset of 240 and scale 0.5 that is 120,
    // and this term takes it back.
    if (node.ignoresAnchorPointForPosition()) p = p + node.anchorPointInPoints() * (fit.scale - 1);
    node.setScaleX(node.scaleX() * fit.scale);
    node.setScaleY(node.scaleY() * fit.scale);
    node.setPosition(p);
}

}  // namespace toolkit
