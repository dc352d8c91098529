/*
 * Reads the framebuffer into one buffer, then copies it row by row, in reverse order, into the one
 * it returns.
 */
#include "engine/render/gles2/GlReadback.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

std::vector<uint8_t> readFramebufferRgba(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> rows(bottomUp.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    // With a height of 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(rows.data() + static_cast<size_t>(y) * stride,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
    return rows;
}

}  // namespace engine
