/*
 * Exercises UTF-8 decoding and encoding, then font loading with bad and good files, then glyph
 * rendering. The decoding test works on literals alone, while the two load tests read DejaVu Sans
 * Mono from its Debian path and fail where that font is not installed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TrueTypeFont.h"

namespace baker {
namespace {

const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

TEST(Utf8, DecodesAndRejectsMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"A\xC3\x87", {U'A', 0xC7}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xC3", {0xFFFD}},              // cut short at the end
        {"\x80Z", {0xFFFD, U'Z'}},       // stray continuation byte
        {"\xC3Z", {0xFFFD, U'Z'}},       // lead byte without its continuation
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
    // One code point for each UTF-8 length, one to four bytes, must survive encoding and decoding.
    for (char32_t cp : {U'A', char32_t{0xC7}, char32_t{0x20AC}, char32_t{0x1F600}})
        EXPECT_EQ(decodeUtf8(encodeUtf8(cp)), std::vector<char32_t>{cp});
}

TEST(TrueTypeFontLoad, RefusesMissingJunkAndTruncatedFiles) {
    // One folder a process: runs side by side do not share it.
    auto dir = std::filesystem::temp_directory_path() / ("baker-font-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ifstream in(kMono, std::ios::binary);
    std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing font reads as an empty string, and then "truncated.ttf" would only repeat the
    // empty case, so the test stops here.
    ASSERT_GT(real.size(), 10000u) << "fonts-dejavu-core is needed";
    const std::pair<const char*, std::string> files[] = {
        {"empty.ttf", ""}, {"junk.ttf", std::string(2000, 'x')}, {"truncated.ttf", real.substr(0, 5000)}};
    for (const auto& [name, bytes] : files) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before load() opens the file.
        std::ofstream((dir / name).string(), std::ios::binary) << bytes;
        EXPECT_EQ(TrueTypeFont::load((dir / name).string()), nullptr) << name;
    }
    EXPECT_EQ(TrueTypeFont::load((dir / "absent.ttf").string()), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(TrueTypeFontLoad, RendersTheLettersTheGameNeeds) {
    auto font = TrueTypeFont::load(kMono);
    ASSERT_NE(font, nullptr);
    float scale = font->scaleForPixelHeight(20);
    for (char32_t cp : {U'A', U'\u00C7', U'\u00D1', U'\u00BF', U'\u00A1'}) {
        EXPECT_TRUE(font->hasGlyph(cp)) << static_cast<unsigned>(cp);
        Glyph g = font->render(cp, scale);
        EXPECT_GT(g.width, 0);
        // Coverage is one byte a pixel with no padding between rows.
        EXPECT_EQ(g.coverage.size(), static_cast<size_t>(g.width * g.height));
    }
    // A space has no ink but must still move the pen.
    Glyph space = font->render(U' ', scale);
    EXPECT_EQ(space.width * space.height, 0);
    EXPECT_GT(space.advance, 0);
}

}  // namespace
}  // namespace baker
