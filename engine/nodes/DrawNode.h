#pragma once
// A node that draws filled and outlined shapes in its own space. Shapes are
// kept as coloured triangles until clear(); each frame the node hands them
// to the renderer as one untextured Triangles command (the colour program),
// with its alpha scaled by the node's displayed opacity.
//
// Widths are full widths in points: a polygon outline and a line are bands of
// that width centred on the edge; a segment's radius is half its width.
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class DrawNode : public Node {
public:
    static Ptr<DrawNode> create(float defaultLineWidth = 2);

    // Convex polygon, filled as a fan from the first point, with an outline of
    // `borderWidth` when that is above 0. A transparent fill or border is left
    // out. Fewer than three distinct points are logged and ignored.
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    // Axis-aligned rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 dest, const Color4F& color);
    // Outline of that rectangle, lineWidth() wide.
    void drawRect(Vec2 origin, Vec2 dest, const Color4F& color);
    // Thick segment with round ends, 2 * radius wide.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    // Straight band lineWidth() wide, square ends flush with the points.
    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    void clear();

    float lineWidth() const { return lineWidth_; }
    void setLineWidth(float w);
    const BlendFunc& blendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b) { blend_ = b; }

    // Three per triangle, in node space, colours before opacity.
    const std::vector<V3F_C4B_T2F>& vertices() const { return vertices_; }
    size_t triangleCount() const { return vertices_.size() / 3; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);  // a b c d around the edge

    std::vector<V3F_C4B_T2F> vertices_;
    float lineWidth_ = 2;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    RenderCommand command_;  // reused every frame
};

}  // namespace engine
