/*
 * Checks both directions of the bridge between the game and its host. Requests leave through
 * static functions of Callbacks and are recorded as text by the scripted host, while replies enter
 * through the callback_ functions and run whatever function the matching request parked. A reply
 * slot must therefore be filled before its reply comes, or the reply is dropped. Slots, hooks,
 * observers and the host pointer are shared state: the fixture empties slots and hooks around each
 * test, and the tests undo by hand what else they change.
 */
#include "core/bridge/Callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/DebugIDs.h"
#include "engine/base/Log.h"
#include "tests/core/bridge/BridgeFixture.h"

namespace {

using CallbacksTest = BridgeTest;

// Every request reaches the host with its arguments, in the order given.
TEST_F(CallbacksTest, EveryRequestReachesTheHostWithItsArguments) {
    Callbacks::getUser([](Callbacks::User) {});
    Callbacks::setLanguage("pt", "BR");
    Callbacks::restart();
    Callbacks::more();
    Callbacks::getLevelsInfo(120, [](Callbacks::LevelsInfo&) {});
    Callbacks::getRightAnswersCount(3, [](int) {});
    Callbacks::resetLevel(4);
    Callbacks::getIcon(5, [](Callbacks::Icon) {});
    Callbacks::answer("correct", 77, 2, 30, false);
    Callbacks::skipIcon(78, 1, 25);
    Callbacks::updateUserCredits(40);
    Callbacks::updateUserScore(900);
    Callbacks::playLevelAudio(79, true);
    Callbacks::stopLevelAudio();
    Callbacks::pauseLevelAudio();
    Callbacks::resumeLevelAudio();
    Callbacks::getAllProducts();
    Callbacks::buyProduct(2);
    Callbacks::showBanner();
    Callbacks::hideBanner();
    Callbacks::getIconForMultiplayer([](Callbacks::Icon) {});
    Callbacks::checkForRewardedVideo();
    Callbacks::playRewardedVideo();
    Callbacks::skipRewardedVideo();
    Callbacks::scheduleNotificationHeartsFull(1.5);
    Callbacks::scheduleNotificationCredits(2.25);
    Callbacks::scheduleNotificationTimeoutExpired(3600);
    Callbacks::changeBgColors("play");  // no host call on this platform

    std::vector<std::string> texts;
    // Each call is turned into name(arguments), so a single comparison covers the values, the
    // order and the absence of extra calls.
    for (const auto& c : host.calls()) texts.push_back(c.text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "getUser()", "setLanguage(pt,BR)", "restart()", "more()", "getLevelsInfo(120)",
                         "getRightAnswersCount(3)", "resetLevel(4)", "getIcon(5)", "answer(correct,77,2,30,false)",
                         "skipIcon(78,1,25)", "updateUserCredits(40)", "updateUserScore(900)",
                         "playLevelAudio(79,true)", "stopLevelAudio()", "pauseLevelAudio()", "resumeLevelAudio()",
                         "getAllProducts()", "buyProduct(2)", "showBanner()", "hideBanner()",
                         "getIconForMultiplayer()", "checkForRewardedVideo()", "playRewardedVideo()",
                         "skipRewardedVideo()", "scheduleNotificationHeartsFull(1.5)",
                         "scheduleNotificationCredits(2.25)", "scheduleNotificationTimeoutExpired(3600)"}));
}

TEST_F(CallbacksTest, AnswerFromTheAutoPlayerSendsTrue) {
    Callbacks::answer("wrong", 1, 3, 10, true);
    // Checked first because last() gives a null pointer when no such call was recorded.
    ASSERT_NE(host.last("answer"), nullptr);
    EXPECT_EQ(host.last("answer")->text(), "answer(wrong,1,3,10,true)");
}

// A slot holds one function. The second request overwrites the first, and both replies, 5 and 6,
// reach the second function because firing leaves it parked.
TEST_F(CallbacksTest, ANewRequestReplacesTheParkedFunctionAndFiringKeepsIt) {
    std::vector<std::string> seen;
    Callbacks::getUser([&](Callbacks::User u) { seen.push_back("first " + std::to_string(u.credits)); });
    Callbacks::getUser([&](Callbacks::User u) { seen.push_back("second " + std::to_string(u.credits)); });
    Callbacks::callback_getUser(userWithCredits(5));
    Callbacks::callback_getUser(userWithCredits(6));
    EXPECT_EQ(seen, (std::vector<std::string>{"second 5", "second 6"}));
}

