/*
 * Keeps an axis-aligned rectangle as its lowest corner and a size, and derives the far edges and
 * the middle on each call. The tests expect sides of 0 or more: with a negative width maxX() falls
 * below minX() and no point is contained.
 */
#pragma once
#include <algorithm>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }

    // Bounds included.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Bounds excluded.
    constexpr bool strictlyContains(Vec2 p) const {
        return p.x > minX() && p.x < maxX() && p.y > minY() && p.y < maxY();
    }
    // Touching counts: spans 0..10 and 10..20 intersect, since just a real gap on one axis
    // separates two rectangles.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
