/*
 * Checks the text, level and sprite helpers, with tables of inputs and expected results where a
 * rule has many edge cases. The sprite tests need real files, so their fixture writes a one-frame
 * atlas into a temporary folder, loads it under the name "flags" and empties the shared image
 * caches afterwards. Sprites are then asked for by atlas and frame name, joined by "::".
 */
#include "core/util/MyHelper.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "toolkit/ImageManager.h"

namespace fs = std::filesystem;

namespace {

struct CapitalizeCase {
    const char* input;
    const char* expected;
};

// The start of the text counts as following a space, so "a" becomes "A". Only a space starts a
// word: "case-Words" becomes "Case-words", because the W follows a hyphen and is lowered.
TEST(MyHelperCapitalize, TitleCasesByteWise) {
    // Some literals are split after a hex escape because the compiler would otherwise read the
    // letters A to F that follow as more hex digits.
    const CapitalizeCase cases[] = {
        {"", ""},
        {"a", "A"},
        {"Z", "Z"},
        {"hello WORLD  again", "Hello World  Again"},  // a letter after two spaces is raised
        {" leading", " Leading"},
        {"MIXED case-Words", "Mixed Case-words"},
        {"\xc3\xa7" "ABC", "\xc3\xa7" "abc"},              // c-cedilla kept, the ASCII after it lowered
        {"\xc3\x87" "a \xc3\xa9t\xc3\xa9", "\xc3\x87" "a \xc3\xa9t\xc3\xa9"},  // accented letters never change
        {"portugu\xc3\x8aS", "Portugu\xc3\x8as"},
        {"1st place", "1st Place"},
        {"\xff\x80z", "\xff\x80z"},                          // high bytes stay, no sign trouble
    };
    for (const auto& c : cases) EXPECT_EQ(MyHelper::capitalize(c.input), c.expected) << "input: " << c.input;
}

TEST(MyHelperCapitalize, LeavesTheArgumentAlone) {
    const std::string original = "keep me";
    std::string copy = original;
    EXPECT_EQ(MyHelper::capitalize(copy), "Keep Me");
    EXPECT_EQ(copy, original);
}

// The character is changed in place as well as returned: 'q' after a space turns into 'Q', and the
// same variable after an 'x' gives 'q' again.
TEST(MyHelperCapitalize, AuxAppliesTheRuleForOneCharacter) {
    char ch = 'q';
    EXPECT_EQ(MyHelper::capitalizeAux(ch, ' '), 'Q');
    EXPECT_EQ(ch, 'Q');
    EXPECT_EQ(MyHelper::capitalizeAux(ch, 'x'), 'q');
    char accented = '\xa7';
    // Where char is signed, '\xa7' is -89. The cast keeps that sign on the expected side, so both
    // sides agree on either kind of platform.
    EXPECT_EQ(MyHelper::capitalizeAux(accented, ' '), static_cast<int>('\xa7'));
}

struct SplitCase {
    const char* text;
    const char* delimiters;
    std::vector<std::string> expected;
};

// The second argument is a set of characters, not one separator string. In "a, b" the comma and
// the space each split, and the empty piece between them is dropped. With no delimiters the whole
// text is one token, while an empty text gives none.
TEST(MyHelperSplit, SkipsEmptyTokens) {
    const SplitCase cases[] = {
        {",ptBR,,enUS,", ",", {"ptBR", "enUS"}},
        {"enUS", ",", {"enUS"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"a b;c", " ;", {"a", "b", "c"}},     // every delimiter character separates
        {"a, b", ", ", {"a", "b"}},
        {"abc", "", {"abc"}},
        {"Portugu\xc3\xaas,Espa\xc3\xb1ol", ",", {"Portugu\xc3\xaas", "Espa\xc3\xb1ol"}},
    };
    for (const auto& c : cases) EXPECT_EQ(MyHelper::splitStr(c.text, c.delimiters), c.expected) << c.text;
}

TEST(MyHelperSplit, NestedCallsDoNotShareState) {
    std::vector<std::string> inner;
    // The outer result lives for the whole loop, and the inner calls made while it is walked must
    // not disturb it.
    for (const auto& outer : MyHelper::splitStr("a-b,c-d", ","))
        for (const auto& part : MyHelper::splitStr(outer, "-")) inner.push_back(part);
    EXPECT_EQ(inner, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The rows fit (level - difficulty + 3) / 3, cut toward zero. Level 7 at difficulty 1 gives 9 / 3
// = 3. Level 0 at 7 gives -4 / 3 = -1, where rounding down would give -2.
TEST(MyHelperGroupedLevel, TruncatesTowardZero) {
    struct Case {
        int level, difficulty, expected;
    };
    const Case cases[] = {
        {7, 1, 3}, {1, 0, 1}, {1, 3, 0}, {2, 5, 0}, {0, 6, -1}, {0, 7, -1}, {0, 9, -2}, {3, 0, 2},
        {INT_MAX, 0, 715827883},  // the sum leaves 32 bits on the way; the result is exact
        {INT_MIN, 0, -715827881},
        {INT_MAX, INT_MIN, 1431655766},
        {INT_MIN, INT_MAX, -1431655764},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyHelper::getGroupedLevel(c.level, c.difficulty), c.expected)
            << c.level << " at " << c.difficulty;
}

class MyHelperSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that go on at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("core-myhelper-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // An opaque white image of 8 x 8 pixels with 4 bytes each, 256 bytes in all; a row is 32
        // bytes.
        std::vector<unsigned char> pixels(8 * 8 * 4, 255);
        ASSERT_NE(stbi_write_png((dir / "flags.png").c_str(), 8, 8, 4, pixels.data(), 8 * 4), 0);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadAtlas reads it. The plist names no image, so flags.png shares its
        // stem.
        std::ofstream(dir / "flags.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
               "<key>ptBR.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key>"
               "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string>"
               "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>"
               "</plist>\n";
        // An image file with the frame's name must never be picked up.
        ASSERT_NE(stbi_write_png((dir / "loose.png").c_str(), 8, 8, 4, pixels.data(), 8 * 4), 0);
        ASSERT_TRUE(toolkit::ImageManager::instance().loadAtlas((dir / "flags.plist").string(), "flags"));
    }
    // The three caches are shared by the whole process. Without this, the "flags" atlas would
    // still be registered in the next test.
    void TearDown() override {
        toolkit::ImageManager::instance().purge();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().purge();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(MyHelperSpriteTest, MakesASpriteOfARegisteredFrame) {
    auto sprite = MyHelper::createSpriteWithName("flags::ptBR.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize().width, 8.f);
}

// An unknown frame, an unknown atlas, a path to an image that does exist and an empty name all
// give a null sprite, not a placeholder.
TEST_F(MyHelperSpriteTest, GivesNoSpriteForAnUnknownFrame) {
    EXPECT_FALSE(MyHelper::createSpriteWithName("flags::esES.png"));
    EXPECT_FALSE(MyHelper::createSpriteWithName("nowhere::ptBR.png"));
    EXPECT_FALSE(MyHelper::createSpriteWithName((dir / "loose.png").string()));
    EXPECT_FALSE(MyHelper::createSpriteWithName(""));
}

}  // namespace
