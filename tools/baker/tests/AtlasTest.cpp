/*
 * Exercises the atlas code in three stages: packing rectangles into a texture, copying a picture
 * into its place with its border repeated, and writing the property list that names the frames.
 * The packing and copying tests call the free functions directly. The plist test goes through
 * Atlas, where pictures are added first, then built, and only then described.
 */
#include <gtest/gtest.h>

#include "Atlas.h"

namespace baker {
namespace {

// True when the rects come closer than `gap` pixels on both axes. With a at x 2 and 10 wide and a
// gap of 2, b at x 13 still counts (13 < 14) and b at x 14 does not.
bool overlaps(const PackedRect& a, const PackedRect& b, int gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

TEST(AtlasPacking, PlacesEveryRectInsideWithoutOverlapKeepingInputOrder) {
    std::vector<PackedRect> sizes;
    // Widths vary from 10 to 59 and heights from 5 to 44 in a fixed pattern, so a failure repeats
    // on the next run.
    for (int i = 0; i < 40; ++i) sizes.push_back(PackedRect{0, 0, 10 + (i * 7) % 50, 5 + (i * 13) % 40});
    sizes.push_back(PackedRect{0, 0, 0, 0});  // an empty glyph still gets a place
    int w = 0, h = 0;
    std::vector<PackedRect> placed;
    ASSERT_TRUE(packRects(sizes, 2, w, h, placed));
    ASSERT_EQ(placed.size(), sizes.size());
    // Clearing the lowest set bit leaves 0 only for a power of two (or 0, which the bounds checks
    // below rule out).
    EXPECT_EQ(w & (w - 1), 0) << "width is a power of two";
    EXPECT_EQ(h & (h - 1), 0) << "height is a power of two";
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].width, sizes[i].width);
        EXPECT_EQ(placed[i].height, sizes[i].height);
        EXPECT_GE(placed[i].x, 2);
        EXPECT_GE(placed[i].y, 2);
        EXPECT_LE(placed[i].x + placed[i].width + 2, w);
        EXPECT_LE(placed[i].y + placed[i].height + 2, h);
        for (size_t j = 0; j < i; ++j) {
            // An empty rect has no pixels to collide, yet overlaps() could still report it for
            // lying within the gap.
            if (sizes[i].width > 0 && sizes[j].width > 0) {
                EXPECT_FALSE(overlaps(placed[i], placed[j], 2)) << "rects " << j << " and " << i;
            }
        }
    }
}

TEST(AtlasPacking, RefusesWhatCannotFitTheLargestTexture) {
    int w = 0, h = 0;
    std::vector<PackedRect> placed;
    EXPECT_FALSE(packRects({PackedRect{0, 0, 5000, 10}}, 0, w, h, placed));
}

TEST(AtlasBlit, RepeatsTheBorderPixelsIntoThePadding) {
    Image src;
    src.width = src.height = 2;
    // All four channels of a pixel hold the same number, so reading the first one in at() tells
    // which source pixel landed there.
    src.rgba = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    Image dst;
    dst.width = dst.height = 6;
    dst.rgba.assign(6 * 6 * 4, 0);
    // The 2 x 2 picture fills columns and rows 2 to 3, and the extrusion of 1 adds the ring at 1
    // and 4. Columns and rows 0 and 5 must stay zero.
    blit(dst, src, 2, 2, 1);
    auto at = [&](int x, int y) { return dst.rgba[static_cast<size_t>(y * 6 + x) * 4]; };
    EXPECT_EQ(at(2, 2), 1);
    EXPECT_EQ(at(3, 3), 4);
    EXPECT_EQ(at(1, 1), 1) << "corner extruded";
    EXPECT_EQ(at(4, 2), 2) << "right edge extruded";
    EXPECT_EQ(at(3, 4), 4) << "bottom edge extruded";
    EXPECT_EQ(at(0, 0), 0) << "nothing beyond the extrusion";
    EXPECT_EQ(at(5, 5), 0);
}

TEST(AtlasPlist, DescribesFramesInPixelsWithEscapedNames) {
    Atlas atlas;
    Image img;
    img.width = 3;
    img.height = 4;
    img.rgba.assign(3 * 4 * 4, 255);
    atlas.add("&.png", img);
    atlas.add("\xC3\x87.png", img);
    ASSERT_TRUE(atlas.build("test"));
    std::string plist = atlas.plist("keys.png");
    EXPECT_NE(plist.find("<key>&amp;.png</key>"), std::string::npos);
    EXPECT_NE(plist.find("<key>\xC3\x87.png</key>"), std::string::npos);
    // The first frame sits at (2,2), behind the atlas's padding, with its unscaled size of 3 x 4.
    EXPECT_NE(plist.find("<string>{{2,2},{3,4}}</string>"), std::string::npos) << plist;
    EXPECT_NE(plist.find("<string>{3,4}</string>"), std::string::npos);
    EXPECT_NE(plist.find("<key>rotated</key>\n\t\t\t<false/>"), std::string::npos) << plist;
    EXPECT_NE(plist.find("<string>keys.png</string>"), std::string::npos);
    EXPECT_NE(plist.find("<string>{" + std::to_string(atlas.texture().width) + "," +
                         std::to_string(atlas.texture().height) + "}</string>"),
              std::string::npos);
    EXPECT_LT(plist.find("&amp;.png"), plist.find("\xC3\x87.png")) << "frames keep the order they were added in";
}

}  // namespace
}  // namespace baker
