#include <gtest/gtest.h>

#include "Raster.h"

namespace baker {
namespace {

const uint8_t* pixel(const Image& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
}

TEST(CanvasFill, CoversInsideFullyOutsideNotAndTheEdgePartly) {
    Canvas c(20, 20);
    c.fill(rect(5, 5, 10, 10), rgb(0xFF0000));
    c.fill(circle(10, 10, 3.25f), rgb(0x0000FF, 0.5f));
    Image img = c.toImage();
    EXPECT_EQ(pixel(img, 6, 6)[3], 255);
    EXPECT_EQ(pixel(img, 6, 6)[0], 255);
    EXPECT_EQ(pixel(img, 1, 1)[3], 0);
    // Half-covered blue over red: colour blends, the red square keeps it opaque.
    EXPECT_EQ(pixel(img, 10, 10)[3], 255);
    EXPECT_NEAR(pixel(img, 10, 10)[0], 128, 1);
    EXPECT_NEAR(pixel(img, 10, 10)[2], 128, 1);
    // A pixel straddling the circle's edge is only partly blue.
    int edge = pixel(img, 13, 10)[2];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 128);
}

TEST(CanvasBleed, TransparentBorderTakesNeighbourColourButStaysTransparent) {
    Canvas c(10, 1);
    c.fill(rect(0, 0, 3, 1), rgb(0x20C040));
    Image img = c.toImage();
    EXPECT_EQ(pixel(img, 2, 0)[3], 255);
    for (int x : {3, 4}) {  // within the two bled pixels
        EXPECT_EQ(pixel(img, x, 0)[3], 0) << x;
        EXPECT_EQ(pixel(img, x, 0)[1], 0xC0) << x;
    }
    EXPECT_EQ(pixel(img, 6, 0)[1], 0) << "farther pixels stay black";
}

}  // namespace
}  // namespace baker
