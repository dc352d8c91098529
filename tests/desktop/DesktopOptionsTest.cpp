// quiz-desktop's command line.
#include <gtest/gtest.h>

#include "desktop/DesktopOptions.h"

namespace desktoptest {
namespace {

using desktop::parseDesktopOptions;

TEST(DesktopOptions, DefaultsShowTheDesignAreaAtTwiceItsSize) {
    std::string error;
    auto o = parseDesktopOptions({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameWidth, 960);
    EXPECT_EQ(o->frameHeight, 640);
    EXPECT_FALSE(o->offscreen);
    EXPECT_FALSE(o->screenshotMode());
}

TEST(DesktopOptions, FrameAndScreenshot) {
    std::string error;
    auto o = parseDesktopOptions({"--frame", "1080x2400", "--screenshot", "out.png", "--after", "2.5"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameWidth, 1080);
    EXPECT_EQ(o->frameHeight, 2400);
    EXPECT_EQ(o->screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o->after, 2.5);
    EXPECT_TRUE(o->offscreen) << "screenshots render offscreen";
}

TEST(DesktopOptions, ValuesAfterAnEqualsSignOrAbbreviated) {
    std::string error;
    auto o = parseDesktopOptions({"--frame=1280x720", "--screens", "shots", "--aft=2", "--autop"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frameWidth, 1280);
    EXPECT_EQ(o->frameHeight, 720);
    EXPECT_EQ(o->screensDir, "shots");
    EXPECT_DOUBLE_EQ(o->after, 2);
    EXPECT_TRUE(o->autoPlay);
    // A second parse starts afresh (getopt keeps its place in globals).
    o = parseDesktopOptions({"-h"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
    EXPECT_FALSE(o->autoPlay);
}

TEST(DesktopOptions, MissingValueNamesTheOption) {
    std::string error;
    EXPECT_FALSE(parseDesktopOptions({"--screens"}, error));
    EXPECT_EQ(error, "--screens needs a value");
    EXPECT_FALSE(parseDesktopOptions({"--autoplay", "extra"}, error));
    EXPECT_EQ(error, "unexpected argument 'extra'");
}

TEST(DesktopOptions, BadOptionsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frame"},           {"--frame", "960"},       {"--frame", "0x640"},  {"--frame", "960x-1"},
        {"--frame", "axb"},    {"--frame", "99999x10"},  {"--after", "1"},      {"--screenshot", "a.png", "--after", "x"},
        {"--screenshot", "a.png", "--after", "-1"},      {"--screenshot", "a.png", "--after", "nan"},
        {"--screenshot", ""},  {"--bogus"},              {"play"},              {"--frame=960"},
        {"--s", "x"},  // ambiguous: --screenshot or --screens
        {"-x"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseDesktopOptions(args, error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace desktoptest
