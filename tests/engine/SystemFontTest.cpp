/*
 * Resolves system fonts by name or path, measures and renders text with them, and checks that a
 * label shows the result as one textured quad. Expected label sizes come from measuring the same
 * text directly with the fixture's font, so few glyph sizes are written down here. Rendered images
 * are judged by where their ink lies, not pixel by pixel. The Director, the file utilities and the
 * caches are shared by the whole process, so the fixture puts them into a known state before each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/labels/BitmapFontCache.h"
#include "engine/labels/Label.h"
#include "engine/labels/SystemFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

// The fonts must be installed in this directory; the exact paths expected below are built from it.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Columns and rows of the image that hold any ink.
struct Ink {
    // -1 means no ink was found; otherwise both ends are inclusive.
    int left = -1, right = -1, top = -1, bottom = -1;
};
// Rows are scanned from the top, so the first inked row fixes top and the last one seen is left in
// bottom. Left and right need a comparison for each pixel.
Ink inkOf(const SystemFont::Image& img) {
    Ink ink;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Alpha is the fourth of a pixel's four bytes. In an image 10 wide, pixel (2, 1) has
            // it at (1 * 10 + 2) * 4 + 3 = 51.
            if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] == 0) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
        }
    return ink;
}

}  // namespace

class SystemFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setContentScaleFactor(1);
        FileUtils::instance().setAssetRoot(QUIZ_TEST_DATA_DIR "/engine");
        TextureCache::instance().purge();
        // Textures are decoded during the call, so a test can use them at once.
        TextureCache::instance().setAsyncDecoding(false);
        BitmapFontCache::instance().clear();
        sans = SystemFont::create("DejaVuSans");
        // A fatal failure here makes the test framework skip the test body, so tests may use the
        // font without checking it.
        ASSERT_TRUE(sans);
    }
    void TearDown() override {
        // Runs after a failed test too, so a factor of 2 set by a test does not reach other
        // fixtures in the process.
        Director::instance().setContentScaleFactor(1);
        TextureCache::instance().purge();
    }
    // The returned span is only a view of the renderer's commands, so read it before drawing
    // again.
    std::span<const RenderCommand> draw(Node& node) {
        renderer.beginFrame(Color4F());
        node.visit(renderer, Mat4::identity(), 0);
        renderer.render();
        return renderer.frameCommands();
    }

    Ptr<SystemFont> sans;
    RecordingRenderer renderer;
};

TEST_F(SystemFontTest, FamilyNamesResolveThroughFontconfig) {
    struct Case {
        std::string name, path;
    };
    const Case cases[] = {
        {"DejaVu Serif", kDejaVu + "DejaVuSerif.ttf"},
        {"DejaVuSerif", kDejaVu + "DejaVuSerif.ttf"},  // fontconfig ignores blanks in family names
        {"DejaVu Sans Mono", kDejaVu + "DejaVuSansMono.ttf"},
        {"DejaVu Sans:bold", kDejaVu + "DejaVuSans-Bold.ttf"},  // a fontconfig pattern
        {kDejaVu + "DejaVuSansMono.ttf", kDejaVu + "DejaVuSansMono.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto font = SystemFont::create(c.name);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->path(), c.path);
    }
    // A family that is not installed gets the system's substitute, a real
    // font file; so does no name at all.
    for (const char* name : {"Arial", "Helvetica", ""}) {
        // Which font stands in depends on the machine, so only the existence of the file is
        // checked.
        SCOPED_TRACE(name);
        auto font = SystemFont::create(name);
        ASSERT_TRUE(font);
        EXPECT_TRUE(std::filesystem::is_regular_file(font->path()));
    }
    EXPECT_EQ(SystemFont::create("Arial"), SystemFont::create("Arial"));  // one face per file
}

TEST_F(SystemFontTest, FilesThatAreNoFontAreRejected) {
    struct Case {
        const char* name;
        const char* logged;
    };
    // The bitmap font file is loaded successfully as such by a later test, so here it is its
    // contents that are refused, not its path.
    const Case cases[] = {
        {"fonts/missing.ttf", "not found"},
        {"fonts/tiny.fnt", "no usable TrueType font"},
        {"fonts/tiny_0.png", "no usable TrueType font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        EXPECT_FALSE(SystemFont::create(c.name));
        EXPECT_TRUE(logs.contains(c.name));
        EXPECT_TRUE(logs.contains(c.logged));
    }
}

TEST_F(SystemFontTest, RendersWhiteInkOfTheMeasuredSize) {
    SystemFont::Image img = sans->render(U"Hello", 20, Size(), TextHAlignment::Left, TextVAlignment::Top);
    Size measured = sans->measure(U"Hello", 20, Size());
    EXPECT_EQ(img.width, static_cast<int>(measured.width));
    EXPECT_EQ(img.height, static_cast<int>(measured.height));
    EXPECT_GT(img.width, 30);
    EXPECT_GT(img.height, 18);
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
    Ink ink = inkOf(img);
    EXPECT_GE(ink.left, 0);  // something was drawn
    // Red stays 255 even in transparent pixels. The shape is in the alpha alone, which lets the
    // quad's colour tint the text.
    for (size_t i = 0; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255);

    // A second line doubles the height; a narrow box wraps and keeps its width.
    EXPECT_FLOAT_EQ(sans->measure(U"Hello\nHello", 20, Size()).height, 2 * measured.height);
    // A height of 0 leaves the box open downwards. One word is wider than 30, as checked above, so
    // two never fit into 60 and each word takes its own line.
    Size wrapped = sans->measure(U"Hello Hello Hello", 20, Size(60, 0));
    EXPECT_FLOAT_EQ(wrapped.width, 60);
    EXPECT_GE(wrapped.height, 3 * measured.height - 1);
    // A word wider than the box is broken.
    EXPECT_GT(sans->measure(U"Hellohellohello", 20, Size(40, 0)).height, measured.height);
}

TEST_F(SystemFontTest, AlignmentMovesTheInkInsideTheBox) {
    const Size box(120, 80);
    // One narrow letter in a box much larger than it, so its ink marks the alignment clearly.
    auto inkAt = [&](TextHAlignment h, TextVAlignment v) {
        return inkOf(sans->render(U"i", 20, box, h, v));
    };
    Ink left = inkAt(TextHAlignment::Left, TextVAlignment::Top);
    Ink centre = inkAt(TextHAlignment::Center, TextVAlignment::Center);
    Ink right = inkAt(TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_LT(left.left, 10);
    // The middle of the box is 120 / 2; the tolerance allows for uneven blank space beside the
    // glyph.
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 60, 3);
    EXPECT_GT(right.right, 110);
    // Image rows count from the top, so a smaller value is higher up.
    EXPECT_LT(left.top, centre.top);
    EXPECT_LT(centre.top, right.top);
    EXPECT_GT(right.bottom, 60);
}

TEST_F(SystemFontTest, LabelShowsItsTextAsOneTexture) {
    auto label = Label::createWithSystemFont("Hello", "Arial", 20);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isSystemFont());
    // The label asks for Arial but is compared with DejaVu Sans, so this holds where fontconfig
    // substitutes that font for Arial. Other tests here rely on the same substitution.
    Size measured = sans->measure(U"Hello", 20, Size());
    EXPECT_EQ(label->contentSize(), measured);

    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(100);
    const auto& cmds = draw(*label);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].quads.size(), 1u);
    EXPECT_EQ(cmds[0].texture->pixelsWide(), static_cast<int>(measured.width));
    // Colour and opacity travel in the vertices, over the white text image.
    EXPECT_EQ(cmds[0].quads[0].tr.color, Color4B(255, 0, 0, 100));
    EXPECT_EQ(cmds[0].quads[0].tr.vertex, Vec3(measured.width, measured.height, 0));
    EXPECT_EQ(label->textSprite()->texture(), cmds[0].texture.get());

    // No letters: the text is one picture.
    EXPECT_EQ(label->letter(0), nullptr);
    EXPECT_TRUE(label->lettersInfo().empty());
}

TEST_F(SystemFontTest, LabelSizeFollowsDimensionsTextAndContentScale) {
    auto label = Label::createWithSystemFont("Hi", "Arial", 20, Size(120, 66), TextHAlignment::Center);
    EXPECT_EQ(label->contentSize(), Size(120, 66));
    // The texture spans the whole box, including the blank space beside the short text.
    EXPECT_EQ(draw(*label)[0].texture->pixelsWide(), 120);

    // Zero dimensions remove the box, so the size follows the text again.
    label->setDimensions(0, 0);
    label->setString("Hi\nthere");
    EXPECT_EQ(label->contentSize(), sans->measure(U"Hi\nthere", 20, Size()));

    // Empty text drops the text sprite altogether, which leaves nothing to draw.
    label->setString("");
    EXPECT_EQ(label->textSprite(), nullptr);
    EXPECT_TRUE(draw(*label).empty());

    Director::instance().setContentScaleFactor(2);
    auto hd = Label::createWithSystemFont("Hi", "Arial", 20);
    // At two pixels per point, size 20 is rendered at 40 pixels. The content size is halved back
    // to points, while the texture keeps its full pixel width.
    Size px = sans->measure(U"Hi", 40, Size());
    EXPECT_EQ(hd->contentSize(), px / 2);
    EXPECT_EQ(draw(*hd)[0].texture->pixelsWide(), static_cast<int>(px.width));
}

TEST_F(SystemFontTest, MissingFontKeepsTheLayoutWithABlankTexture) {
    LogCapture logs;
    auto label = Label::createWithSystemFont("Hello", "fonts/missing.ttf", 20);
    ASSERT_TRUE(label);
    EXPECT_TRUE(logs.contains("fonts/missing.ttf"));
    // The estimate is static and needs no loaded font, so the layout has a size even when the font
    // is missing.
    EXPECT_EQ(label->contentSize(), SystemFont::estimate(U"Hello", 20, Size()));
    const auto& cmds = draw(*label);
    ASSERT_EQ(cmds.size(), 1u);
    // The quad is still drawn, but every alpha byte is 0, so nothing shows.
    for (size_t i = 3; i < cmds[0].texture->pixels().size(); i += 4) ASSERT_EQ(cmds[0].texture->pixels()[i], 0);
}

TEST_F(SystemFontTest, BadFontSizesAreLoggedAndIgnored) {
    auto label = Label::createWithSystemFont("Hi", "Arial", 20);
    // One label serves all three values, so each refusal must leave 20 in place for the next.
    for (float bad : {0.f, -3.f, 1e6f}) {
        LogCapture logs;
        label->setSystemFontSize(bad);
        EXPECT_TRUE(logs.contains("system font size"));
        EXPECT_FLOAT_EQ(label->systemFontSize(), 20);
    }
}

TEST_F(SystemFontTest, LabelSwitchesBetweenSystemAndBitmapFonts) {
    auto label = Label::createWithBMFont("fonts/tiny.fnt", "AB");
    ASSERT_TRUE(label);
    // Called for its effect: it creates a letter sprite as a child, which the switch then has to
    // remove.
    label->letter(0);
    label->setSystemFontName("Arial");
    EXPECT_TRUE(label->isSystemFont());
    EXPECT_EQ(label->bitmapFont(), nullptr);
    EXPECT_NE(label->textSprite(), nullptr);
    EXPECT_EQ(label->childCount(), 1u);  // the letter sprite went, the text sprite came

    ASSERT_TRUE(label->setBMFontFilePath("fonts/tiny.fnt"));
    EXPECT_FALSE(label->isSystemFont());
    EXPECT_EQ(label->textSprite(), nullptr);
    // Letter sprites are made only on request, and none was asked for since the switch back.
    EXPECT_EQ(label->childCount(), 0u);
    EXPECT_EQ(label->contentSize(), Size(19, 16));
}
