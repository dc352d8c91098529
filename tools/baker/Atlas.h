#pragma once
// Packs named images into one texture and describes the frames in the
// common XML property-list layout (values in pixels, nothing rotated),
// written by the engine's property-list writer.
#include <string>
#include <vector>

#include "Raster.h"

namespace baker {

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Packs the sizes into the smallest power-of-two texture (up to 4096 a side)
// with `padding` pixels around each; false when they do not fit. Positions
// come back in input order.
bool packRects(const std::vector<PackedRect>& sizes, int padding, int& textureWidth, int& textureHeight,
               std::vector<PackedRect>& placed);

// Copies `src` into `dst` at (x, y) and repeats its border pixels `extrude`
// pixels outwards, so bilinear sampling at the frame's edge never picks up a
// neighbour.
void blit(Image& dst, const Image& src, int x, int y, int extrude);

class Atlas {
public:
    // Frames keep the order they were added in, in the texture and in the description.
    void add(std::string frameName, Image image);

    // Packs the frames; false (after printing why) when they do not fit.
    bool build(const std::string& what);

    const Image& texture() const { return texture_; }
    // The property list, naming `textureFileName` as its texture.
    std::string plist(const std::string& textureFileName) const;

private:
    struct Frame {
        std::string name;
        Image image;
        PackedRect rect;
    };
    std::vector<Frame> frames_;
    Image texture_;
};

}  // namespace baker
