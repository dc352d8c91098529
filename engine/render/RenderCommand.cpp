/*
 * Works out triangle counts and world-space geometry from a command's own lists. The type decides
 * which lists are read, so clip commands give no triangles, no points and empty bounds.
 */
#include "engine/render/RenderCommand.h"

#include <algorithm>

namespace engine {

size_t RenderCommand::triangleCount() const {
    switch (type) {
        case Type::Quads: return quads.size() * 2;
        // Whole division drops an incomplete triangle: 6 indices count as 2, and 4 unindexed
        // vertices as 1.
        case Type::Triangles: return (indices.empty() ? vertices.size() : indices.size()) / 3;
        default: return 0;
    }
}

std::vector<Vec3> RenderCommand::worldPositions() const {
    std::vector<Vec3> out;
    if (type == Type::Quads) {
        out.reserve(quads.size() * 4);
        for (const Quad& q : quads)
            for (const V3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) out.push_back(transform.transformPoint(v->vertex));
    } else if (type == Type::Triangles) {
        out.reserve(vertices.size());
        for (const V3F_C4B_T2F& v : vertices) out.push_back(transform.transformPoint(v.vertex));
    }
    return out;
}

Rect RenderCommand::worldBounds() const {
    std::vector<Vec3> points = worldPositions();
    if (points.empty()) return {};
    // Starting from the first point, not from zero, keeps the origin out of the box.
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
