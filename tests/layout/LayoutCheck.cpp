/*
 * Checks a drawn screen for layout faults and returns them as readable messages. checkLayout sends
 * a Walk through the node tree in drawing order. The walk gives each visited node a rising order
 * number and records its controls, texts, pictures and colour samplers under it. Every later
 * question of what lies over or under what compares those numbers, and the order of the front-most
 * popup blocker decides which controls and pictures still count. The checks then run over the
 * finished lists: frame and panel limits, overlapping controls, contrast, cut texts, covered
 * pictures and control size. The walk must end before them, since a later node can still move the
 * blocker.
 */
#include "tests/layout/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/labels/Label.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/labels/BitmapFont.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "toolkit/LayeredScene.h"
#include "toolkit/ModalGuard.h"

namespace layout {

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// The colour channels run from 0 to 255 but the alpha from 0 to 1, so samplers must divide only
// the alpha by 255.
struct RGBA {
    float r = 0, g = 0, b = 0, a = 0;
};

// Turns a 0 to 255 sRGB channel into linear light from 0 to 1; 128 gives about 0.216, not 0.5.
// Small values use the straight part of the curve.
double channel(double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so white gives 1 and black 0, the range contrastRatio relies on.
double luminance(engine::Color3B c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// All four corners are transformed because a rotated or mirrored node can put any of them at an
// extreme. The result is the upright box round the shape, so for a rotated node it is larger than
// the shape itself.
Rect worldBoxOf(const Node* node, const Rect& local) {
    const Vec2 corners[4] = {{local.minX(), local.minY()}, {local.maxX(), local.minY()},
                             {local.minX(), local.maxY()}, {local.maxX(), local.maxY()}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& c : corners) {
        const Vec2 w = node->convertToWorldSpace(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
Rect contentBox(const Node* node) {
    const engine::Size s = node->contentSize();
    return worldBoxOf(node, {0, 0, s.width, s.height});
}
// Boxes that do not meet give a zero width or height instead of a negative one: spans 0 to 10 and
// 20 to 30 give x 20 with width 0. The origin then means nothing, so callers test the size first.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
// Each side of the inner box may stick out by up to `tol` points.
bool inside(const Rect& inner, const Rect& outer, float tol) {
    return inner.minX() >= outer.minX() - tol && inner.maxX() <= outer.maxX() + tol &&
           inner.minY() >= outer.minY() - tol && inner.maxY() <= outer.maxY() + tol;
}
std::string describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f,%.1f %.1fx%.1f)", static_cast<double>(r.minX()),
                  static_cast<double>(r.minY()), static_cast<double>(r.size.width),
                  static_cast<double>(r.size.height));
    return buf;
}

// The box the label's text covers, in its own coordinates.
Rect inkBox(engine::Label* label) {
    // An axis is narrowed only when the label has a fixed dimension there and the text is smaller
    // than the box; otherwise the whole box counts as text. Text 40 wide centred in a box 100 wide
    // starts at x 30. Text larger than its box is reported separately by drawSelf.
    const engine::Size box = label->contentSize();
    const engine::Size e = label->textExtent();
    const engine::Size dims = label->dimensions();
    Rect r(0, 0, box.width, box.height);
    if (dims.width > 0 && e.width < box.width) {
        const float w = e.width;
        switch (label->horizontalAlignment()) {
            case engine::TextHAlignment::Left: r.origin.x = 0; break;
            case engine::TextHAlignment::Center: r.origin.x = (box.width - w) / 2; break;
            case engine::TextHAlignment::Right: r.origin.x = box.width - w; break;
        }
        r.size.width = w;
    }
    if (dims.height > 0 && e.height < box.height) {
        const float h = e.height;
        switch (label->verticalAlignment()) {
            // Local y grows upwards, so top-aligned text has the larger origin.
            case engine::TextVAlignment::Top: r.origin.y = box.height - h; break;
            case engine::TextVAlignment::Center: r.origin.y = (box.height - h) / 2; break;
            case engine::TextVAlignment::Bottom: r.origin.y = 0; break;
        }
        r.size.height = h;
    }
    return r;
}

// Something drawn that text may sit on.
struct Backing {
    // The drawing order of the node that made this backing. The sampler returns false where the
    // node draws nothing and leaves the colour unset, so the result must be tested before the
    // colour is read.
    int order = 0;
    std::function<bool(Vec2 world, RGBA& colour)> sample;
};

// An enabled menu item with its clipped box on screen. The order tells whether a popup blocker was
// drawn after it and so takes its touches.
struct Control {
    Node* node;
    int order;
    Rect box;
    std::string path;
};

// A picture or a text as drawn, for the covering rules.
struct Drawn {
    // The node is kept for its parent links, which coversByDesign and the touch area check use. It
    // is not owned, so the tree must outlive the walk's results.
    Node* node;
    int order;
    Rect box;                                  // on screen, clipped
    std::string path;
    bool text;
    Node* control;                             // the menu item it belongs to, if any
    std::function<bool(Vec2 world)> opaque;    // whether it draws at that point
};

struct LabelSeen {
    engine::Label* label;
    int order;
    Rect box;          // the text, on screen
    Rect panel;        // what it must stay in
    std::string panelName;
    std::string path;
};

// The lists fill in drawing order, so each is sorted by `order` without a sort. colourUnder stops
// early because of this, and the pair loops in checkLayout take the later entry as the one on top.
struct Walk {
    std::vector<Control> controls;
    std::vector<LabelSeen> labels;
    std::vector<Backing> backings;
    std::vector<Drawn> drawn;
    std::vector<std::string> cut;  // labels whose text is larger than their box
    int order = 0;
    // Node orders start at 1, so with no blocker the test `order > frontBlocker` lets everything
    // through.
    int frontBlocker = -1;  // drawing order of the front-most open modal blocker

    // What a node inherits from those above it. visit takes it by value, so a change reaches the
    // node's own subtree and not its siblings.
    struct Context {
        Rect clip;
        bool menuDisabled = false;
        Rect panel;
        std::string panelName = "the visible frame";
        Node* control = nullptr;
    };

    // Adds one backing per triangle, already in world coordinates, so that a sample needs only a
    // point test. Each triangle takes the colour of its first vertex.
    void addDrawNode(engine::DrawNode* draw) {
        const auto& verts = draw->vertices();
        const uint8_t opacity = draw->displayedOpacity();
        const engine::Mat4 toWorld = draw->nodeToWorldTransform();
        // The `i + 2` bound ignores a last group with fewer than three vertices.
        for (size_t i = 0; i + 2 < verts.size(); i += 3) {
            Vec2 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = toWorld.transformPoint(Vec2(verts[i + k].vertex.x, verts[i + k].vertex.y));
            const engine::Color4B c = verts[i].color;
            if (c.a == 0) continue;
            backings.push_back({order, [p0 = p[0], p1 = p[1], p2 = p[2], c, opacity](Vec2 q, RGBA& out) {
                                    // The sign tells on which side of the edge a-b the point lies.
                                    // A point is outside when the three signs are mixed, whichever
                                    // way the triangle winds. For (0,0), (4,0), (0,4) the point
                                    // (1,1) gives 4, 8, 4 and is inside; (5,5) gives 20, -24, 20
                                    // and is outside. Zero, on an edge, counts as inside.
                                    auto side = [](Vec2 a, Vec2 b, Vec2 x) {
                                        return (b.x - a.x) * (x.y - a.y) - (b.y - a.y) * (x.x - a.x);
                                    };
                                    const float d1 = side(p0, p1, q), d2 = side(p1, p2, q), d3 = side(p2, p0, q);
                                    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
                                    if (neg && pos) return false;
                                    // Vertex alpha and node opacity multiply: 128 and 128 give
                                    // about 0.25.
                                    out = {float(c.r), float(c.g), float(c.b), c.a / 255.f * opacity / 255.f};
                                    return true;
                                }});
        }
    }

    // The union of a draw node's shapes, on screen; empty when it draws nothing.
    static Rect drawnBox(engine::DrawNode* draw) {
        // Each vertex is converted by itself, so the box stays tight for a rotated node, unlike
        // one made from a local box. Without vertices the empty Rect tells visit that there is no
        // panel.
        const auto& verts = draw->vertices();
        if (verts.empty()) return Rect();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : verts) {
            const Vec2 w = draw->convertToWorldSpace({v.vertex.x, v.vertex.y});
            x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    // Records a sprite twice: as a backing that gives the colour under a text, and, if enough of
    // it shows, as a picture for the covering rules.
    void addSprite(engine::Sprite* sprite, const std::string& path, const Context& ctx) {
        engine::Texture2D* texture = sprite->texture();
        // Without pixels in memory there is nothing to sample, so such a sprite takes part in
        // neither the contrast nor the covering checks.
        if (!texture || texture->pixels().empty()) return;
        const engine::Size size = sprite->contentSize();
        if (size.width <= 0 || size.height <= 0) return;
        // The inverse transform carries a world point back into the sprite. Sampling then goes
        // from world point to local point, to a fraction of the sprite, to a texture point and at
        // last to a pixel.
        const engine::Mat4 toLocal = sprite->worldToNodeTransform();
        const Rect rect = sprite->textureRect();
        const bool rotated = sprite->isTextureRectRotated();
        const engine::Color3B tint = sprite->displayedColor();
        const float opacity = sprite->displayedOpacity() / 255.f;
        engine::Ptr<engine::Texture2D> keep(texture);
        backings.push_back({order, [keep, toLocal, rect, rotated, size, tint, opacity](Vec2 q, RGBA& out) {
                                const Vec2 l = toLocal.transformPoint(q);
                                if (l.x < 0 || l.y < 0 || l.x > size.width || l.y > size.height) return false;
                                // Local y grows upwards while texture rows run down from the top,
                                // hence the flip. The size is known to be above zero here, so
                                // neither division can fail.
                                const float fx = l.x / size.width, fy = 1 - l.y / size.height;
                                float px, py;  // points in the texture, from its top-left
                                if (rotated) {
                                    // A rotated frame lies on its side in the texture, so its
                                    // height runs along x and its width along y. With origin
                                    // (100,50) and size 40x20, the sprite's top-left (fx 0, fy 0)
                                    // is read at (120,50).
                                    px = rect.origin.x + (1 - fy) * rect.size.height;
                                    py = rect.origin.y + fx * rect.size.width;
                                } else {
                                    px = rect.origin.x + fx * rect.size.width;
                                    py = rect.origin.y + fy * rect.size.height;
                                }
                                const engine::Size ts = keep->contentSize();
                                // Scales points to pixels, which differ on high resolution
                                // textures. A point on the far edge would give an index one past
                                // the end: x 64 of 64 points at 128 pixels gives 128, which the
                                // clamp brings back to 127.
                                const int x = std::clamp(int(px / ts.width * keep->pixelsWide()), 0,
                                                         keep->pixelsWide() - 1);
                                const int y = std::clamp(int(py / ts.height * keep->pixelsHigh()), 0,
                                                         keep->pixelsHigh() - 1);
                                // Rows follow each other without padding, at four bytes a pixel.
                                const uint8_t* p = &keep->pixels()[(size_t(y) * keep->pixelsWide() + x) * 4];
                                // The tint multiplies each channel, so a white tint leaves the
                                // picture as it is and 128 about halves it.
                                out = {p[0] * tint.r / 255.f, p[1] * tint.g / 255.f, p[2] * tint.b / 255.f,
                                       p[3] / 255.f * opacity};
                                return true;
                            }});
        const Rect box = intersection(contentBox(sprite), ctx.clip);
        // A sprite below half opacity hides too little to count as covering, but its backing
        // stays, as it still changes the colour under a text.
        if (box.size.width <= 0 || box.size.height <= 0 || opacity < 0.5f) return;
        // A copy, because later push_backs can move the vector's elements and leave a reference
        // dangling.
        Backing sampler = backings.back();
        drawn.push_back({sprite, order, box, path, false, ctx.control, [sampler, box](Vec2 q) {
                             RGBA c;
                             // Each point is tested by its own alpha, so the clear margins of a
                             // picture hide nothing.
                             return box.containsPoint(q) && sampler.sample(q, c) && c.a >= 0.5f;
                         }});
    }

    // Follows the drawing order: children with a negative z, then the node itself, then the other
    // children. Each call passes its children a clip, a panel and an owning control narrowed by
    // what this node is.
    void visit(Node* node, const std::string& path, Context ctx) {
        // An invisible node hides its whole subtree, so nothing below it is recorded or numbered.
        if (!node->isVisible()) return;
        if (auto* menu = dynamic_cast<engine::Menu*>(node); menu && !menu->isEnabled()) ctx.menuDisabled = true;

        std::vector<Node*> kids;
        for (const auto& c : node->children()) kids.push_back(c.get());
        // The sort must be stable: children of equal z keep the order they have in the list, and
        // an exchange would turn round what covers what.
        std::stable_sort(kids.begin(), kids.end(),
                         [](Node* a, Node* b) { return a->localZOrder() < b->localZOrder(); });
        auto* label = dynamic_cast<engine::Label*>(node);

        // A drawn backdrop among the children is the panel of the texts drawn
        // after it (the first one: a popup's shape behind its contents).
        Context inner = ctx;
        engine::DrawNode* backdrop = nullptr;
        for (Node* k : kids) {
            auto* draw = dynamic_cast<engine::DrawNode*>(k);
            if (draw && k->isVisible()) {
                backdrop = draw;
                break;
            }
        }
        Context afterBackdrop = inner;
        if (backdrop) {
            // A backdrop that has drawn nothing has an empty box, which no text could fit, so the
            // inherited panel stays.
            const Rect b = drawnBox(backdrop);
            if (b.size.width > 0 && b.size.height > 0) {
                afterBackdrop.panel = b;
                afterBackdrop.panelName = "its backdrop '" + path + "/" + backdrop->name() + "'";
            }
        }
        // A button replaces the panel for all its children, even those after a backdrop, so its
        // text is measured against the button. Setting the control marks what lies below as parts
        // of one button.
        if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
            inner.panel = afterBackdrop.panel = contentBox(item);
            inner.panelName = afterBackdrop.panelName = "its button '" + path + "'";
            inner.control = afterBackdrop.control = item;
        }
        if (auto* view = dynamic_cast<engine::ScrollView*>(node); view && view->isClippingEnabled())
            inner.clip = afterBackdrop.clip = intersection(ctx.clip, contentBox(view));

        // contextOf has a memory: it must be called once per child, in drawing order. Children
        // before the backdrop, and the backdrop itself, get the outer panel; those after it get
        // the backdrop as their panel.
        bool pastBackdrop = false;
        auto contextOf = [&](Node* k) -> const Context& {
            if (k == backdrop) pastBackdrop = true;
            return pastBackdrop && k != backdrop ? afterBackdrop : inner;
        };
        // Both loops share the index, so the second goes on where the negative z children ended. A
        // label's children are skipped, because the label is judged as one text.
        size_t i = 0;
        if (!label)
            for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visitChild(kids[i], path, contextOf(kids[i]));
        // The node itself gets the context it came with, not the one made for its children: a
        // button is not its own panel, nor a scroll view clipped by its own box.
        drawSelf(node, label, path, ctx);
        if (!label)
            for (; i < kids.size(); ++i) visitChild(kids[i], path, contextOf(kids[i]));
    }

    void visitChild(Node* child, const std::string& path, const Context& ctx) {
        // The names build the path used in messages and given to knownShortFloor. The root adds
        // nothing to it, and a nameless node shows as "?".
        const std::string name = child->name().empty() ? "?" : child->name();
        visit(child, path.empty() ? name : path + "/" + name, ctx);
    }

    void drawSelf(Node* node, engine::Label* label, const std::string& path, const Context& ctx) {
        // Counted up before anything is recorded, so all entries of a node share one number and a
        // text is never taken as its own background.
        ++order;
        // The order only grows, so the last blocker met is the front-most one. A guard counts only
        // while it blocks; a shadow counts by its name alone.
        if (auto* guard = dynamic_cast<toolkit::ModalGuard*>(node)) {
            if (guard->isBlocking()) frontBlocker = order;
        } else if (node->name() == toolkit::LayeredScene::kShadowName) {
            frontBlocker = order;
        }
        if (auto* layer = dynamic_cast<engine::LayerColor*>(node)) {
            const engine::Color4B c = layer->drawnColor();
            const Rect box = contentBox(layer);
            if (c.a > 0)
                backings.push_back({order, [box, c](Vec2 q, RGBA& out) {
                                        if (!box.containsPoint(q)) return false;
                                        out = {float(c.r), float(c.g), float(c.b), c.a / 255.f};
                                        return true;
                                    }});
        } else if (auto* draw = dynamic_cast<engine::DrawNode*>(node)) {
            addDrawNode(draw);
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            addSprite(sprite, path, ctx);
        }
        if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
            // Disabled items, items under a disabled menu and items clipped away entirely take no
            // part in the control checks.
            if (item->isEnabled() && !ctx.menuDisabled) {
                const Rect box = intersection(contentBox(item), ctx.clip);
                if (box.size.width > 0 && box.size.height > 0) controls.push_back({node, order, box, path});
            }
        }
        if (label && !label->string().empty() && label->displayedOpacity() > 0) {
            const Rect ink = intersection(worldBoxOf(label, inkBox(label)), ctx.clip);
            if (ink.size.width > 0 && ink.size.height > 0) {
                // Any text that shows at all is checked for place and contrast, but only one at
                // half opacity or more counts as hiding or being hidden.
                labels.push_back({label, order, ink, ctx.panel, ctx.panelName, path});
                if (label->displayedOpacity() >= 128)
                    drawn.push_back({label, order, ink, path, true, ctx.control,
                                     [ink](Vec2 q) { return ink.containsPoint(q); }});
            }
            // This stands outside the clip test, so a text scrolled out of view is reported too. A
            // dimension of 0 sets no limit on that axis, and one point of excess is allowed for
            // rounding.
            const engine::Size e = label->textExtent(), d = label->dimensions();
            if ((d.width > 0 && e.width > d.width + 1) || (d.height > 0 && e.height > d.height + 1)) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "its text (%.0fx%.0f) is cut by its box (%.0fx%.0f)",
                              static_cast<double>(e.width), static_cast<double>(e.height),
                              static_cast<double>(d.width), static_cast<double>(d.height));
                cut.push_back("label '" + path + "' \"" + label->string() + "\": " + buf);
            }
        }
    }

