#include <gtest/gtest.h>

#include "engine/labels/BitmapFont.h"
#include "engine/labels/TextLayout.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

// The fixture font (fonts/tiny.fnt), in pixels: line height 16;
// 'A' 8x10 at xoffset 1, yoffset 2, advance 10; 'B' 8x10, yoffset 2, advance 9;
// 'V' 8x10, advance 10; space advance 4 with no image; 'W' on page 1;
// kerning A->V -2.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setAssetRoot(QUIZ_TEST_DATA_DIR "/engine");
        font = BitmapFont::createWithFile("fonts/tiny.fnt");
        ASSERT_TRUE(font);
    }
    TextLayout layout(const std::u32string& text, TextLayout::Settings s = {}) {
        return TextLayout::compute(*font, text, s);
    }
    Ptr<BitmapFont> font;
};

TEST_F(TextLayoutTest, OneLineAdvancesByGlyphAndKerning) {
    TextLayout t = layout(U"AB");
    ASSERT_EQ(t.letters.size(), 2u);
    EXPECT_TRUE(t.letters[0].valid);
    EXPECT_FLOAT_EQ(t.letters[0].positionX, 1);   // x offset
    EXPECT_FLOAT_EQ(t.letters[0].positionY, -2);  // y offset below the line's top
    EXPECT_FLOAT_EQ(t.letters[1].positionX, 10);  // A's advance
    EXPECT_EQ(t.letters[0].atlasIndex, 0);
    EXPECT_EQ(t.letters[1].atlasIndex, 1);
    // B's advance (9) ends before its image (8 wide at 10): the image counts.
    EXPECT_EQ(t.contentSize, Size(19, 16));
    EXPECT_FLOAT_EQ(t.letterOffsetY, 16);

    EXPECT_FLOAT_EQ(layout(U"AV").letters[1].positionX, 8);   // kerning -2
    EXPECT_FLOAT_EQ(layout(U"VA").letters[1].positionX, 11);  // no pair that way
}

TEST_F(TextLayoutTest, NewlinesMissingGlyphsAndSpacesKeepOneEntryPerCharacter) {
    TextLayout t = layout(U"A\nx B");
    ASSERT_EQ(t.letters.size(), 5u);
    EXPECT_FALSE(t.letters[1].valid);  // newline
    EXPECT_FALSE(t.letters[2].valid);  // no glyph: skipped, no advance
    EXPECT_TRUE(t.letters[3].valid);   // space: advances, draws nothing
    EXPECT_EQ(t.letters[3].atlasIndex, -1);
    EXPECT_EQ(t.letters[4].lineIndex, 1);
    EXPECT_FLOAT_EQ(t.letters[4].positionX, 4);
    EXPECT_FLOAT_EQ(t.letters[4].positionY, -18);
    EXPECT_EQ(t.letters[4].atlasIndex, 1);
    EXPECT_EQ(t.missing, std::vector<char32_t>{U'x'});
    EXPECT_EQ(t.contentSize, Size(13, 32));  // B reaches 4 + 9

    EXPECT_EQ(layout(U"A\n").contentSize, Size(10, 32));  // a trailing newline opens a line
}

TEST_F(TextLayoutTest, WrapsWholeWordsAndBreaksWordsLongerThanALine) {
    TextLayout::Settings s;
    s.maxLineWidth = 25;
    TextLayout words = layout(U"AB AB", s);
    EXPECT_EQ(words.letters[3].lineIndex, 1);
    EXPECT_FLOAT_EQ(words.letters[3].positionX, 1);
    EXPECT_EQ(words.letters[2].lineIndex, 0);  // the space stays at the end of the first line
    EXPECT_EQ(words.linesWidth, (std::vector<float>{19, 19}));
    EXPECT_EQ(words.contentSize, Size(19, 32));

    TextLayout longWord = layout(U"AAAA", s);
    EXPECT_EQ(longWord.letters[1].lineIndex, 0);
    EXPECT_EQ(longWord.letters[2].lineIndex, 1);
    EXPECT_EQ(longWord.letters[3].lineIndex, 1);

    // The dimensions' width wraps too.
    TextLayout::Settings boxed;
    boxed.dimensions = Size(25, 0);
    EXPECT_EQ(layout(U"AB AB", boxed).letters[3].lineIndex, 1);
    EXPECT_EQ(layout(U"AB AB", boxed).contentSize, Size(25, 32));
}

TEST_F(TextLayoutTest, AlignsLinesInsideTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float offsetX, offsetY;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 40},
        {TextHAlignment::Center, TextVAlignment::Center, 10.5f, 28},
        {TextHAlignment::Right, TextVAlignment::Bottom, 21, 16},
    };
    for (const Case& c : cases) {
        TextLayout::Settings s;
        s.dimensions = Size(40, 40);
        s.hAlign = c.h;
        s.vAlign = c.v;
        TextLayout t = layout(U"AB", s);
        EXPECT_EQ(t.contentSize, Size(40, 40));
        ASSERT_EQ(t.linesOffsetX.size(), 1u);
        EXPECT_FLOAT_EQ(t.linesOffsetX[0], c.offsetX);
        EXPECT_FLOAT_EQ(t.letterOffsetY, c.offsetY);
    }

    // Without a box each line is centred on the widest.
    TextLayout::Settings centred;
    centred.hAlign = TextHAlignment::Center;
    EXPECT_EQ(layout(U"AB\nA", centred).linesOffsetX, (std::vector<float>{0, 4.5f}));
}

TEST_F(TextLayoutTest, ScaleLineHeightAndExtraKerning) {
    TextLayout::Settings s;
    s.fontScale = 2;
    TextLayout big = layout(U"AB", s);
    EXPECT_FLOAT_EQ(big.letters[0].positionX, 2);
    EXPECT_FLOAT_EQ(big.letters[0].positionY, -4);
    EXPECT_FLOAT_EQ(big.letters[1].positionX, 20);
    EXPECT_FLOAT_EQ(big.lineHeight, 32);
    EXPECT_EQ(big.contentSize, Size(38, 32));

    TextLayout::Settings tall;
    tall.lineHeight = 20;
    TextLayout two = layout(U"A\nB", tall);
    EXPECT_FLOAT_EQ(two.letters[2].positionY, -22);
    EXPECT_FLOAT_EQ(two.contentSize.height, 40);

    TextLayout::Settings spaced;
    spaced.additionalKerning = 3;
    EXPECT_FLOAT_EQ(layout(U"AB", spaced).letters[1].positionX, 13);
}

TEST_F(TextLayoutTest, AtlasSlotsCountPerPage) {
    TextLayout t = layout(U"AWA");
    EXPECT_EQ(t.quadsPerPage, (std::map<int, int>{{0, 2}, {1, 1}}));
    EXPECT_EQ(t.letters[1].atlasIndex, 0);  // first quad of page 1
    EXPECT_EQ(t.letters[2].atlasIndex, 1);
}

TEST_F(TextLayoutTest, EmptyTextTakesTheBox) {
    EXPECT_EQ(layout(U"").contentSize, Size());
    TextLayout::Settings s;
    s.dimensions = Size(30, 20);
    TextLayout t = layout(U"", s);
    EXPECT_EQ(t.contentSize, Size(30, 20));
    EXPECT_TRUE(t.letters.empty());
    EXPECT_TRUE(t.quadsPerPage.empty());
}
