/*
 * Drives the user cache against a scripted host: a test sets the user the host will answer with,
 * asks for a reload, then compares what the callback saw with what the cache holds. The host
 * answers inside the call unless immediate answers are switched off, in which case replies wait
 * for releaseAll. A reply goes to the function registered last, so a request made through
 * Callbacks directly takes it away from the cache.
 */
#include "core/bridge/MyUser.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/bridge/BridgeFixture.h"

namespace {

using MyUserTest = BridgeTest;

TEST_F(MyUserTest, BeforeAnyReplyTheCacheIsEmpty) {
    Callbacks::User u = MyUser::getInstance()->getUser();
    EXPECT_EQ(u, Callbacks::User());
    EXPECT_FALSE(u.isHeartsMode());
    EXPECT_EQ(u.totalIcons, 0);
}

TEST_F(MyUserTest, ReloadAsksTheHostAndFillsTheCacheBeforeCallingBack) {
    host.setUser(userWithCredits(30));
    int seenInCache = -1;
    // Reads the cache and ignores the argument, so 30 shows the cache was filled first; 0 would
    // mean it was still empty and -1 that the function never ran.
    MyUser::getInstance()->reloadNative([&](Callbacks::User) { seenInCache = MyUser::getInstance()->getUser().credits; });
    EXPECT_EQ(host.count("getUser"), 1);
    EXPECT_EQ(seenInCache, 30);
}

TEST_F(MyUserTest, OnlyTheLatestReloadIsCalledAndAgainForLaterReplies) {
    host.setAnswerImmediately(false);
    host.setUser(userWithCredits(1));
    std::vector<std::string> seen;
    MyUser::getInstance()->reloadNative([&](Callbacks::User u) { seen.push_back("first" + std::to_string(u.credits)); });
    MyUser::getInstance()->reloadNative([&](Callbacks::User u) { seen.push_back("second" + std::to_string(u.credits)); });
    host.releaseAll();
    // Two requests give two replies, both for the second function: it replaced the first and stays
    // registered after being called.
    EXPECT_EQ(seen, (std::vector<std::string>{"second1", "second1"}));

    Callbacks::callback_getUser(userWithCredits(2));  // a later player reply
    EXPECT_EQ(seen.back(), "second2");
    EXPECT_EQ(MyUser::getInstance()->getUser().credits, 2);
}

TEST_F(MyUserTest, AnotherScreensUserRequestTakesTheReplyAndLeavesTheCache) {
    host.setAnswerImmediately(false);
    host.setUser(userWithCredits(5));
    int reloads = 0, store = 0;
    MyUser::getInstance()->reloadNative([&](Callbacks::User) { ++reloads; });
    Callbacks::getUser([&](Callbacks::User) { ++store; });
    host.releaseAll();
    // The direct request replaced the registration made by the reload, so both held replies raise
    // store and the cached credits stay 0, not 5.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(store, 2);
    EXPECT_EQ(MyUser::getInstance()->getUser().credits, 0);
}

TEST_F(MyUserTest, ReadersGetCopies) {
    MyUser::getInstance()->getUserCallback(userWithCredits(10));
    Callbacks::User copy = MyUser::getInstance()->getUser();
    copy.credits = 99;
    EXPECT_EQ(MyUser::getInstance()->getUser().credits, 10);
}

TEST_F(MyUserTest, ReloadFunctionMayReloadAgainFromInside) {
    host.setUser(userWithCredits(3));
    int outer = 0, inner = 0;
    MyUser::getInstance()->reloadNative([&](Callbacks::User) {
        ++outer;
        // The host answers at once, so this replaces the registered function while it is still
        // running, and the nested reply goes to the new one.
        if (outer == 1) MyUser::getInstance()->reloadNative([&](Callbacks::User) { ++inner; });
    });
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

}  // namespace