    // The colour at `q` of everything drawn before `beforeOrder`.
    engine::Color3B colourUnder(Vec2 q, int beforeOrder) const {
        // Starts from opaque black, the colour where nothing was drawn, and blends each backing
        // over the result so far. White at alpha 0.5 gives 127.5, rounded to 128.
        RGBA c{0, 0, 0, 1};
        for (const Backing& b : backings) {
            // The backings are in drawing order, so all that follow are on or above the asking
            // node.
            if (b.order >= beforeOrder) break;
            RGBA s;
            if (!b.sample(q, s) || s.a <= 0) continue;
            c.r = c.r * (1 - s.a) + s.r * s.a;
            c.g = c.g * (1 - s.a) + s.g * s.a;
            c.b = c.b * (1 - s.a) + s.b * s.a;
        }
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l)); };
        return {byte(c.r), byte(c.g), byte(c.b)};
    }
};

bool isAncestor(const Node* older, const Node* node) {
    // The search starts at the parent, so a node is not its own ancestor, and a null node has
    // none.
    for (const Node* n = node ? node->parent() : nullptr; n; n = n->parent())
        if (n == older) return true;
    return false;
}

// The area (square points) of `box` where every test holds, sampled on a grid
// of at most 32 x 32 points.
float coveredArea(const Rect& box, const std::function<bool(Vec2)>& a, const std::function<bool(Vec2)>& b) {
    if (box.size.width <= 0 || box.size.height <= 0) return 0;
    // Cells are about one point wide up to 32 points and grow beyond that: a 64x10 box gets 32x10
    // cells of 2x1 points, so each hit adds 2 square points. Tests run at cell centres; an empty
    // `b` is left out.
    const int nx = std::clamp(int(std::ceil(box.size.width)), 1, 32);
    const int ny = std::clamp(int(std::ceil(box.size.height)), 1, 32);
    const float dx = box.size.width / nx, dy = box.size.height / ny;
    int hits = 0;
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x) {
            const Vec2 q(box.minX() + (x + 0.5f) * dx, box.minY() + (y + 0.5f) * dy);
            if (a(q) && (!b || b(q))) ++hits;
        }
    return hits * dx * dy;
}

