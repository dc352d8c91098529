#pragma once
// The layout check: looks at what a screen shows at this moment and lists
// what a player would find wrong with it on this frame:
//
//  - a visible, enabled control (menu item) that lies, even in part, outside
//    the visible frame;
//  - two controls that can be touched at the same time (none of them under
//    an open modal popup) and overlap;
//  - a label that leaves its panel (the menu item it is on, the drawn
//    backdrop of the popup it is in) or the visible frame, or whose text is
//    larger than its own box (cut off);
//  - a picture (sprite) or text partly hidden under another picture or text
//    drawn after it, unless the later one is its backdrop's content, its own
//    frame, part of the same button or as large as the frame;
//  - a picture or text that is not part of a control drawn over a touchable
//    control's touch area;
//  - a touchable control smaller than the given size (48 dp on a phone of
//    the frame's shape);
//  - a label whose colour has less than 4.5:1 contrast with the colour it
//    sits on, or 3:1 for large text (drawn 18 design points or more), worked
//    out from what is drawn under it: colour layers, drawn shapes and the
//    pixels of sprites, blended front over back.
//
// Nodes are taken in drawing order; hidden subtrees, fully transparent
// labels and what a clipping scroll view cuts off are not on screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Node;
class Label;
}

namespace layout {

// WCAG contrast ratio of two colours, 1 (same) to 21 (black on white).
double contrastRatio(engine::Color3B a, engine::Color3B b);

struct CheckSettings {
    float tolerance = 0.5f;     // points a box may stray over an edge
    float minOverlap = 1.0f;    // points both ways before two controls overlap
    double minContrast = 4.5;       // text smaller than largeTextPoints
    double minLargeContrast = 3.0;  // text of largeTextPoints or more
    float largeTextPoints = 18.f;   // font size as drawn, in design points
    float minCovered = 4.0f;      // square points of a picture or text another may hide
    float minControlSize = 0;     // points a control's shorter side must have (0: not checked)
    // For a control known to be short of minControlSize, the points it must
    // still have (so it cannot shrink further unnoticed); 0 for every other
    // control, which must have minControlSize. Unset: none is known short.
    std::function<float(const std::string& path)> knownShortFloor;
};

// The size a label's text is drawn at, in design points: its font size times
// the shrink-to-fit factor and the scale of the node and its ancestors.
float drawnTextPoints(engine::Label* label);

// The points 48 dp take on a phone whose screen of `frame` pixels has the given
// diagonal (inches), when the design is drawn at `pixelsPerPoint`.
float pointsFor48dp(engine::Size frame, float diagonalInches, float pixelsPerPoint);

// One line per fault, naming the nodes by their paths from `root`.
std::vector<std::string> checkLayout(engine::Node* root, const engine::Rect& frame,
                                     const CheckSettings& settings = CheckSettings());

}  // namespace layout
