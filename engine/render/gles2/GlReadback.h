#pragma once
// Reads the current GL framebuffer back as RGBA8 rows from the top (GL's
// rows start at the bottom): screenshots, and tests comparing frames.
#include <cstdint>
#include <vector>

namespace engine {

// The `width` x `height` pixels at the framebuffer's origin; empty for a size of zero or less.
std::vector<uint8_t> readFramebufferRgba(int width, int height);

}  // namespace engine
