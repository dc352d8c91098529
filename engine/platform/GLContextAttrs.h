#pragma once
// Bit depths of the drawing surface, asked for before the window exists.

namespace engine {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
    int multisamplingCount = 0;  // 0: no multisampling
    constexpr bool operator==(const GLContextAttrs&) const = default;
};

}  // namespace engine
