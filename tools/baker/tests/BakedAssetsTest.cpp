// The committed baked assets hold every name the game looks up.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BitmapFontBaker.h"
#include "CommonImages.h"
#include "GameArt.h"
#include "KeyboardAtlas.h"

namespace baker {
namespace {

// A file that cannot be opened gives an empty string, so the tests use empty() to detect a missing
// asset. Binary mode keeps PNG bytes as they are.
std::string readAsset(const std::string& relative) {
    std::ifstream in(std::string(QUIZ_ASSET_DIR) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Searches for the whole key element, so "heart.png" is not satisfied by "heart-empty.png".
// "&.png" is the one name here that needs XML escaping; other names are looked up unchanged.
bool hasFrame(const std::string& plist, const std::string& frame) {
    std::string escaped = frame == "&.png" ? "&amp;.png" : frame;
    return plist.find("<key>" + escaped + "</key>") != std::string::npos;
}

// The parameter is the density suffix that goes between a file's base name and its extension; the
// empty one selects the full-size files.
class BakedAssets : public ::testing::TestWithParam<const char*> {};

TEST_P(BakedAssets, KeyboardHasAFrameForEveryKeyCharacter) {
    std::string suffix = GetParam();
    std::string plist = readAsset("app assets/images/playScreen/keyboard" + suffix + ".plist");
    // Stops here when the plist is missing, so one failure is reported instead of one for each
    // frame.
    ASSERT_FALSE(plist.empty());
    // The plist must name the texture of its own density. With the wrong suffix the frame
    // rectangles would be applied to a picture of another size.
    EXPECT_NE(plist.find("<string>keyboard" + suffix + ".png</string>"), std::string::npos);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_TRUE(hasFrame(plist, std::string(1, c) + ".png")) << c;
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(hasFrame(plist, std::string(1, c) + ".png")) << c;
    for (const char* f : {"\xC3\x87.png", "&.png", "backspace.png"}) EXPECT_TRUE(hasFrame(plist, f)) << f;
    EXPECT_FALSE(hasFrame(plist, "*.png")) << "the star is typed with the \xC3\x87 key";
    EXPECT_FALSE(hasFrame(plist, "_.png")) << "the placeholder is never a key";
    // Uses the baker's own character list as well, so a character added there without baking again
    // fails here even if the fixed checks above still pass.
    for (const auto& ch : keyboardCharacters()) EXPECT_TRUE(hasFrame(plist, ch + ".png")) << ch;
}

TEST_P(BakedAssets, CommonImagesHoldTheSharedFrames) {
    std::string suffix = GetParam();
    std::string plist = readAsset("app assets/images/common-images" + suffix + ".plist");
    ASSERT_FALSE(plist.empty());
    EXPECT_NE(plist.find("<string>common-images" + suffix + ".png</string>"), std::string::npos);
    EXPECT_TRUE(hasFrame(plist, "square.png"));
    EXPECT_TRUE(hasFrame(plist, "bg-overlay.png"));
    // Flags and buttons come from the baker's lists, so a new entry is checked without touching
    // this test. The frames listed by hand below are not covered by those lists.
    for (const auto& code : flagCodes()) EXPECT_TRUE(hasFrame(plist, "flag-" + code + ".png")) << code;
    for (const auto& b : iconButtons()) {
        EXPECT_TRUE(hasFrame(plist, "btn-" + b.name + ".png")) << b.name;
        EXPECT_TRUE(hasFrame(plist, "btn-" + b.name + "-pressed.png")) << b.name << " has a pressed state";
    }
    for (const char* f : {"heart.png", "heart-empty.png", "coin.png", "star.png", "lock.png", "medal-1.png",
                          "medal-2.png", "medal-3.png", "icon-clock.png", "icon-headphones.png"})
        EXPECT_TRUE(hasFrame(plist, f)) << f;
}

// The atlases the screens name besides the shared images: what each must hold.
TEST_P(BakedAssets, ArtAtlasesHoldWhatTheScreensLookUp) {
    const std::string suffix = GetParam();
    // `plist` holds the path without suffix and extension, because the plist path, the texture
    // path and the texture name are all built from it.
    struct Row {
        std::string plist;
        std::vector<std::string> frames;
    };
    const Row rows[] = {
        {"app assets/images/game-art", {"panel.png", "panel-bar.png", "panel-item.png", "logo.png", "btn-wide.png",
                                        "btn-wide-pressed.png", "answer.png", "answer-pressed.png",
                                        "answer-right.png", "answer-wrong.png", "option.png", "option-pressed.png",
                                        "option-right.png", "option-wrong.png", "trophy.png", "party.png",
                                        "confetti.png", "star-glow.png", "heart-broken.png"}},
        {"app assets/images/hearts", {"bg-home.png", "heart.png", "heart-empty.png", "clock.png"}},
        {"my assets/images/images-notifications", {"locker_01.png", "locker_02.png", "locker_03.png", "coin.png"}},
    };
    for (const Row& row : rows) {
        // Adds the atlas path to failure messages; without it a missing "coin.png" would not say
        // which atlas lacks it.
        SCOPED_TRACE(row.plist);
        const std::string plist = readAsset(row.plist + suffix + ".plist");
        ASSERT_FALSE(plist.empty());
        // The plist names its texture without a folder: "app assets/images/hearts" with "-midres"
        // gives "hearts-midres.png".
        const std::string texture = row.plist.substr(row.plist.rfind('/') + 1) + suffix + ".png";
        EXPECT_NE(plist.find("<string>" + texture + "</string>"), std::string::npos);
        EXPECT_FALSE(readAsset(row.plist + suffix + ".png").empty());
        for (const std::string& f : row.frames) EXPECT_TRUE(hasFrame(plist, f)) << f;
    }
    // Backgrounds are single pictures with no plist, so a non-empty file is all that is asked of
    // them.
    for (const char* bg : {"bg-main", "bg-levels"})
        EXPECT_FALSE(readAsset(std::string("app assets/images/backgrounds/") + bg + suffix + ".png").empty()) << bg;
}

// Every font a scene names is baked, with the letters of every language of the catalogue.
TEST_P(BakedAssets, GameFontsCoverTheCatalogueLetters) {
    const std::string suffix = GetParam();
    // Takes the fonts from the same list the baker loops over, so a font added there must also be
    // committed at the three densities.
    for (const GameFontArt& f : gameFonts()) {
        SCOPED_TRACE(f.spec.name);
        const std::string fnt = readAsset("my assets/fonts/" + f.spec.name + suffix + ".fnt");
        ASSERT_FALSE(fnt.empty());
        // The .fnt refers to its page picture by name, and that name has to carry the same suffix
        // as the .fnt itself.
        EXPECT_NE(fnt.find("page id=0 file=\"" + f.spec.name + suffix + ".png\""), std::string::npos);
        // Wrapping the literal in a u32string leaves out its terminating zero, which a loop over
        // the bare array would also look up. The space after the number ends the match, so "char
        // id=65 " cannot be found inside "char id=650 ".
        for (char32_t cp : std::u32string(U"AZaz09!?:%\u00C1\u00C9\u00CD\u00D3\u00DA\u00C7\u00D1\u00E3\u00F5\u00BF\u00A1"))
            EXPECT_NE(fnt.find("char id=" + std::to_string(static_cast<unsigned>(cp)) + " "), std::string::npos)
                << static_cast<unsigned>(cp);
        EXPECT_FALSE(readAsset("my assets/fonts/" + f.spec.name + suffix + ".png").empty());
    }
}

TEST_P(BakedAssets, CourierFontCoversTheAnswerAlphabets) {
    std::string suffix = GetParam();
    std::string fnt = readAsset("my assets/fonts/courier" + suffix + ".fnt");
    ASSERT_FALSE(fnt.empty());
    EXPECT_NE(fnt.find("page id=0 file=\"courier" + suffix + ".png\""), std::string::npos);
    // The count must equal the baker's list exactly, so characters left over from an earlier bake
    // fail as well as missing ones. The newline ends the number: 12 does not match 120.
    EXPECT_NE(fnt.find("chars count=" + std::to_string(courierCharacters().size()) + "\n"), std::string::npos);
    // A list written out by hand, independent of courierCharacters(): if a letter were dropped
    // from that list and the font baked again, the count above would still agree but this would
    // fail.
    std::u32string needed = U"_&'.-0123456789AZaz\u00C1\u00C0\u00C2\u00C3\u00C9\u00CA\u00CD\u00D3\u00D4\u00D5"
                            U"\u00DA\u00C7\u00D1\u00DC\u00E1\u00E7\u00F1\u00FC\u00BF\u00A1";
    for (char32_t cp : needed)
        EXPECT_NE(fnt.find("char id=" + std::to_string(static_cast<unsigned>(cp)) + " "), std::string::npos)
            << static_cast<unsigned>(cp);
    EXPECT_FALSE(readAsset("my assets/fonts/courier" + suffix + ".png").empty());
}

TEST_P(BakedAssets, LoadingBarImagesExist) {
    std::string suffix = GetParam();
    // The bar's images are separate files, not atlas frames, so they are checked by path.
    for (const char* name : {"progressBarBg", "progressBar1", "progressBar2"})
        EXPECT_FALSE(readAsset(std::string("my assets/images/") + name + suffix + ".png").empty()) << name;
}

INSTANTIATE_TEST_SUITE_P(Densities, BakedAssets, ::testing::Values("", "-midres", "-lowres"),
                         [](const auto& info) {
                             // Test names may not be empty or contain a hyphen, so "" becomes
                             // "full" and "-midres" loses its first character.
                             std::string s = info.param;
                             return s.empty() ? std::string("full") : s.substr(1);
                         });

}  // namespace
}  // namespace baker
