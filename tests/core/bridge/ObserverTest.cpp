/*
 * Exercises a list of subscribers under integer keys that receives pushed events in ascending key
 * order and may be changed while a delivery is running. An addition counts at once, so the current
 * walk reaches it if its key lies ahead; a removal made during delivery waits until the next push
 * begins. A push made from inside a delivery is dropped. Each test builds its own observer, so no
 * subscribers carry over.
 */
#include "core/bridge/Observer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Carries no data; it serves only as the first template argument of the observer.
struct Tag {};
using IntObserver = Observer<Tag, void(int)>;

TEST(ObserverTest, PushWithoutSubscribersDoesNothingAndStaysIdle) {
    IntObserver obs;
    obs.pushEvent(1);
    EXPECT_FALSE(obs.isDelivering());
    EXPECT_EQ(obs.size(), 0u);
}

TEST(ObserverTest, DeliversInAscendingKeyOrderAndAddReplacesUnderSameKey) {
    IntObserver obs;
    std::vector<std::string> seen;
    obs.add(30, [&](int v) { seen.push_back("30:" + std::to_string(v)); });
    obs.add(10, [&](int v) { seen.push_back("10:" + std::to_string(v)); });
    obs.add(20, [&](int v) { seen.push_back("20:" + std::to_string(v)); });
    obs.add(20, [&](int v) { seen.push_back("20b:" + std::to_string(v)); });
    obs.pushEvent(7);
    // The order of adding (30, 10, 20) does not matter, and the second function under key 20 has
    // taken the place of the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"10:7", "20b:7", "30:7"}));
}

TEST(ObserverTest, RemovalOutsideDeliveryIsImmediate) {
    IntObserver obs;
    int calls = 0;
    obs.add(1, [&](int) { ++calls; });
    obs.remove(1);
    obs.remove(99);  // unknown key: nothing
    EXPECT_FALSE(obs.contains(1));
    obs.pushEvent(0);
    EXPECT_EQ(calls, 0);
}

TEST(ObserverTest, SelfRemovalDuringDeliveryIsDeferredToTheNextPush) {
    IntObserver obs;
    std::vector<int> seen;
    obs.add(1, [&](int) {
        seen.push_back(1);
        // Only marks the key for removal: the entry of the function now running stays in the list,
        // and the walk goes on to key 2.
        obs.remove(1);
    });
    obs.add(2, [&](int) { seen.push_back(2); });
    obs.pushEvent(0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(obs.contains(1));  // still there until the next push begins
    EXPECT_EQ(obs.pendingRemovalCount(), 1u);

    seen.clear();
    obs.pushEvent(0);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_FALSE(obs.contains(1));
    EXPECT_EQ(obs.pendingRemovalCount(), 0u);
}

TEST(ObserverTest, SubscriberRemovedDuringDeliveryWithGreaterKeyStillGetsThatDelivery) {
    IntObserver obs;
    std::vector<int> seen;
    obs.add(1, [&](int) {
        seen.push_back(1);
        obs.remove(2);
    });
    obs.add(2, [&](int) { seen.push_back(2); });
    obs.pushEvent(0);
    obs.pushEvent(0);
    // The first push gives 1 and 2, as the removal of key 2 is still pending; the second push
    // applies it before delivering and gives 1 alone.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
}

TEST(ObserverTest, PushFromInsideADeliveryDeliversNothing) {
    IntObserver obs;
    std::vector<int> seen;
    obs.add(1, [&](int v) {
        seen.push_back(v);
        // A delivered nested push would add 2 and 102 to the list. The check on v keeps the
        // recursion finite even then.
        if (v == 1) obs.pushEvent(2);
    });
    obs.add(2, [&](int v) { seen.push_back(100 + v); });
    obs.pushEvent(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 101}));
    EXPECT_FALSE(obs.isDelivering());
}

TEST(ObserverTest, SubscriberAddedDuringTheWalkIsReachedOnlyWithAGreaterKey) {
    IntObserver obs;
    std::vector<int> seen;
    obs.add(5, [&](int) {
        seen.push_back(5);
        obs.add(9, [&](int) { seen.push_back(9); });
        // The walk stands at key 5, so 9 is still ahead of it and 1 is already behind; this push
        // reaches the first and passes by the second.
        obs.add(1, [&](int) { seen.push_back(1); });
    });
    obs.pushEvent(0);
    EXPECT_EQ(seen, (std::vector<int>{5, 9}));
}

TEST(ObserverTest, SubscriberMayReplaceItselfWhileRunning) {
    IntObserver obs;
    std::string state = "alive";
    std::vector<std::string> seen;
    // The state is captured by value and so lives inside the function object. Reading it after the
    // replacement works only if the observer keeps the running function alive until it returns.
    obs.add(1, [&, state](int) {
        obs.add(1, [&](int) { seen.push_back("second"); });
        seen.push_back(state);  // reads its own capture after being replaced
    });
    obs.pushEvent(0);
    obs.pushEvent(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"alive", "second"}));
}

TEST(ObserverTest, PassesSeveralArgumentsByConstReference) {
    struct ProductsTag {};
    Observer<ProductsTag, void(const int&, const std::string&, const std::string&)> obs;
    std::string got;
    obs.add(1, [&](const int& i, const std::string& t, const std::string& p) {
        got = std::to_string(i) + t + p;
    });
    obs.pushEvent(2, std::string("Pack"), std::string("$1"));
    EXPECT_EQ(got, "2Pack$1");
}

}  // namespace
