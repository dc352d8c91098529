#pragma once
// Placement of scene-file nodes from the visible frame.
//
// The design area is scaled to cover the whole frame (no border), so on a
// shape other than the design's part of it is cut off; only the visible
// frame (Director::visibleOrigin / visibleSize) is sure to be seen. Nodes that
// belong to an edge or a corner are pinned to it; the central content is
// fitted into it:
//
//   pin="top-left"      the node sits at that point of the visible frame, moved
//   margin="8,6"        inward by the margin, with its anchor at the same corner
//                       of its own box (unless "anchor" is given), so the box
//                       lies inside the frame whatever its size
//   fit="frame"         the box (in the parent's coordinates, default the
//   box="0,0,480,290"   design area) is scaled uniformly (never above
//   margin="30,0,0,0"   "maxscale", default 1) to fit the visible frame less
//                       the margin and placed at its centre (at the pinned
//                       edge with "pin"); the node moves and scales with it as
//                       if drawn on it, so every node fitted with the same box
//                       keeps its place among the others
//   widearea="0,0,0.4,1" on a wide area (the frame less the margin at least
//   widebox="..."        kWideAreaAspect times as wide as high: 19.5:9 and wider
//   widemaxscale="1.4"   under the play screen's top row) the fit takes only
//                        that part of the area, in fractions of it (x, y, w,
//                        h from its bottom-left), with "widebox" (default the
//                        box) and "widemaxscale" (default "maxscale"): the
//                        central content can stand in columns side by side
//                        there instead of a band in the middle
//
// Margins are "all", "x,y" or "top,right,bottom,left". Pins are top-left, top,
// top-right, left, center, right, bottom-left, bottom, bottom-right. The frame
// is taken in the parent's coordinates, so a pinned node inside a fitted one
// still lands on the frame edge. The layout is worked out once, when the file
// is built, for the frame of that moment.
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

namespace toolkit {

class PropertyReader;

enum class Pin { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
};

// Pin names as written in scene files; false for an unknown name.
bool parsePin(const std::string& text, Pin& out);
// "m", "x,y" or "top,right,bottom,left"; false when it is none of these.
bool parseInsets(const std::string& text, Insets& out);

// Where a pin holds on a rectangle, in fractions of its size: top-left (0, 1),
// centre (0.5, 0.5), ...; also the anchor a pinned node takes.
engine::Vec2 pinFraction(Pin pin);
// `area` less the insets (never negative in size).
engine::Rect inset(const engine::Rect& area, const Insets& insets);
// The point of `area` (less the insets) the pin holds on.
engine::Vec2 pinPoint(Pin pin, const engine::Rect& area, const Insets& insets);

// A uniform scale and the place of the box's pinned point inside `area`.
struct Fit {
    float scale = 1;
    engine::Vec2 boxPoint;   // in the parent's coordinates
    engine::Vec2 areaPoint;  // where boxPoint lands, in the parent's
};
Fit fitBox(const engine::Rect& box, const engine::Rect& area, Pin pin, float maxScale);

// An area this many times as wide as high or wider takes the "widearea" layouts.
constexpr float kWideAreaAspect = 2.3f;
bool isWideArea(const engine::Rect& area);

// The visible frame in the coordinates of `parent` (the frame itself for null).
engine::Rect visibleFrameIn(const engine::Node* parent);

// Reads "pin", "margin", "fit", "box", "maxscale" and the wide ones of an element and places
// the built node; bad values are logged and leave the node as it was. Called
// by the loader once the common attributes are applied.
void applyFrameLayout(const PropertyReader& props, engine::Node& node, engine::Node* parent);

}  // namespace toolkit