TEST_F(CallbacksTest, RepliesWithNothingParkedAreDropped) {
    // Capturing starts before the replies, since an empty log is what shows that they were ignored
    // without a complaint.
    engine::LogCapture log;
    Callbacks::callback_getUser(userWithCredits(1));
    Callbacks::callback_getIcon(Callbacks::Icon());
    Callbacks::callback_getIconForMultiplayer(Callbacks::Icon());
    Callbacks::callback_getRightAnswersCount(3);
    Callbacks::callback_getLevelsInfo("[ x,]");  // not even parsed: nothing logged
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CallbacksTest, EachReplyGoesToItsOwnSlot) {
    std::string got;
    Callbacks::getIcon(1, [&](Callbacks::Icon i) { got += "icon:" + i.answer + ";"; });
    Callbacks::getIconForMultiplayer([&](Callbacks::Icon i) { got += "multi:" + i.answer + ";"; });
    Callbacks::getRightAnswersCount(1, [&](int n) { got += "right:" + std::to_string(n) + ";"; });
    Callbacks::getLevelsInfo(100, [&](Callbacks::LevelsInfo& l) { got += "levels:" + std::to_string(l.size()) + ";"; });

    Callbacks::Icon a;
    a.answer = "A";
    Callbacks::Icon b;
    b.answer = "B";
    // The replies come in a different order from the requests, and the result follows the replies.
    // Both icon slots take the same type, so only the answers "A" and "B" can show a mix-up
    // between them.
    Callbacks::callback_getIconForMultiplayer(b);
    Callbacks::callback_getIcon(a);
    Callbacks::callback_getRightAnswersCount(7);
    // The comma before the closing bracket adds no entry: the list counts three levels, not four.
    Callbacks::callback_getLevelsInfo("[1,2,3,]");
    EXPECT_EQ(got, "multi:B;icon:A;right:7;levels:3;");
}

TEST_F(CallbacksTest, ReplyFunctionMayParkANewRequestWhileRunning) {
    std::vector<int> levels;
    std::string tail = "kept alive";
    std::string seenTail;
    // tail is captured by value and so lives inside the function object itself. The bridge has to
    // keep that object alive until the call returns; otherwise, reading tail after the slot was
    // refilled would touch freed memory.
    Callbacks::getIcon(1, [&, tail](Callbacks::Icon i) {
        levels.push_back(i.id);
        // This inner function refers to the test's own levels, not to the outer function, so it
        // still works once the outer one is gone. The first reply adds 1, and the second, with the
        // same icon, adds 100 + 1.
        Callbacks::getIcon(2, [&](Callbacks::Icon j) { levels.push_back(100 + j.id); });
        seenTail = tail;  // its own capture survives being replaced
    });
    Callbacks::Icon icon;
    icon.id = 1;
    Callbacks::callback_getIcon(icon);
    Callbacks::callback_getIcon(icon);
    EXPECT_EQ(levels, (std::vector<int>{1, 101}));
    EXPECT_EQ(seenTail, "kept alive");
}

TEST_F(CallbacksTest, ForgetRepliesEmptiesOnlyTheSlotsOfThatOwner) {
    int userCalls = 0, iconCalls = 0;
    // The last argument tags the request with an owner. Forgetting 41 empties the user slot, while
    // the icon slot, owned by 42, still fires.
    Callbacks::getUser([&](Callbacks::User) { ++userCalls; }, 41);
    Callbacks::getIcon(1, [&](Callbacks::Icon) { ++iconCalls; }, 42);
    Callbacks::forgetReplies(41);
    Callbacks::forgetReplies(0);  // untagged requests are never forgotten this way
    Callbacks::callback_getUser(Callbacks::User());
    Callbacks::callback_getIcon(Callbacks::Icon());
    EXPECT_EQ(userCalls, 0);
    EXPECT_EQ(iconCalls, 1);
}

