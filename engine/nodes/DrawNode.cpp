/*
 * Turns shapes into coloured triangles when they are requested and submits the stored list on each
 * draw. The shape methods check their input, compute corner points and go through addQuad() or
 * addTriangle(), which append to vertices_; rectangles are passed on to drawPolygon(). draw()
 * copies that list into the reused command and applies opacity to the copy, so shapes persist
 * until clear().
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr int kCapSlices = 8;        // triangles per round end of a segment
// The offset is divided by at least this cosine, and 1 / 0.25 = 4.
constexpr float kMinMitreCos = 0.25f;  // mitres of sharp corners stop at 4 half widths

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 normalized(Vec2 v) {
    float len = v.length();
    // A zero vector stands for "no direction"; callers compare against Vec2() to catch it.
    return len > 0 ? v / len : Vec2();
}

// Consecutive duplicates (and a closing copy of the first point) removed.
std::vector<Vec2> distinctCorners(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points)
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    return out;
}

// Adding 127 rounds to nearest: 200 at opacity 128 gives 25727 / 255 = 100.
uint8_t scaled(uint8_t v, uint8_t opacity) { return static_cast<uint8_t>((v * opacity + 127) / 255); }

}  // namespace

Ptr<DrawNode> DrawNode::create(float defaultLineWidth) {
    auto node = make<DrawNode>();
    if (!node->init()) return nullptr;
    // Goes through the setter's check, so a negative or NaN width leaves the member's default in
    // place.
    node->setLineWidth(defaultLineWidth);
    return node;
}

void DrawNode::setLineWidth(float w) {
    // Written as a negated comparison so that NaN is rejected along with negative widths.
    if (!(w >= 0)) {
        log("DrawNode: line width %f ignored", static_cast<double>(w));
        return;
    }
    lineWidth_ = w;
}

void DrawNode::clear() { vertices_.clear(); }

void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    vertices_.push_back({{a.x, a.y, 0}, color, {}});
    vertices_.push_back({{b.x, b.y, 0}, color, {}});
    vertices_.push_back({{c.x, c.y, 0}, color, {}});
}

void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    std::vector<Vec2> p = distinctCorners(points);
    const size_t n = p.size();
    if (n < 3) {
        log("DrawNode: polygon needs at least 3 distinct points, got %zu", n);
        return;
    }
    if (!(borderWidth >= 0)) {
        log("DrawNode: polygon border width %f ignored", static_cast<double>(borderWidth));
        borderWidth = 0;
    }

    Color4B fill = fillColor.toBytes();
    if (fill.a > 0)
        for (size_t i = 1; i + 1 < n; ++i) addTriangle(p[0], p[i], p[i + 1], fill);

    Color4B border = borderColor.toBytes();
    if (borderWidth <= 0 || border.a == 0) return;

    // Outward normals of the edges p[i] -> p[i + 1], whichever way the corners wind.
    float area2 = 0;
    // Shoelace sum, twice the signed area: the rectangle (0,0), (2,0), (2,1), (0,1) gives 4. It is
    // positive for counter-clockwise corners with y up, and the sign flips the normals for the
    // other winding.
    for (size_t i = 0; i < n; ++i) area2 += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    const float side = area2 < 0 ? -1.f : 1.f;
    std::vector<Vec2> normals(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 d = normalized(p[(i + 1) % n] - p[i]);
        normals[i] = Vec2(d.y, -d.x) * side;
    }

    // Mitred corners: both edges meeting at a corner share its two band points.
    const float half = borderWidth / 2;
    std::vector<Vec2> outer(n), inner(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = normals[(i + n - 1) % n], next = normals[i];
        Vec2 m = normalized(prev + next);
        // Opposite normals, where the outline folds back on itself, cancel out; the next edge's
        // normal then serves as the direction.
        if (m == Vec2()) m = next;
        // The dot product is the cosine of half the turn. At a right angle with border width 2,
        // half is 1 and the offset is 1 / 0.707 = 1.414 long, which keeps both bands at full
        // width.
        Vec2 offset = m * (half / std::max(dot(m, next), kMinMitreCos));
        outer[i] = p[i] + offset;
        inner[i] = p[i] - offset;
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        addQuad(inner[i], outer[i], outer[j], inner[j], border);
    }
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 dest, const Color4F& color) {
    // The corners run around the edge, as the fan needs. If the points share an x or y, only two
    // distinct corners remain and drawPolygon() logs and draws nothing.
    drawPolygon({origin, {dest.x, origin.y}, dest, {origin.x, dest.y}}, color, 0, color);
}

void DrawNode::drawRect(Vec2 origin, Vec2 dest, const Color4F& color) {
    drawPolygon({origin, {dest.x, origin.y}, dest, {origin.x, dest.y}}, Color4F(0, 0, 0, 0), lineWidth_, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    if (!(radius > 0)) {
        log("DrawNode: segment radius %f ignored", static_cast<double>(radius));
        return;
    }
    Color4B c = color.toBytes();
    Vec2 d = normalized(to - from);
    if (d == Vec2()) d = Vec2(1, 0);  // a point: the two ends make a full disc
    Vec2 n(-d.y, d.x);
    // A segment has 2 body triangles plus 8 per cap, 18 in all; a point has just the 16 of its
    // caps.
    if (!(from == to)) addQuad(from - n * radius, to - n * radius, to + n * radius, from + n * radius, c);

    // Half discs round both ends: at `to` from +n through +d to -n, at `from` the other way.
    auto cap = [&](Vec2 centre, Vec2 startDir, Vec2 forward) {
        Vec2 last = centre + startDir * radius;
        for (int k = 1; k <= kCapSlices; ++k) {
            float a = std::numbers::pi_v<float> * static_cast<float>(k) / kCapSlices;
            // Sweeps from startDir (angle 0) through forward (k = 4, a quarter turn) to -startDir
            // (k = 8), so the cap meets both sides of the body.
            Vec2 dir = startDir * std::cos(a) + forward * std::sin(a);
            Vec2 next = centre + dir * radius;
            addTriangle(centre, last, next, c);
            last = next;
        }
    };
    cap(to, n, d);
    cap(from, -n, -d);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    Vec2 d = normalized(to - from);
    // Equal end points or a zero line width draw nothing, without a log line.
    if (d == Vec2() || lineWidth_ <= 0) return;
    Vec2 n = Vec2(-d.y, d.x) * (lineWidth_ / 2);
    addQuad(from - n, to - n, to + n, from + n, color.toBytes());
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (vertices_.empty()) return;
    RenderCommand& cmd = command_;
    cmd.type = RenderCommand::Type::Triangles;
    cmd.globalZ = globalZOrder();
    cmd.flags = flags;
    cmd.transform = transform;
    cmd.blend = blend_;
    static const std::string key = ProgramCache::kPositionColor;  // made once: no string per frame
    cmd.programState = ProgramCache::instance().sharedProgramStateForKey(key);
    cmd.vertices.assign(vertices_.begin(), vertices_.end());
    const uint8_t opacity = displayedOpacity();
    // Scaling the copy rather than vertices_ keeps opacity from compounding frame after frame.
    if (opacity != 255)
        for (V3F_C4B_T2F& v : cmd.vertices) v.color.a = scaled(v.color.a, opacity);
    renderer.addCommand(cmd);
}

}  // namespace engine
