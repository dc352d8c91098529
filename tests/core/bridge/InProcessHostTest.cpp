// The in-process seam: a host object answers through the same handlers the
// JNI entry points use, inside the request or later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/bridge/BridgeFixture.h"

namespace {

using InProcessHostTest = BridgeTest;

// The host replies before getIcon returns, so the function has to be in its slot before the host
// is called. Parking it afterwards would drop the reply and leave got at -1.
TEST_F(InProcessHostTest, AnswerInsideTheRequestFindsTheFunctionAlreadyParked) {
    Callbacks::Icon icon;
    icon.id = 12;
    host.setIcon(icon);
    int got = -1;
    Callbacks::getIcon(3, [&](Callbacks::Icon i) { got = i.id; });
    EXPECT_EQ(got, 12);
    EXPECT_EQ(host.last("getIcon")->text(), "getIcon(3)");
}

// Each request queues its own reply, but a reply looks up the slot only when it is released. By
// then b has replaced a, so both replies run b with 8 credits.
TEST_F(InProcessHostTest, QueuedAnswersArriveWhenReleasedAndGoToTheLatestRequest) {
    host.setAnswerImmediately(false);
    host.setUser(userWithCredits(8));
    std::vector<std::string> seen;
    Callbacks::getUser([&](Callbacks::User u) { seen.push_back("a" + std::to_string(u.credits)); });
    Callbacks::getUser([&](Callbacks::User u) { seen.push_back("b" + std::to_string(u.credits)); });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(host.pendingReplies(), 2u);
    host.releaseAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"b8", "b8"}));
    // False means the queue is empty, so releaseAll left no reply behind.
    EXPECT_FALSE(host.releaseNext());
}

TEST_F(InProcessHostTest, ProductsComeBackOneByOneThroughTheObserver) {
    host.setProducts({{0, "Small", "$1"}, {1, "Medium", "$2"}, {2, "Large", "$3"}});
    std::vector<std::string> items;
    Callbacks::getInstance()->productsObserver.add(
        7, [&](const int& i, const std::string& t, const std::string& p) {
            items.push_back("item" + std::to_string(i) + "=" + t + "/" + p);
        });
    Callbacks::getAllProducts();
    // Removing the observer right away loses no items, because this host delivers all three
    // products inside getAllProducts.
    Callbacks::getInstance()->productsObserver.remove(7);
    EXPECT_EQ(items, (std::vector<std::string>{"item0=Small/$1", "item1=Medium/$2", "item2=Large/$3"}));
}

TEST_F(InProcessHostTest, ScriptedEventsReachTheirHandlers) {
    host.setRewardedVideoAvailable(true);
    host.setLevelAudioFinishes(true);
    host.setLevelsInfo("[3,1,]");
    host.setRightAnswersCount(9);
    int audio = 0;
    Callbacks::getInstance()->levelAudioObserver.add(1, [&] { ++audio; });
    Callbacks::checkForRewardedVideo();
    Callbacks::playLevelAudio(5, false);
    Callbacks::getInstance()->levelAudioObserver.remove(1);
    EXPECT_TRUE(engine::Settings::instance().getBool("hasRewardedVideo"));
    EXPECT_EQ(audio, 1);

    Callbacks::LevelsInfo levels;
    Callbacks::getLevelsInfo(100, [&](Callbacks::LevelsInfo& l) { levels = l; });
    // Entries are keyed by position from 0, so "[3,1,]" gives 3 at 0 and 1 at 1.
    EXPECT_EQ(levels, (Callbacks::LevelsInfo{{0, 3}, {1, 1}}));
    int right = 0;
    Callbacks::getRightAnswersCount(0, [&](int n) { right = n; });
    EXPECT_EQ(right, 9);
}

// Only the banner call made before uninstalling is recorded. TearDown uninstalls again, so
// uninstall has to tolerate a second call.
TEST_F(InProcessHostTest, UninstallingTheHostStopsTheCalls) {
    Callbacks::showBanner();
    host.uninstall();
    Callbacks::hideBanner();
    EXPECT_EQ(host.names(), (std::vector<std::string>{"showBanner"}));
    EXPECT_EQ(Callbacks::host(), nullptr);
}

}  // namespace
