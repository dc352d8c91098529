#pragma once
// Vertex and state types shared by the renderer, sprites and draw nodes.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

struct Tex2F {
    float u = 0, v = 0;
    constexpr bool operator==(const Tex2F&) const = default;
};

struct V3F_C4B_T2F {
    Vec3 vertex;
    Color4B color;
    Tex2F texCoord;
    constexpr bool operator==(const V3F_C4B_T2F&) const = default;
};

// One textured rectangle: corners bottom-left, bottom-right, top-left, top-right.
struct Quad {
    V3F_C4B_T2F bl, br, tl, tr;
    constexpr bool operator==(const Quad&) const = default;
};

// Blend factors carry the OpenGL enumerants so the GL backend uses them as they are.
struct BlendFunc {
    static constexpr uint32_t kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
    uint32_t src = kSrcAlpha;
    uint32_t dst = kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaNonPremultiplied() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    static constexpr BlendFunc alphaPremultiplied() { return {kOne, kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {kSrcAlpha, kOne}; }
    static constexpr BlendFunc disable() { return {kOne, kZero}; }
};

}  // namespace engine
