/*
 * Checks how the process-wide link opener records, delegates and refuses links. Without a handler
 * a link is recorded and reported as opened; with one, the handler's answer becomes the result and
 * a refusal is logged. As the opener is shared, the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        // A handler may refer to locals of the test that installed it, so it must be gone before
        // another test opens a link.
        UrlOpener::instance().setHandler(nullptr);
        UrlOpener::instance().clear();
    }
};

TEST_F(UrlOpenerTest, HeadlessRecordsEveryLinkInOrder) {
    auto& opener = UrlOpener::instance();
    EXPECT_TRUE(opener.openURL("https://example.org/privacy"));
    EXPECT_TRUE(opener.openURL("market://details?id=x"));
    EXPECT_EQ(opener.recordedUrls(), (std::vector<std::string>{"https://example.org/privacy", "market://details?id=x"}));
    opener.clear();
    EXPECT_TRUE(opener.recordedUrls().empty());
}

TEST_F(UrlOpenerTest, HandlerDecidesAndRefusalsAreLogged) {
    auto& opener = UrlOpener::instance();
    std::vector<std::string> handed;
    opener.setHandler([&](const std::string& url) {
        handed.push_back(url);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        return url.rfind("https:", 0) == 0;
    });
    LogCapture capture;
    EXPECT_TRUE(opener.openURL("https://example.org"));
    EXPECT_FALSE(opener.openURL("nope://x"));
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org", "nope://x"}));
    // A link is recorded even when the handler refuses it.
    EXPECT_EQ(opener.recordedUrls(), handed);
    EXPECT_TRUE(capture.contains("could not open \"nope://x\""));
}

TEST_F(UrlOpenerTest, EmptyLinkIsRefused) {
    LogCapture capture;
    EXPECT_FALSE(UrlOpener::instance().openURL(""));
    // Unlike a link the handler refuses, an empty one isn't recorded at all.
    EXPECT_TRUE(UrlOpener::instance().recordedUrls().empty());
    EXPECT_FALSE(capture.lines().empty());
}
