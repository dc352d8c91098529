/*
 * Checks the reader of text bitmap fonts and the cache in front of it. Small fonts are built from
 * strings, or read from the test data folder, then inspected through their glyphs, pages and
 * kerning. Damage falls into two classes: a bad line is logged and skipped while the font stays
 * usable, and a font lacking something essential is refused with a reason. The asset root and the
 * cache are shared by the whole process, so the fixture sets both before a test runs.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/labels/BitmapFont.h"
#include "engine/labels/BitmapFontCache.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

// A complete font in a few lines; tests append or replace lines of it.
const std::string kHeader =
    "info face=\"Mini Face\" size=20\n"
    "common lineHeight=24 base=18 scaleW=32 scaleH=32 pages=1\n"
    "page id=0 file=\"mini.png\"\n";
const std::string kGlyphA = "char id=65 x=1 y=2 width=8 height=10 xoffset=1 yoffset=3 xadvance=9 page=0\n";

}  // namespace

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set again for each test, because the cache test moves the root and would leave later
        // ones looking in the wrong folder.
        FileUtils::instance().setAssetRoot(QUIZ_TEST_DATA_DIR "/engine");
        // A font left by an earlier test would otherwise answer a lookup without its file being
        // read.
        BitmapFontCache::instance().clear();
    }
    void TearDown() override { BitmapFontCache::instance().clear(); }
};

TEST_F(BitmapFontTest, ReadsTheStandardTextForm) {
    auto font = BitmapFont::createWithFile("fonts/tiny.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->face(), "Tiny Sans");
    EXPECT_EQ(font->fontSize(), 16);
    EXPECT_EQ(font->lineHeight(), 16);
    EXPECT_EQ(font->base(), 12);
    EXPECT_EQ(font->scaleW(), 64);
    EXPECT_EQ(font->scaleH(), 32);
    EXPECT_EQ(font->glyphCount(), 6u);
    EXPECT_EQ(font->kerningCount(), 1u);

    // Pages resolve against the folder of the .fnt file.
    ASSERT_EQ(font->pages().size(), 2u);
    // The .fnt file names its pages relative to itself, and the font hands out full paths.
    EXPECT_EQ(font->pages().at(0), std::string(QUIZ_TEST_DATA_DIR) + "/engine/fonts/tiny_0.png");
    EXPECT_EQ(font->pages().at(1), std::string(QUIZ_TEST_DATA_DIR) + "/engine/fonts/tiny_1.png");

    const BitmapFontGlyph* a = font->glyph(U'A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->rect, Rect(0, 0, 8, 10));
    EXPECT_EQ(a->xOffset, 1);
    EXPECT_EQ(a->yOffset, 2);
    EXPECT_EQ(a->xAdvance, 10);
    EXPECT_EQ(font->glyph(U'W')->page, 1);
    ASSERT_TRUE(font->glyph(U'\u00e9'));  // ids are code points, not bytes
    EXPECT_EQ(font->glyph(U'z'), nullptr);

    // Kerning is ordered: the pair given, not its reverse.
    EXPECT_EQ(font->kerning(U'A', U'V'), -2);
    // A pair without an entry gives 0, so callers can add the result without a test.
    EXPECT_EQ(font->kerning(U'V', U'A'), 0);
}

TEST_F(BitmapFontTest, ToleratesWindowsLineEndsTabsUnknownKeysAndNegativeSize) {
    const std::string text =
        "info face=\"Face With Spaces\" size=-20 unicode=1 padding=0,0,0,0\r\n"
        "common\tlineHeight=24 base=18 scaleW=32 scaleH=32 pages=1 packed=0\r\n"
        "page id=0 file=\"sub folder/mini page.png\"\r\n"
        "\r\n"
        "chars count=1\r\n" +
        std::string("char id=65 x=1 y=2 width=8 height=10 xoffset=1 yoffset=3 xadvance=9 page=0 chnl=15\r\n") +
        "some future line=1\r\n";
    // Starts before the parse so that the empty log below shows unknown keys and lines pass
    // without a message.
    LogCapture logs;
    auto font = BitmapFont::createWithString(text, "/fonts/mini.fnt");
    ASSERT_TRUE(font);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(font->face(), "Face With Spaces");
    // The size was written as -20; the font reports its magnitude.
    EXPECT_EQ(font->fontSize(), 20);
    // The folder comes from the name passed with the text, here /fonts/, and the quoted page name
    // keeps its spaces.
    EXPECT_EQ(font->pages().at(0), "/fonts/sub folder/mini page.png");
    EXPECT_EQ(font->glyph(U'A')->xAdvance, 9);
}

// The text has no info line, so there is no size to read and the line height of 24 stands in for
// it.
TEST_F(BitmapFontTest, FontWithoutSizeUsesItsLineHeight) {
    auto font = BitmapFont::createWithString(
        "common lineHeight=24\npage id=0 file=\"mini.png\"\n" + kGlyphA, "mini.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontSize(), 24);
    EXPECT_EQ(font->kerningCount(), 0u);
}

TEST_F(BitmapFontTest, MalformedLinesAreLoggedWithFileAndLineAndSkipped) {
    struct Case {
        std::string line;
        std::string logged;
    };
    // Each line has one fault, in its syntax, its range or a missing key. 1114112 is 0x110000, one
    // past the last Unicode code point, and 99999999999 does not fit in 32 bits.
    const Case cases[] = {
        {"char id=B x=0 y=0 width=8 height=10 xadvance=9", "bad id=B"},
        {"char x=0 y=0 width=8 height=10 xadvance=9", "missing id"},
        {"char id=66 x=-1 y=0 width=8 height=10 xadvance=9", "negative glyph rectangle"},
        {"char id=1114112 width=8 height=10", "character id out of range"},
        {"char id=66 x=99999999999 width=8", "out of range x"},
        {"char id=66 x=1 width=\"8", "unterminated quote"},
        {"kerning first=65 second=66", "missing amount"},
        {"page id=1", "missing file"},
        {"page id=-1 file=\"x.png\"", "negative page id"},
        {"char =5", "value without a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh capture for each case, so a message from the case before cannot satisfy the
        // checks.
        LogCapture logs;
        // The bad line is line 5, after the header and the good glyph.
        auto font = BitmapFont::createWithString(kHeader + kGlyphA + c.line + "\n", "fonts/mini.fnt");
        ASSERT_TRUE(font);  // the rest of the font is still usable
        // Only the good glyph counts: the bad line must not leave a half-filled one behind.
        EXPECT_EQ(font->glyphCount(), 1u);
        EXPECT_TRUE(logs.contains("fonts/mini.fnt:5:"));
        EXPECT_TRUE(logs.contains(c.logged));
    }
}

// The line is well formed by itself; the fault shows against the font's pages, of which there is
// just page 0. The message therefore names the glyph and the page.
TEST_F(BitmapFontTest, GlyphOnAPageTheFontLacksIsDropped) {
    LogCapture logs;
    auto font = BitmapFont::createWithString(
        kHeader + kGlyphA + "char id=66 x=0 y=0 width=8 height=10 xadvance=9 page=3\n", "mini.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyph(U'B'), nullptr);
    EXPECT_TRUE(logs.contains("glyph 66 refers to missing page 3"));
}

TEST_F(BitmapFontTest, UnusableFontsAreRejectedWithAReason) {
    struct Case {
        std::string text;
        std::string logged;
    };
    // Each text lacks one thing a font needs: a common line, a positive line height, a page or a
    // character. The complete header without glyphs shows that valid metrics alone are not enough.
    const Case cases[] = {
        {"", "no usable common line"},
        {"page id=0 file=\"mini.png\"\n" + kGlyphA, "no usable common line"},
        {"common lineHeight=0\npage id=0 file=\"mini.png\"\n" + kGlyphA, "lineHeight must be positive"},
        {"common lineHeight=24\n" + kGlyphA, "no pages"},
        {kHeader, "no usable characters"},
        {"\x89PNG\r\n\x1a\n binary junk", "no usable common line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        LogCapture logs;
        EXPECT_FALSE(BitmapFont::createWithString(c.text, "fonts/bad.fnt"));
        EXPECT_TRUE(logs.contains("fonts/bad.fnt"));
        EXPECT_TRUE(logs.contains(c.logged));
    }
}

// A font file cut at any byte (a broken download or copy): whatever the
// reader says about it names the file, and a font it cannot use is refused.
TEST_F(BitmapFontTest, ACutFileIsLoggedByNameWhereverItIsCut) {
    const auto whole = FileUtils::instance().stringFromFile("fonts/tiny.fnt");
    ASSERT_TRUE(whole);
    // Runs from the empty text to one byte short of the whole file.
    for (size_t size = 0; size < whole->size(); ++size) {
        SCOPED_TRACE(size);
        LogCapture logs;
        auto font = BitmapFont::createWithString(whole->substr(0, size), "fonts/cut.fnt");
        for (const std::string& line : logs.lines()) EXPECT_NE(line.find("fonts/cut.fnt"), std::string::npos) << line;
        // Some cuts still leave a usable font, for example one that loses just its last lines, so
        // a result is accepted either way. Silence is an error only when no font comes back.
        if (!font) {
            EXPECT_FALSE(logs.lines().empty()) << "a refused font says why";
        }
    }
}

TEST_F(BitmapFontTest, MissingFileIsLoggedByName) {
    LogCapture logs;
    EXPECT_FALSE(BitmapFont::createWithFile("fonts/nothing-here.fnt"));
    EXPECT_TRUE(logs.contains("fonts/nothing-here.fnt"));
    // The same missing file asked for through the cache must also give null.
    EXPECT_FALSE(BitmapFontCache::instance().font("fonts/nothing-here.fnt"));
}

TEST_F(BitmapFontTest, CacheSharesParsedFontsAndRetriesFailures) {
    auto& cache = BitmapFontCache::instance();
    auto first = cache.font("fonts/tiny.fnt");
    ASSERT_TRUE(first);
    // Compares the pointers: the second request returns the same object, not an equal copy.
    EXPECT_EQ(cache.font("fonts/tiny.fnt"), first);
    EXPECT_TRUE(cache.contains("fonts/tiny.fnt"));

    {
        LogCapture logs;
        EXPECT_FALSE(cache.font("fonts/no-line-height.fnt"));
        EXPECT_TRUE(logs.contains("no-line-height.fnt"));
    }
    // A failed load leaves no entry, so a later request tries the file again instead of repeating
    // the old failure.
    EXPECT_FALSE(cache.contains("fonts/no-line-height.fnt"));
    EXPECT_EQ(cache.size(), 1u);

    cache.remove("fonts/tiny.fnt");
    EXPECT_FALSE(cache.contains("fonts/tiny.fnt"));
    auto again = cache.font("fonts/tiny.fnt");
    // `first` still holds the old font, so the new one cannot have been given the same address and
    // the comparison is reliable.
    EXPECT_NE(again, first);

    // A name resolves afresh once the asset root moves: the font is the one found there now.
    FileUtils::instance().setAssetRoot(QUIZ_TEST_DATA_DIR);
    {
        LogCapture logs;
        // The same name found a font a moment ago. An answer here would mean the cache goes by the
        // name as given and not by the file it resolves to.
        EXPECT_FALSE(cache.font("fonts/tiny.fnt")) << "no such file under the new root";
    }
    auto moved = cache.font("engine/fonts/tiny.fnt");
    EXPECT_EQ(moved, again) << "the same file by another name is the same font";
}
