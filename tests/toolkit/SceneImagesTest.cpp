/*
 * Checks a list of the pictures a screen will need, worked out from its scene file without
 * building any nodes. The test writes a small set of scene, font and image files and compares the
 * list in order, then changes the macros and the file to show that the answer follows both.
 */
#include "toolkit/SceneImages.h"

#include <gtest/gtest.h>

#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// What a screen will ask the texture cache for, found from its file alone:
// files by the name the sprite asks by (macros expanded), font pages by the
// font's own page path; atlas frames, repeats and what nothing draws left out.
TEST(SceneImages, ListPlainImagesAndFontPagesOnceFollowingIncludes) {
    harness::TempAssets assets;
    harness::Harness h{harness::Options{.assetRoot = assets.root().string()}};
    toolkit::setResolutionSuffix("-lowres");
    assets.write("fonts/f.fnt",
                 "info face=\"F\" size=10\n"
                 "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n"
                 "page id=0 file=\"f_0.png\"\n"
                 "chars count=1\n"
                 "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n");
    // The font names its page relative to itself, so the expected entry is the full path in the
    // fonts folder, while plain images keep the name used in the scene file.
    assets.writePng("fonts/f_0.png", 8, 8);
    assets.write("part.xml",
                 "<scene><menu><menuitem normal=\"btn.png\" selected=\"btn-on.png\" disabled=\"atlas::off.png\"/>"
                 "</menu></scene>");
    assets.write("screen.xml",
                 "<scene>\n"
                 "  <sprite name=\"sky\" image=\"bg$(res).png\"/>\n"
                 "  <sprite image=\"atlas::frame.png\"/>\n"
                 "  <label text=\"A\" bmfont=\"fonts/f.fnt\"/>\n"
                 "  <label text=\"AA\" bmfont=\"fonts/f.fnt\"/>\n"
                 "  <sprite image=\"bg$(res).png\"/>\n"
                 "  <include file=\"part.xml\"/>\n"
                 "  <label text=\"no picture\" font=\"Arial\"/>\n"
                 "</scene>\n");

    const std::vector<std::string> images = toolkit::sceneImages("screen.xml");
    // In document order: the sky, the font page from the first label, then the two buttons of the
    // included file. The second label and the second background repeat earlier entries, the atlas
    // frames are skipped, and a system font needs no picture.
    const std::vector<std::string> expected = {"bg-lowres.png", assets.path("fonts/f_0.png"), "btn.png", "btn-on.png"};
    EXPECT_EQ(images, expected);
    // The same file is asked for again with a different suffix, so a result remembered by path
    // alone would be wrong.
    toolkit::setResolutionSuffix("");
    EXPECT_EQ(toolkit::sceneImages("screen.xml").front(), "bg.png") << "the answer follows the macros";
    assets.write("screen.xml", "<scene><sprite image=\"other.png\"/></scene>");
    EXPECT_EQ(toolkit::sceneImages("screen.xml"), std::vector<std::string>{"other.png"}) << "and the file's text";

    // A file that cannot be read gives an empty list and a log line, not a failure the caller must
    // handle.
    EXPECT_TRUE(toolkit::sceneImages("missing.xml").empty());
    EXPECT_TRUE(h.logged("missing.xml"));
}

}  // namespace
