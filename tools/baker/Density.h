#pragma once
// The three asset densities. Sizes are designed in points; each density
// draws them at its pixels-per-point, the content scale factor the game sets
// for that density, so a frame shows at the same size on every screen.
#include <array>
#include <cmath>
#include <string>

namespace baker {

struct Density {
    std::string suffix;    // "", "-midres" or "-lowres"
    float pixelsPerPoint;  // 4.26, 2.13 or 1.0

    int px(float points) const { return static_cast<int>(std::lround(points * pixelsPerPoint)); }
    float pxf(float points) const { return points * pixelsPerPoint; }
};

inline const std::array<Density, 3>& densities() {
    static const std::array<Density, 3> all{{{"", 4.26f}, {"-midres", 2.13f}, {"-lowres", 1.0f}}};
    return all;
}

}  // namespace baker
