// quiz-desktop's command line.
#include <gtest/gtest.h>

#include <tuple>

#include "desktop/DesktopOptions.h"

namespace desktoptest {
namespace {

using desktop::parseDesktopOptions;

TEST(DesktopOptions, DefaultsShowTheDesignAreaAtTwiceItsSize) {
    std::string error;
    auto o = parseDesktopOptions({}, error);
    ASSERT_TRUE(o);
    // With a design area of 480 x 320 points, twice its size is 960 x 640.
    EXPECT_EQ(o->frameWidth, 960);
    EXPECT_EQ(o->frameHeight, 640);
    EXPECT_FALSE(o->offscreen);
    EXPECT_FALSE(o->screenshotMode());
}

TEST(DesktopOptions, FrameAndScreenshot) {
    std::string error;
    // No --offscreen is passed here: the screenshot option alone must switch it on. The --after
    // delay is accepted because a screenshot is asked for, and is refused on its own further down.
    auto o = parseDesktopOptions({"--frame", "1080x2400", "--screenshot", "out.png", "--after", "2.5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameWidth, 1080);
    EXPECT_EQ(o->frameHeight, 2400);
    EXPECT_EQ(o->screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o->after, 2.5);
    EXPECT_TRUE(o->offscreen) << "screenshots render offscreen";
}

TEST(DesktopOptions, TheHostIsTheSubstituteOneUnlessTheJavaHostIsAskedFor) {
    std::string error;
    EXPECT_EQ(parseDesktopOptions({}, error)->host, "substitute");
    // An option without a value may follow one that takes a value: "jvm" belongs to --host, and
    // --autoplay stands alone.
    auto o = parseDesktopOptions({"--host", "jvm", "--autoplay"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "jvm");
    EXPECT_TRUE(o->autoPlay);
}

TEST(DesktopOptions, SpeechAndTheAnnouncementsFileAreOptionsOfTheirOwn) {
    std::string error;
    auto o = parseDesktopOptions({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->speak);
    EXPECT_TRUE(o->announcementsPath.empty());
    // The same optional is assigned again, so the checks below see only what this second command
    // line set.
    o = parseDesktopOptions({"--speak", "--tour", "shots", "--announcements", "said.txt"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->speak);
    EXPECT_EQ(o->announcementsPath, "said.txt");
}

TEST(DesktopOptions, ValuesAfterAnEqualsSignOrAbbreviated) {
    std::string error;
    // getopt_long takes any unambiguous beginning of a long option, so --aft=2 is read as --after
    // 2 and --autop as --autoplay. A beginning shared by several options, such as --re, is
    // refused.
    auto o = parseDesktopOptions({"--frame=1280x720", "--screens", "shots", "--aft=2", "--autop"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameWidth, 1280);
    EXPECT_EQ(o->frameHeight, 720);
    EXPECT_EQ(o->screenshotPath, "shots");  // --screens is short for --screenshot
    EXPECT_DOUBLE_EQ(o->after, 2);
    EXPECT_TRUE(o->autoPlay);
    // A second parse starts afresh (getopt keeps its place in globals).
    o = parseDesktopOptions({"-h"}, error);
    // Asking for help counts as a successful parse, so the caller has to look at the help flag
    // itself. The --autoplay of the parse before must not show up here.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    EXPECT_FALSE(o->autoPlay);
}

TEST(DesktopOptions, PlayerAndTesterOptions) {
    std::string error;
    // The one --lang value fills two fields, and letter case is put right on the way: "pt_br"
    // becomes language "pt" and country "BR".
    auto o = parseDesktopOptions({"--mode", "hearts", "--lang", "pt_br", "--reset", "--record", "s.txt"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, "hearts");
    EXPECT_EQ(o->language, "pt");
    EXPECT_EQ(o->country, "BR");
    EXPECT_TRUE(o->reset);
    EXPECT_EQ(o->recordPath, "s.txt");
    EXPECT_FALSE(o->steppedMode()) << "a recorded session is played for real";

    // A tour accepts a frame size, unlike a replay, which is refused together with --frame or
    // --mode.
    o = parseDesktopOptions({"--tour", "shots", "--frame", "1024x768"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->tourMode());
    EXPECT_TRUE(o->steppedMode());
    EXPECT_TRUE(o->offscreen) << "tours render offscreen";

    // Stepped mode and offscreen drawing are separate settings: a tour turns on both, a replay
    // only the first.
    o = parseDesktopOptions({"--replay", "s.txt", "--hashes", "h.txt"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->steppedMode());
    EXPECT_FALSE(o->offscreen) << "a replay may be watched";
}

TEST(DesktopOptions, LanguageCodes) {
    // The country may be absent, joined on, or set off by an underscore or a hyphen. Case in the
    // input doesn't matter: "ES" alone is the language "es", while "en_us" gives "en" and "US".
    const std::tuple<const char*, const char*, const char*> good[] = {
        {"pt", "pt", ""}, {"ES", "es", ""}, {"ptBR", "pt", "BR"}, {"en_us", "en", "US"}, {"es-ES", "es", "ES"}};
    for (auto [text, language, country] : good) {
        std::string l, c;
        EXPECT_TRUE(desktop::parseLanguage(text, l, c)) << text;
        EXPECT_EQ(l, language);
        EXPECT_EQ(c, country);
    }
    // These fail on length ("p", "portuguese"), on a separator with no country after it ("pt_"),
    // on a digit ("p1", "pt_B1") or on a character that is neither letter nor accepted separator
    // ("pt BR", "../x").
    for (const char* bad : {"", "p", "portuguese", "pt_", "p1", "pt BR", "pt_B1", "../x"}) {
        std::string l, c;
        EXPECT_FALSE(desktop::parseLanguage(bad, l, c)) << bad;
    }
}

TEST(DesktopOptions, MissingValueNamesTheOption) {
    std::string error;
    // The messages are compared whole, so changing their wording in the parser means changing it
    // here too.
    EXPECT_FALSE(parseDesktopOptions({"--tour"}, error));
    EXPECT_EQ(error, "--tour needs a value");
    EXPECT_FALSE(parseDesktopOptions({"--autoplay", "extra"}, error));
    EXPECT_EQ(error, "unexpected argument 'extra'");
}

TEST(DesktopOptions, BadOptionsAreRefusedWithAReason) {
    // Some of these are well formed and still refused: 99999x10 for its size, --after without a
    // screenshot, and pairs of modes that exclude each other. "nan" needs a check of its own,
    // because number parsers accept it and a test such as value < 0 is false for it.
    const std::vector<std::vector<std::string>> cases = {
        {"--frame"},           {"--frame", "960"},       {"--frame", "0x640"},  {"--frame", "960x-1"},
        {"--frame", "axb"},    {"--frame", "99999x10"},  {"--after", "1"},      {"--screenshot", "a.png", "--after", "x"},
        {"--screenshot", "a.png", "--after", "-1"},      {"--screenshot", "a.png", "--after", "nan"},
        {"--screenshot", ""},  {"--bogus"},              {"play"},              {"--frame=960"},
        {"--host"},            {"--host", "python"},
        {"--re", "x"},  // ambiguous: --record, --replay or --reset
        {"--mode", "arcade"},  {"--lang", "portuguese"}, {"--tour", ""},   {"--tour-script", "t.txt"},
        {"--tour", "a", "--screenshot", "b.png"},         {"--replay", "s", "--record", "t"},
        {"--replay", "s", "--frame", "960x640"},          {"--replay", "s", "--mode", "hearts"},
        {"--tour", "a", "--after", "3"},                  {"--demo", "--tour", "a"},
        {"--keep-data", "kept"},  // only after a replay
        {"--tour", "a", "--keep-data", "kept"},           {"--replay", "s", "--keep-data", ""},
        {"--announcements", ""},  {"--announcements"},
        {"--speak", "--host", "jvm"},  // the Java host keeps its announcements itself
        {"-x"},
    };
    // The failure message reads args[0], so a case must hold at least one argument. The error
    // string is new for each case, so a reason left by an earlier one can't satisfy the last
    // check.
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseDesktopOptions(args, error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace desktoptest
