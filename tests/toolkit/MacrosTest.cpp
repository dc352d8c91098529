/*
 * Checks the expansion of $(name) macros in paths, where the resolution suffix and the language
 * code come from settings shared by the whole process. The fixture therefore sets both before each
 * test and clears them afterwards.
 */
#include "toolkit/Macros.h"

#include <gtest/gtest.h>

#include "toolkit/ResolutionSuffix.h"

namespace {

class MacrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolkit::setResolutionSuffix("-midres");
        toolkit::setLanguageCodeHook(nullptr);
    }
    void TearDown() override {
        toolkit::setResolutionSuffix("");
        toolkit::setLanguageCodeHook(nullptr);
    }
};

TEST_F(MacrosTest, ReplacesEveryKnownMacro) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Unknown names, an unclosed "$(" and a lone "$" stay as written, and text around them is
    // still expanded: in the last row $(my) and $(app) are replaced while $(nope) between them
    // remains.
    const Case cases[] = {
        {"", ""},
        {"plain/path.png", "plain/path.png"},
        {"$(app)/images/bg$(res).png", "app assets/images/bg-midres.png"},
        {"$(my)/fonts/courier$(res).fnt", "my assets/fonts/courier-midres.fnt"},
        {"lang/$(lang)/pack.xml", "lang/en/pack.xml"},
        {"$(res)$(res)", "-midres-midres"},
        {"$(unknown)/x", "$(unknown)/x"},
        {"open $(app", "open $(app"},
        {"$", "$"},
        {"a$(my)b$(nope)c$(app)", "amy assetsb$(nope)capp assets"},
    };
    for (const Case& c : cases) EXPECT_EQ(toolkit::expandMacros(c.in), c.out) << c.in;
}

TEST_F(MacrosTest, LanguageComesFromTheHook) {
    toolkit::setLanguageCodeHook([] { return std::string("ptBR"); });
    EXPECT_EQ(toolkit::expandMacros("flag-$(lang).png"), "flag-ptBR.png");
    // Removing the hook brings back the default code "en".
    toolkit::setLanguageCodeHook(nullptr);
    EXPECT_EQ(toolkit::expandMacros("flag-$(lang).png"), "flag-en.png");
}

TEST_F(MacrosTest, ExpansionIsNotExpandedAgain) {
    // The hook returns text that looks like a macro; a second pass would turn it into "app
    // assets".
    toolkit::setLanguageCodeHook([] { return std::string("$(app)"); });
    EXPECT_EQ(toolkit::expandMacros("$(lang)"), "$(app)");
}

}  // namespace
