/*
 * Checks bitmap-font labels from text to drawn quads: layout size, one command per font page,
 * colours, shrinking, and the letter sprites through which a single glyph can be changed. Most
 * tests create a label with `tiny`, alter it, and pass it to `draw`, which records one frame whose
 * vertices are compared with numbers worked out from the fixture font. The director and the
 * texture and font caches are shared by the whole process, so each test starts by resetting them.
 * Content scale has to be set before a font is loaded, since it decides the size of the result in
 * points.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/labels/BitmapFontCache.h"
#include "engine/labels/Label.h"
#include "engine/labels/LabelLetter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

// Bitmap-font labels over the fixture font fonts/tiny.fnt (page 0 is 64x32
// pixels, page 1 16x16; glyph metrics are listed in TextLayoutTest.cpp).
class LabelTest : public ::testing::Test {
protected:
    // The content scale and asset root are in place before a test loads its font. Decoding is made
    // synchronous so that no test has to wait for a page image.
    void SetUp() override {
        Director::instance().reset();
        Director::instance().setContentScaleFactor(1);
        FileUtils::instance().setAssetRoot(QUIZ_TEST_DATA_DIR "/engine");
        TextureCache::instance().purge();
        TextureCache::instance().setAsyncDecoding(false);
        BitmapFontCache::instance().clear();
    }
    void TearDown() override {
        // Some tests leave the scale at 2; the director outlives the fixture, so it is put back
        // here.
        Director::instance().setContentScaleFactor(1);
        TextureCache::instance().purge();
        BitmapFontCache::instance().clear();
    }

    // One frame of `node` alone; the commands it drew.
    std::span<const RenderCommand> draw(Node& node) {
        // The returned span only refers to commands held by `renderer`. A test that compares two
        // frames has to copy the first before drawing again.
        renderer.beginFrame(Color4F());
        node.visit(renderer, Mat4::identity(), 0);
        renderer.render();
        return renderer.frameCommands();
    }
    Ptr<Label> tiny(const std::string& text) {
        auto label = Label::createWithBMFont("fonts/tiny.fnt", text);
        EXPECT_TRUE(label);
        return label;
    }
    // Positions may differ by 1e-4 and texture coordinates, which are fractions of a page, by
    // 1e-6; colours must match exactly.
    static void expectSameCorners(const Quad& a, const Quad& b) {
        const V3F_C4B_T2F* va[] = {&a.bl, &a.br, &a.tl, &a.tr};
        const V3F_C4B_T2F* vb[] = {&b.bl, &b.br, &b.tl, &b.tr};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(va[i]->vertex.x, vb[i]->vertex.x, 1e-4);
            EXPECT_NEAR(va[i]->vertex.y, vb[i]->vertex.y, 1e-4);
            EXPECT_NEAR(va[i]->texCoord.u, vb[i]->texCoord.u, 1e-6);
            EXPECT_NEAR(va[i]->texCoord.v, vb[i]->texCoord.v, 1e-6);
            EXPECT_EQ(va[i]->color, vb[i]->color);
        }
    }

    // Separate from the director's renderer, so a frame holds nothing but the node given to
    // `draw`.
    RecordingRenderer renderer;
};

TEST_F(LabelTest, DrawsItsLettersAsOneQuadsCommandFromThePage) {
    auto label = tiny("AB");
    EXPECT_EQ(label->contentSize(), Size(19, 16));
    EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
    label->setPosition(100, 50);
    label->setGlobalZOrder(3);

    const auto& cmds = draw(*label);
    ASSERT_EQ(cmds.size(), 1u);
    const RenderCommand& cmd = cmds[0];
    EXPECT_EQ(cmd.type, RenderCommand::Type::Quads);
    EXPECT_EQ(cmd.texture.get(), label->pageBatch(0)->texture());
    EXPECT_EQ(cmd.texture->pixelsWide(), 64);
    EXPECT_EQ(cmd.globalZ, 3);
    EXPECT_EQ(cmd.blend, BlendFunc::alphaNonPremultiplied());
    ASSERT_EQ(cmd.quads.size(), 2u);

    // 'A': x offset 1, 2 below the top of a 16 high line, 8 x 10, at the page's corner.
    const Quad& a = cmd.quads[0];
    // The line is 16 high and y grows upwards: the top edge is 16 - 2 = 14 and the bottom edge 14
    // - 10 = 4.
    EXPECT_EQ(a.bl.vertex, Vec3(1, 4, 0));
    EXPECT_EQ(a.tr.vertex, Vec3(9, 14, 0));
    // Texture v runs downwards from the top of the page, so the bottom corner has the larger
    // value, 10 of 32 pixels.
    EXPECT_FLOAT_EQ(a.bl.texCoord.v, 10.f / 32);
    EXPECT_FLOAT_EQ(a.tr.texCoord.u, 8.f / 64);
    EXPECT_FLOAT_EQ(a.tr.texCoord.v, 0);
    EXPECT_FLOAT_EQ(cmd.quads[1].bl.vertex.x, 10);
    EXPECT_FLOAT_EQ(cmd.quads[1].bl.texCoord.u, 10.f / 64);

    // Placed by its centre in the parent.
    EXPECT_EQ(cmd.worldBounds(), Rect(91.5f, 46, 17, 10));
    // Scaling works about the same centre. The 19 x 16 box becomes 38 x 32 with its corner at (100
    // - 19, 50 - 16) = (81, 34); the glyph offset (1, 4) doubles to (2, 8), which gives (83, 42).
    label->setScale(2);
    EXPECT_EQ(draw(*label)[0].worldBounds(), Rect(83, 42, 34, 20));
}

TEST_F(LabelTest, EachFontPageDrawsItsOwnCommand) {
    auto label = tiny("AWA");
    const auto& cmds = draw(*label);
    // Quads are grouped by page, not by reading order: both 'A's share the first command although
    // the 'W' from page 1 stands between them.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].texture.get(), label->pageBatch(0)->texture());
    EXPECT_EQ(cmds[0].quads.size(), 2u);
    EXPECT_EQ(cmds[1].texture.get(), label->pageBatch(1)->texture());
    ASSERT_EQ(cmds[1].quads.size(), 1u);
    // The 'W' keeps its place in the text, right after the first 'A', even though it is the first
    // quad of its own command.
    EXPECT_FLOAT_EQ(cmds[1].quads[0].bl.vertex.x, 10);
    EXPECT_EQ(label->pageBatch(2), nullptr);
}

TEST_F(LabelTest, TextChangesAreLaidOutAtOnce) {
    auto label = tiny("A");
    label->setString("AB AB");
    EXPECT_EQ(label->contentSize(), Size(42, 16));
    // The full line of 42 does not fit in 25, so it breaks at the space into two lines, each 19
    // wide and 16 high.
    label->setMaxLineWidth(25);
    EXPECT_EQ(label->contentSize(), Size(19, 32));
    // Zero lifts the limit. Otherwise the text would stay wrapped and the centring below would
    // start from a width of 19 instead of 42.
    label->setMaxLineWidth(0);
    label->setDimensions(60, 40);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_EQ(label->contentSize(), Size(60, 40));
    const Quad& a = draw(*label)[0].quads[0];
    EXPECT_FLOAT_EQ(a.bl.vertex.x, 9 + 1);   // (60 - 42) / 2 + x offset
    EXPECT_FLOAT_EQ(a.tr.vertex.y, 28 - 2);  // (40 + 16) / 2 - y offset
    EXPECT_FLOAT_EQ(label->lineHeight(), 16);
    label->setLineHeight(20);
    EXPECT_FLOAT_EQ(label->lineHeight(), 20);

    // Code points, not bytes; newlines count.
    label->setString("A\xc3\xa9\n");
    // The string has four bytes, but C3 A9 together encode one character, U+00E9, which leaves
    // three.
    EXPECT_EQ(label->stringLength(), 3);
    EXPECT_EQ(label->string(), "A\xc3\xa9\n");
}

TEST_F(LabelTest, MissingGlyphsAreSkippedAndLoggedOncePerCharacter) {
    LogCapture logs;
    auto label = tiny("AxB");
    label->setString("x x");
    size_t reports = 0;
    for (const auto& line : logs.lines())
        if (line.find("no glyph for U+0078") != std::string::npos) ++reports;
    // 'x' occurs three times over the two texts, so one report shows that the memory of reported
    // characters survives a change of text.
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(logs.contains("fonts/tiny.fnt"));
    EXPECT_TRUE(draw(*label).empty());  // spaces and unknown letters draw nothing

    label->setString("AxB");
    const auto& cmds = draw(*label);
    ASSERT_EQ(cmds.size(), 1u);
    ASSERT_EQ(cmds[0].quads.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[0].quads[1].bl.vertex.x, 10);  // no gap for 'x'
}

TEST_F(LabelTest, InvalidUtf8IsLoggedAndReplaced) {
    LogCapture logs;
    // The literal is split because a hex escape takes every hex digit that follows, and 'B' is
    // one.
    auto label = tiny("A\xff" "B");
    EXPECT_TRUE(logs.contains("invalid UTF-8"));
    EXPECT_EQ(label->stringLength(), 3);
    // The replacement counts as a character in `stringLength`, yet adds no quad with this font.
    EXPECT_EQ(draw(*label)[0].quads.size(), 2u);
}

TEST_F(LabelTest, ColourAndOpacityCascadeIntoTheQuads) {
    auto parent = Node::create();
    auto label = tiny("AB");
    parent->addChild(label);
    label->setColor(Color3B(255, 0, 0));
    parent->setOpacity(128);
    for (const Quad& q : draw(*parent)[0].quads) {
        // The parent's opacity reaches the alpha only; red stays 255 because the colour is not
        // premultiplied at this point.
        EXPECT_EQ(q.bl.color, Color4B(255, 0, 0, 128));
        EXPECT_EQ(q.tr.color, Color4B(255, 0, 0, 128));
    }
    // From here the colour is multiplied by the opacity: 255 * 128 / 255 = 128 for red.
    label->setOpacityModifiesRGB(true);
    EXPECT_EQ(draw(*parent)[0].quads[1].br.color, Color4B(128, 0, 0, 128));

    // A new text keeps the look.
    label->setString("BA");
    EXPECT_EQ(draw(*parent)[0].quads[0].tl.color, Color4B(128, 0, 0, 128));
}

TEST_F(LabelTest, LetterSpritesExistOnlyForDrawnLetters) {
    LogCapture logs;  // 'x' is missing from the font
    auto label = tiny("A B\nx");
    struct Case {
        int index;
        bool hasSprite;
    };
    // Indices count every code point, drawn or not: 0 'A', 1 space, 2 'B', 3 newline, 4 the
    // missing 'x'. 5 is past the end and, like -1, must give null.
    const Case cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {4, false}, {5, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(label->letter(c.index) != nullptr, c.hasSprite);
    }
    Sprite* a = label->letter(0);
    EXPECT_EQ(label->letter(0), a);  // cached
    EXPECT_EQ(a->parent(), label.get());
    EXPECT_FALSE(a->isVisible());  // the page draws it, never the sprite itself
    EXPECT_EQ(a->textureAtlas(), label->pageBatch(0)->textureAtlas());
    EXPECT_EQ(a->atlasIndex(), 0u);
    // The atlas index counts drawn quads only: 'B' is character 2 but quad 1, as the space has no
    // quad.
    EXPECT_EQ(label->letter(2)->atlasIndex(), 1u);
}

// Creating a letter sprite must not disturb the picture. Each case draws the label, creates all
// its sprites, draws again and compares every corner, over combinations of content scale and font
// size where the conversions between pixels and points could disagree.
TEST_F(LabelTest, LetterSpritesAreWhereTheLayoutPutTheirQuads) {
    struct Case {
        float contentScale;
        float fontSize;
    };
    const Case cases[] = {{1, 0}, {1, 32}, {2, 0}, {2, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.contentScale << " size " << c.fontSize);
        Director::instance().setContentScaleFactor(c.contentScale);
        // The page textures from the previous case were loaded under another content scale and
        // must not be reused.
        TextureCache::instance().purge();
        TextureCache::instance().setAsyncDecoding(false);
        auto label = Label::create();
        ASSERT_TRUE(label->setBMFontFilePath("fonts/tiny.fnt", Vec2(), c.fontSize));
        label->setString("AV\nWB");
        label->setHorizontalAlignment(TextHAlignment::Right);
        const std::span<const RenderCommand> drawn = draw(*label);
        // Copied because the next `draw` records into the same renderer.
        const std::vector<RenderCommand> before(drawn.begin(), drawn.end());
        // Called for its side effect of creating the sprite; the newline gives null, which does
        // not matter here.
        for (int i = 0; i < label->stringLength(); ++i) label->letter(i);
        std::span<const RenderCommand> after = draw(*label);
        ASSERT_EQ(after.size(), before.size());
        for (size_t k = 0; k < after.size(); ++k) {
            ASSERT_EQ(after[k].quads.size(), before[k].quads.size());
            for (size_t q = 0; q < after[k].quads.size(); ++q) expectSameCorners(after[k].quads[q], before[k].quads[q]);
        }
    }
}

TEST_F(LabelTest, FontSizeScalesGlyphsAndContentScaleMakesPoints) {
    auto big = Label::create();
    ASSERT_TRUE(big->setBMFontFilePath("fonts/tiny.fnt", Vec2(), 32));
    big->setString("AB");
    // Size 32 doubles the font's 19 x 16 text, and with it the glyph offset, from (1, 4) to (2,
    // 8).
    EXPECT_EQ(big->contentSize(), Size(38, 32));
    EXPECT_EQ(draw(*big)[0].quads[0].bl.vertex, Vec3(2, 8, 0));
    EXPECT_FLOAT_EQ(big->letter(0)->scale(), 2);

    Director::instance().setContentScaleFactor(2);
    TextureCache::instance().purge();
    TextureCache::instance().setAsyncDecoding(false);
    auto hd = tiny("AB");
    // At content scale 2, two pixels make a point: 19 x 16 pixels are 9.5 x 8 points.
    EXPECT_EQ(hd->contentSize(), Size(9.5f, 8));
}

TEST_F(LabelTest, AShrinkBoxDrawsATooLongTextSmallerAndItsLettersWithIt) {
    auto big = Label::create();
    ASSERT_TRUE(big->setBMFontFilePath("fonts/tiny.fnt", Vec2(), 32));
    big->setString("AB");
    ASSERT_EQ(big->contentSize(), Size(38, 32));

    big->setShrinkBox({19, 0});  // half as wide as the text: half its size
    EXPECT_NEAR(big->fitScale(), 0.5f, 0.02f);
    EXPECT_LE(big->textExtent().width, 19.f);
    EXPECT_LE(big->contentSize().width, 19.f);
    // A letter's scale combines both factors: 2 from the font size and about 0.5 from the shrink
    // box, so close to 1.
    EXPECT_NEAR(big->letter(0)->scale(), 2 * big->fitScale(), 1e-5);
    const std::vector<RenderCommand> drawn(draw(*big).begin(), draw(*big).end());
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn[0].quads.back().br.vertex.x, 19.f + 1e-3f);

    big->setShrinkBox({0, 20});  // a height box: the lines shrink to it
    // The text is 32 high at full size, so fitting it into 20 takes a factor of about 20 / 32 =
    // 0.625.
    EXPECT_LE(big->textExtent().height, 20.f);
    EXPECT_LT(big->fitScale(), 1.f);
    big->setShrinkBox({100, 100});  // room enough: full size again
    EXPECT_FLOAT_EQ(big->fitScale(), 1.f);
    EXPECT_EQ(big->contentSize(), Size(38, 32));
    // A width of 1 would need 1 / 38, far below the floor, so the fit stops there and the text
    // remains wider than its box.
    big->setShrinkBox({1, 0});  // never below half size
    EXPECT_FLOAT_EQ(big->fitScale(), Label::kMinFitScale);
}

TEST_F(LabelTest, MovingHidingAndColouringALetterChangesOnlyItsQuad) {
    auto label = tiny("AB");
    const Quad b = draw(*label)[0].quads[1];
    Sprite* a = label->letter(0);
    a->setPosition(a->position() + Vec2(5, 0));
    Quad moved = draw(*label)[0].quads[0];
    // The left edge of 'A' moves from 1 to 6, the 5 added to the sprite's position.
    EXPECT_FLOAT_EQ(moved.bl.vertex.x, 6);
    expectSameCorners(draw(*label)[0].quads[1], b);

    a->setColor(Color3B(0, 255, 0));
    EXPECT_EQ(draw(*label)[0].quads[0].tr.color, Color4B(0, 255, 0, 255));

    a->setVisible(false);
    // `isVisible` cannot answer this, as it is false for a letter that is shown too; `LabelLetter`
    // keeps the state asked for separately.
    EXPECT_FALSE(static_cast<LabelLetter*>(a)->isLetterVisible());
    // A hidden letter keeps its quad with alpha 0, so the quads after it keep their indices.
    EXPECT_EQ(draw(*label)[0].quads[0].bl.color.a, 0);
    // The label's own opacity changes do not show a hidden letter again.
    label->setOpacity(200);
    const auto& cmds = draw(*label);
    EXPECT_EQ(cmds[0].quads[0].bl.color.a, 0);
    EXPECT_EQ(cmds[0].quads[1].bl.color.a, 200);
    a->setVisible(true);
    EXPECT_EQ(draw(*label)[0].quads[0].bl.color.a, 200);
}

TEST_F(LabelTest, NewTextDropsTheLetterSprites) {
    auto label = tiny("AB");
    label->letter(0)->setVisible(false);
    label->letter(1);
    // Letter sprites are children of the label, so the child count shows when they are dropped.
    EXPECT_EQ(label->childCount(), 2u);
    label->setString("BA");
    EXPECT_EQ(label->childCount(), 0u);
    // The hiding went with the sprite: the new first letter is opaque.
    EXPECT_EQ(draw(*label)[0].quads[0].bl.color.a, 255);
}

TEST_F(LabelTest, UnusableFontsAreLoggedAndGiveNoLabel) {
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"fonts/nothing-here.fnt", "fonts/nothing-here.fnt"},
        {"fonts/missing-page.fnt", "no-such-page.png"},
        {"fonts/no-line-height.fnt", "no-line-height.fnt"},
        {"fonts/tiny_0.png", "tiny_0.png"},
    };
    // Each case has a log capture of its own, so a line from an earlier font cannot satisfy a
    // later one. For missing-page.fnt the log has to name the image that was not found.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture logs;
        EXPECT_FALSE(Label::createWithBMFont(c.path, "AB"));
        EXPECT_TRUE(logs.contains(c.logged));
    }

    // A glyph past the edge of its page is reported; the font stays usable.
    {
        LogCapture logs;
        EXPECT_TRUE(Label::createWithBMFont("fonts/outside-page.fnt", "AB"));
        EXPECT_TRUE(logs.contains("1 glyph(s) lie outside their page image (U+0042 first)"));
    }

    // A label keeps its font when a new one cannot be used.
    auto label = tiny("AB");
    LogCapture logs;
    // The new font must be known to be usable before the old one is given up: both the path and
    // the drawn quads stay those of tiny.fnt.
    EXPECT_FALSE(label->setBMFontFilePath("fonts/missing-page.fnt"));
    EXPECT_EQ(label->bmFontFilePath(), "fonts/tiny.fnt");
    EXPECT_EQ(draw(*label)[0].quads.size(), 2u);
}

TEST_F(LabelTest, LabelWithoutFontOrTextDrawsNothing) {
    auto bare = Label::create();
    bare->setString("AB");
    // Characters are counted from the text alone, so the length is right even with no font to lay
    // it out.
    EXPECT_EQ(bare->stringLength(), 2);
    EXPECT_EQ(bare->letter(0), nullptr);
    EXPECT_TRUE(draw(*bare).empty());
    EXPECT_EQ(bare->contentSize(), Size());

    auto empty = tiny("");
    EXPECT_TRUE(draw(*empty).empty());
    EXPECT_EQ(empty->contentSize(), Size());
    EXPECT_EQ(empty->letter(0), nullptr);
}

TEST_F(LabelTest, BadSizesAreLoggedAndTreatedAsUnset) {
    auto label = tiny("AB");
    LogCapture logs;
    label->setDimensions(-5, 10);
    EXPECT_TRUE(logs.contains("width -5"));
    EXPECT_EQ(label->dimensions(), Size(0, 10));
    label->setMaxLineWidth(-1);
    EXPECT_EQ(label->maxLineWidth(), 0);
    // The refused width counts as unset and follows the text, 19, while the valid height of 10 is
    // kept.
    EXPECT_EQ(label->contentSize(), Size(19, 10));
}
