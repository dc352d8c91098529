#pragma once
// Column-major 4x4 matrix, as OpenGL expects it. Node transforms are 2-D
// affine maps stored in it (with the node's z in the translation).
#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(float x, float y, float z = 0);
    static Mat4 scale(float sx, float sy, float sz = 1);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
    static Mat4 affine(float a, float b, float c, float d, float tx, float ty, float z = 0);

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4&) const = default;

    Vec2 transformPoint(Vec2 p) const;
    Vec3 transformPoint(Vec3 p) const;
    Rect transformRect(const Rect& r) const;  // bounding box of the mapped corners
    Mat4 inverse() const;                     // general inverse; identity if singular

    float tx() const { return m[12]; }
    float ty() const { return m[13]; }
};

}  // namespace engine