// Whether `later`, drawn over `earlier`, is meant to be there: parts of one
// button, a picture under the text or picture it holds, a frame drawn round
// what it frames, or something as large as the frame (a background, a veil).
bool coversByDesign(const Drawn& earlier, const Drawn& later, const Rect& frame) {
    // The null test matters: without it, any two things outside buttons would count as parts of
    // one button.
    if (earlier.control && earlier.control == later.control) return true;
    if (inside(frame, later.box, 1) || inside(frame, earlier.box, 1)) return true;
    // Only a picture can hold something, so a text with anything drawn wholly inside its box is
    // not excused here.
    if (!earlier.text && inside(later.box, earlier.box, 1)) return true;
    const bool related = earlier.node->parent() == later.node->parent() || isAncestor(earlier.node, later.node) ||
                         isAncestor(later.node, earlier.node);
    // A frame must be a sibling, ancestor or descendant of what it surrounds. An unrelated picture
    // that swallows a smaller thing is still a fault.
    if (!later.text && related && inside(earlier.box, later.box, 1)) return true;
    return false;
}

}  // namespace

// Runs from 1 for equal colours to 21 for black on white (1.05 / 0.05), and the order of the
// arguments does not matter.
double contrastRatio(engine::Color3B a, engine::Color3B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

float drawnTextPoints(engine::Label* label) {
    float size = label->isSystemFont() ? label->systemFontSize() : label->bmFontSize();
    // The bitmap font's own size is in pixels, so it is divided by the content scale: 48 at scale
    // 2 is 24 points.
    if (size <= 0 && label->bitmapFont()) {
        const float scale = engine::Director::instance().contentScaleFactor();
        size = static_cast<float>(label->bitmapFont()->fontSize()) / (scale > 0 ? scale : 1.f);
    }
    // The length of a transformed vertical unit includes the scale of the label and all its
    // ancestors, and a rotation does not change it.
    const Vec2 a = label->convertToWorldSpace({0, 0}), b = label->convertToWorldSpace({0, 1});
    const float nodeScale = std::hypot(b.x - a.x, b.y - a.y);
    return size * label->fitScale() * nodeScale;
}

// The frame is in pixels. A 1920x1080 frame of 5 inches has about 441 dpi, so 48dp, at 160 to the
// inch, is about 132 pixels, or 66 points at 2 pixels a point.
float pointsFor48dp(engine::Size frame, float diagonalInches, float pixelsPerPoint) {
    const float dpi = std::sqrt(frame.width * frame.width + frame.height * frame.height) / diagonalInches;
    return 48.f * dpi / 160.f / pixelsPerPoint;
}

std::vector<std::string> checkLayout(engine::Node* root, const Rect& frame, const CheckSettings& settings) {
    std::vector<std::string> faults;
    // A missing root is a fault in itself, since an empty result means that the layout passed.
    if (!root) return {"nothing on screen"};
    Walk walk;
    Walk::Context ctx;
    // The clip starts practically unbounded. Starting from the frame would cut off whatever sticks
    // out, and the frame checks below would then find nothing.
    ctx.clip = Rect(-1e6f, -1e6f, 2e6f, 2e6f);
    ctx.panel = frame;
    walk.visit(root, "", ctx);

    const float tol = settings.tolerance;
    for (const Control& c : walk.controls) {
        if (!inside(c.box, frame, tol))
            faults.push_back("control '" + c.path + "' " + describe(c.box) + " is outside the visible frame " +
                             describe(frame));
    }
    std::vector<const Control*> touchable;
    // Controls drawn before the front-most blocker cannot be touched, so a popup's button may lie
    // over one of them. The frame check above still covers them.
    for (const Control& c : walk.controls)
        if (c.order > walk.frontBlocker) touchable.push_back(&c);
    for (size_t i = 0; i < touchable.size(); ++i) {
        for (size_t j = i + 1; j < touchable.size(); ++j) {
            const Rect o = intersection(touchable[i]->box, touchable[j]->box);
            // The overlap must exceed the limit in both directions, so buttons that merely share
            // an edge pass.
            if (o.size.width > settings.minOverlap && o.size.height > settings.minOverlap)
                faults.push_back("controls '" + touchable[i]->path + "' " + describe(touchable[i]->box) + " and '" +
                                 touchable[j]->path + "' " + describe(touchable[j]->box) + " overlap");
        }
    }
    for (const LabelSeen& l : walk.labels) {
        const std::string name = "label '" + l.path + "' \"" + l.label->string() + "\" " + describe(l.box);
        if (!inside(l.box, frame, tol)) {
            // A text outside the frame is not also tested against its panel, which keeps it to one
            // message about its place.
            faults.push_back(name + " leaves the visible frame " + describe(frame));
        } else if (!inside(l.box, l.panel, tol + 1)) {
            faults.push_back(name + " leaves " + l.panelName + " " + describe(l.panel));
        }
        // Contrast where the text is: its centre and the middle of each half.
        const engine::Color3B text = l.label->displayedColor();
        // 21 is the highest possible ratio, so any lower sample replaces it.
        double worst = 21;
        engine::Color3B worstUnder;
        const float ys = l.box.midY();
        for (float fx : {0.25f, 0.5f, 0.75f}) {
            // For a text 100 wide from x 20 the samples lie at 45, 70 and 95, at mid-height, and
            // the worst one decides.
            const Vec2 q(l.box.minX() + fx * l.box.size.width, ys);
            const engine::Color3B under = walk.colourUnder(q, l.order);
            const double ratio = contrastRatio(text, under);
            if (ratio < worst) worst = ratio, worstUnder = under;
        }
        const float points = drawnTextPoints(l.label);
        const bool large = points >= settings.largeTextPoints;
        const double needed = large ? settings.minLargeContrast : settings.minContrast;
        if (worst < needed) {
            char buf[200];
            std::snprintf(buf, sizeof buf, " has contrast %.2f:1 (%d,%d,%d on %d,%d,%d), needs %.1f:1 at %.1f points",
                          worst, text.r, text.g, text.b, worstUnder.r, worstUnder.g, worstUnder.b, needed,
                          static_cast<double>(points));
            faults.push_back(name + buf);
        }
    }
    for (const std::string& c : walk.cut) faults.push_back(c);

    // What is drawn over what: only what is on top of the front-most popup.
    std::vector<const Drawn*> seen;
    for (const Drawn& d : walk.drawn)
        if (d.order > walk.frontBlocker) seen.push_back(&d);
    auto kind = [](const Drawn& d) { return d.text ? std::string("text '") : std::string("picture '"); };
    for (size_t i = 0; i < seen.size(); ++i) {
        // `j` starts after `i` and the list is in drawing order, so `b` is the one drawn on top.
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Drawn& a = *seen[i];
            const Drawn& b = *seen[j];
            const Rect o = intersection(a.box, b.box);
            if (o.size.width < settings.minOverlap || o.size.height < settings.minOverlap) continue;
            if (coversByDesign(a, b, frame)) continue;
            // Counts only points where both really draw, so overlapping boxes with clear corners
            // can pass.
            const float area = coveredArea(o, a.opaque, b.opaque);
            if (area < settings.minCovered) continue;
            char buf[64];
            std::snprintf(buf, sizeof buf, " (%.0f square points)", static_cast<double>(area));
            faults.push_back(kind(a) + a.path + "' " + describe(a.box) + " is partly hidden under " + kind(b) +
                             b.path + "' " + describe(b.box) + buf);
        }
    }
    for (const Control* c : touchable) {
        for (const Drawn* d : seen) {
            // Things drawn before the control, parts of any button and the control's own
            // descendants are no obstruction.
            if (d->order < c->order || d->control || isAncestor(c->node, d->node)) continue;
            const Rect o = intersection(c->box, d->box);
            if (o.size.width < settings.minOverlap || o.size.height < settings.minOverlap) continue;
            // The control's whole box takes touches, so only the thing above it is tested for
            // opacity.
            const float area = coveredArea(o, d->opaque, nullptr);
            if (area < settings.minCovered) continue;
            faults.push_back(kind(*d) + d->path + "' " + describe(d->box) + " is drawn over the touch area of '" +
                             c->path + "' " + describe(c->box));
        }
        if (settings.minControlSize > 0) {
            // The unclipped box is measured, so a button half scrolled out of view is not called
            // too small.
            const Rect full = contentBox(c->node);
            float need = settings.minControlSize;
            const float floor = settings.knownShortFloor ? settings.knownShortFloor(c->path) : 0.f;
            // A known short control is held to its own floor, less 0.05 for rounding: with a
            // minimum of 48 and a floor of 40, 39.95 is needed. A floor above the minimum changes
            // nothing, and 0 means that none is known.
            if (floor > 0) need = std::min(need, floor - 0.05f);
            if (std::min(full.size.width, full.size.height) + 0.01f < need) {
                char buf[128];
                if (floor > 0)
                    std::snprintf(buf, sizeof buf, " is smaller than %.1f points (known short of %.1f, but not below %.1f)",
                                  static_cast<double>(floor), static_cast<double>(settings.minControlSize),
                                  static_cast<double>(floor));
                else
                    std::snprintf(buf, sizeof buf, " is smaller than %.1f points", static_cast<double>(need));
                faults.push_back("control '" + c->path + "' " + describe(full) + buf);
            }
        }
    }
    return faults;
}

}  // namespace layout
