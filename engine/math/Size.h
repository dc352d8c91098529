/*
 * A width and height pair whose operators apply one factor to both sides; equality compares the
 * floats exactly, without tolerance.
 */
#pragma once
#include "engine/math/Vec2.h"

namespace engine {

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

}  // namespace engine