TEST_F(CallbacksTest, NotificationsReachObserversInAscendingKeyOrder) {
    Callbacks* cb = Callbacks::getInstance();
    std::vector<std::string> seen;
    // Key 20 is added before key 10 on purpose: the expected order below can then come only from
    // the keys, not from the order of adding.
    cb->levelAudioObserver.add(20, [&] { seen.push_back("audio20"); });
    cb->levelAudioObserver.add(10, [&] { seen.push_back("audio10"); });
    cb->productsObserver.add(5, [&](const int& i, const std::string& t, const std::string& p) {
        seen.push_back("item" + std::to_string(i) + " " + t + " " + p);
    });
    cb->rewardedVideoObserver.add(3, [&] { seen.push_back("video3"); });
    cb->rewardedVideoObserver.add(1, [&] { seen.push_back("video1"); });

    Callbacks::callback_playLevelAudio();
    Callbacks::callback_getAllProducts(2, "Big pack", "R$ 4,99");
    Callbacks::callback_hasRewardedVideo();

    EXPECT_EQ(seen, (std::vector<std::string>{"audio10", "audio20", "item2 Big pack R$ 4,99", "video1", "video3"}));
    // The observers sit in the shared instance and capture the local seen by reference, so a
    // notification after this test would write to a dead vector if they stayed.
    cb->levelAudioObserver.remove(10);
    cb->levelAudioObserver.remove(20);
    cb->productsObserver.remove(5);
    cb->rewardedVideoObserver.remove(1);
    cb->rewardedVideoObserver.remove(3);
}

// The host's notification stores the flag even without observers, so a screen opened later can
// still read it.
TEST_F(CallbacksTest, RewardedVideoFlagIsSetByTheHostAndClearedBeforePlaying) {
    auto& settings = engine::Settings::instance();
    Callbacks::callback_hasRewardedVideo();  // nobody subscribed
    EXPECT_TRUE(settings.getBool("hasRewardedVideo"));

    // Removing the host shows that the flag is cleared by the request itself. The key must survive
    // with the value false, not be erased.
    host.uninstall();  // the host method missing altogether
    Callbacks::playRewardedVideo();
    EXPECT_FALSE(settings.getBool("hasRewardedVideo"));
    EXPECT_TRUE(settings.hasKey("hasRewardedVideo"));
}

// Parking the function does not depend on a host: getUser() calls nothing now, yet the later reply
// still finds the function.
TEST_F(CallbacksTest, WithoutAnyHostRequestsAreSilentNoOps) {
    host.uninstall();
    engine::LogCapture log;
    int calls = 0;
    Callbacks::getUser([&](Callbacks::User) { ++calls; });
    Callbacks::answer("correct", 1, 0, 0, false);
    Callbacks::scheduleNotificationCredits(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.lines().empty());
    // The function stays parked for a late reply.
    Callbacks::callback_getUser(Callbacks::User());
    EXPECT_EQ(calls, 1);
}

TEST_F(CallbacksTest, AHostThatOverridesNothingIgnoresEveryRequest) {
    HostInterface bare;
    // Takes the place of the scripted host from SetUp, whose call list must therefore stay empty.
    Callbacks::setHost(&bare);
    int calls = 0;
    Callbacks::getIcon(1, [&](Callbacks::Icon) { ++calls; });
    Callbacks::setLanguage("es", "ES");
    Callbacks::playLevelAudio(1, false);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host.calls().empty());
    // bare is a local object, so the bridge has to let go of its address before the test returns.
    Callbacks::setHost(nullptr);
}

TEST_F(CallbacksTest, SceneChangingHandlersGoThroughTheApplicationHooks) {
    std::vector<std::string> seen;
    {
        // The capture lives in its own block and ends before the hooks are set. Two unwired calls
        // give two lines, one for each.
        engine::LogCapture log;
        Callbacks::callback_showHomeScreen();
        Callbacks::callback_rewardVideoCompleted();
        EXPECT_EQ(log.lines().size(), 2u);  // nothing wired yet: said so, nothing else happens
    }
    Callbacks::setShowHomeScreenHook([&] { seen.push_back("home"); });
    Callbacks::setRewardVideoCompletedHook([&] { seen.push_back("reward"); });
    Callbacks::callback_showHomeScreen();
    Callbacks::callback_rewardVideoCompleted();
    EXPECT_EQ(seen, (std::vector<std::string>{"home", "reward"}));
}

TEST_F(CallbacksTest, DeviceIdReachesTheApplication) {
    Callbacks::callback_setDeviceID("0123456789abcdef");
    EXPECT_EQ(DebugIDs::getInstance()->deviceID(), "0123456789abcdef");
    // The fixture does not reset DebugIDs, so the id is emptied here to keep it from later tests.
    DebugIDs::getInstance()->setDeviceID("");
}

}  // namespace
