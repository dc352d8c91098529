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

TEST(DesktopOptions, TheHostIsTheSubstituteOneUnlessTheJavaHostIsAskedFor) {
    std::string error;
    EXPECT_EQ(parseDesktopOptions({}, error)->host, "substitute");
    auto o = parseDesktopOptions({"--host", "jvm", "--autoplay"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->host, "jvm");
    EXPECT_TRUE(o->autoPlay);
}

TEST(DesktopOptions, BadOptionsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frame"},           {"--frame", "960"},       {"--frame", "0x640"},  {"--frame", "960x-1"},
        {"--frame", "axb"},    {"--frame", "99999x10"},  {"--after", "1"},      {"--screenshot", "a.png", "--after", "x"},
        {"--screenshot", "a.png", "--after", "-1"},      {"--screenshot", "a.png", "--after", "nan"},
        {"--screenshot", ""},  {"--bogus"},              {"--host"},            {"--host", "python"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseDesktopOptions(args, error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace desktoptest
