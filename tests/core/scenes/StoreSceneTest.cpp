/*
 * Opens the real store screen over the fixture's root scene and checks what it shows, what it asks
 * the host for and how it leaves. The scripted host is given its user and products before
 * openStore(), because the store sends both requests while it opens. By default the replies come
 * back inside those requests, while setAnswerImmediately(false) parks them until releaseAll().
 * Results are read from labels and items by node path and from the host's record of calls, so a
 * test that counts later calls clears that record first.
 */
#include "core/scenes/StoreScene.h"

#include <string>
#include <vector>

#include "engine/events/KeyCode.h"
#include "tests/core/scenes/SceneFixture.h"

namespace {

using Product = Callbacks::Product;

class StoreSceneTest : public SceneFixture {
protected:
    // The local Ptr ends with this function, so the returned raw pointer relies on the director's
    // scene stack to keep the store alive. It must not be used after the frame that pops the
    // store.
    StoreScene* openStore() {
        auto store = StoreScene::createScene();
        StoreScene* raw = store.get();
        push(store);
        return raw;
    }

    // False means either hidden or not found, so a false result alone does not prove that the item
    // exists in the scene.
    bool itemVisible(int index) const {
        engine::Node* item = h.find("menuLoja/item" + std::to_string(index));
        return item && item->isVisible();
    }
};

TEST_F(StoreSceneTest, ShowsTheBalanceAndTheProductsTheHostListsInsideTheRequests) {
    host.setUser(userWithCredits(42));
    // The first argument selects the item, not the position in this list: products 0 and 2 fill
    // item0 and item2, and the gap leaves item1 hidden.
    host.setProducts({Product(0, "100 credits", "$0.99"), Product(2, "1000 credits", "$4.99")});

    openStore();

    EXPECT_EQ(h.runningSceneName(), StoreScene::kNodeName);
    EXPECT_EQ(host.count("getUser"), 1);
    EXPECT_EQ(host.count("getAllProducts"), 1);
    EXPECT_EQ(labelText("userCredits"), "42");
    EXPECT_TRUE(itemVisible(0));
    EXPECT_EQ(labelText("menuLoja/item0/title"), "100 credits");
    EXPECT_EQ(labelText("menuLoja/item0/price"), "$0.99");
    EXPECT_FALSE(itemVisible(1));
    EXPECT_TRUE(itemVisible(2));
    EXPECT_EQ(labelText("menuLoja/item2/title"), "1000 credits");
    EXPECT_EQ(labelText("menuLoja/item2/price"), "$4.99");
}

TEST_F(StoreSceneTest, ItemsStayHiddenUntilTheirProductArrives) {
    host.setAnswerImmediately(false);
    host.setUser(userWithCredits(7));
    host.setProducts({Product(1, "Pack", "R$ 2,00")});

    openStore();
    EXPECT_FALSE(itemVisible(0));
    EXPECT_FALSE(itemVisible(1));
    EXPECT_FALSE(itemVisible(2));
    // Until the player reply arrives the label reads 0, not the 7 the host already holds.
    EXPECT_EQ(labelText("userCredits"), "0");

    host.releaseAll();
    EXPECT_TRUE(itemVisible(1));
    EXPECT_EQ(labelText("menuLoja/item1/price"), "R$ 2,00");
    // A balance that arrives after the store was built is shown too.
    EXPECT_EQ(labelText("userCredits"), "7");
}

TEST_F(StoreSceneTest, AProductWithoutAnItemIsLoggedAndShowsNothing) {
    openStore();
    // -1 lies just below the first item and 3 just past the last, so both ends of the index range
    // are covered as well as a distant value.
    for (int index : {-1, 3, 99}) {
        // Cleared on each round, so that a message from an earlier index cannot satisfy the check.
        h.clearLog();
        Callbacks::callback_getAllProducts(index, "Ghost", "$1");
        EXPECT_TRUE(h.logged("no item for product " + std::to_string(index))) << index;
    }
    for (int i = 0; i < StoreScene::kItemCount; ++i) EXPECT_FALSE(itemVisible(i)) << i;
}

TEST_F(StoreSceneTest, EachBuyDescriptionSendsItsIndexWhetherOrNotTheProductWasListed) {
    StoreScene* store = openStore();  // no products listed
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"buyItem0", "buyProduct(0)"}, {"buyItem1", "buyProduct(1)"}, {"buyItem2", "buyProduct(2)"}};
    for (const auto& [description, call] : cases) {
        host.clearCalls();
        // The callback is run with no sender, so the buy handlers have to work from the
        // description alone: "buyItem1" gives buyProduct(1).
        store->callbackFor(description)(nullptr);
        // Stops here when nothing was sent, because the next line dereferences the last call.
        ASSERT_EQ(host.count("buyProduct"), 1) << description;
        EXPECT_EQ(host.last("buyProduct")->text(), call);
    }
    host.clearCalls();
    // Index 3 has no item and "cb_anything" is no buy description. Both must still return
    // something callable, and calling it must not reach the host.
    store->callbackFor("buyItem3")(nullptr);
    store->callbackFor("cb_anything")(nullptr);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(StoreSceneTest, TappingAListedProductBuysIt) {
    host.setProducts({Product(0, "A", "$1"), Product(1, "B", "$2")});
    openStore();
    // Drops the requests made while opening, leaving only what the tap causes.
    host.clearCalls();

    ASSERT_TRUE(h.tap("menuLoja/item1"));
    ASSERT_NE(host.last("buyProduct"), nullptr);
    EXPECT_EQ(host.last("buyProduct")->text(), "buyProduct(1)");
    EXPECT_EQ(host.count("buyProduct"), 1);
}

// The host tells no one when a payment goes through: after a purchase the
// store asks for the player again until the new balance shows.
TEST_F(StoreSceneTest, APurchaseShowsTheNewBalanceWhenTheHostsRecordComes) {
    host.setUser(userWithCredits(5));
    host.setProducts({Product(0, "100 credits", "$0.99")});
    openStore();
    ASSERT_EQ(labelText("userCredits"), "5");
    ASSERT_TRUE(h.tap("menuLoja/item0"));
    // The payment takes a moment: the host's record changes a little later.
    h.advance(0.5);
    // The host still reported 5 for the first half second. Only a request sent after this line can
    // bring 105, so the label changes only if the store keeps asking.
    host.setUser(userWithCredits(105));
    h.advance(1.0);
    EXPECT_EQ(labelText("userCredits"), "105");

    // Asking stops once the balance came or after a while.
    host.clearCalls();
    // Waits out the whole checking period with two seconds to spare. The count is an upper bound
    // because the store may stop early, once the balance has changed.
    h.advance(StoreScene::kBalanceCheckSeconds * StoreScene::kBalanceChecks + 2.0);
    EXPECT_LE(host.count("getUser"), StoreScene::kBalanceChecks);
}

TEST_F(StoreSceneTest, BackButtonAndBackKeyPopToTheScreenUnderneath) {
    // Both ways out run in one test, so the first round has to bring the stack back to the root
    // alone before the second opens a new store.
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        openStore();
        ASSERT_EQ(h.sceneCount(), 2u);
        if (useKey)
            h.back();
        else
            ASSERT_TRUE(h.tap("menuBack/back"));
        h.step();
        EXPECT_EQ(h.sceneCount(), 1u);
        EXPECT_EQ(h.runningSceneName(), "root");
    }
}

TEST_F(StoreSceneTest, LeavingTwiceBeforeTheNextFramePopsOnlyTheStore) {
    // A named scene between the root and the store makes an extra pop visible: the stack would
    // fall below two scenes and "play" would no longer be running.
    auto under = engine::Scene::create();
    under->setName("play");
    push(under);
    StoreScene* store = openStore();
    ASSERT_EQ(h.sceneCount(), 3u);

    // Three requests to leave arrive within one frame. The first marks the store as leaving and
    // the other two must be ignored.
    h.back();
    store->callbackFor("back")(nullptr);
    store->onKeyReleased(engine::KeyCode::Back);
    EXPECT_TRUE(store->isLeaving());
    h.step();

    EXPECT_EQ(h.sceneCount(), 2u);
    EXPECT_EQ(h.runningSceneName(), "play");
}

TEST_F(StoreSceneTest, OtherKeysDoNothing) {
    StoreScene* store = openStore();
    store->onKeyReleased(engine::KeyCode::Menu);
    store->onKeyReleased(engine::KeyCode::Enter);
    h.step();
    EXPECT_FALSE(store->isLeaving());
    EXPECT_EQ(h.sceneCount(), 2u);
}

TEST_F(StoreSceneTest, RepliesArrivingAfterTheStoreIsGoneReachNothing) {
    host.setAnswerImmediately(false);
    host.setUser(userWithCredits(5));
    host.setProducts({Product(0, "A", "$1")});
    // The id is copied out because the observer list is keyed by it and it is needed once the
    // store no longer exists. The inner block keeps the raw pointer from being used after that.
    uint32_t id = 0;
    {
        StoreScene* store = openStore();
        id = store->objectId();
        EXPECT_TRUE(Callbacks::getInstance()->productsObserver.contains(static_cast<int>(id)));
    }
    h.back();
    h.step();  // the popped store is released here
    ASSERT_EQ(h.sceneCount(), 1u);
    EXPECT_FALSE(Callbacks::getInstance()->productsObserver.contains(static_cast<int>(id)));

    // The parked player reply and the product notifications find no store
    // (under the sanitizers a call into the freed scene would be reported).
    host.releaseAll();
    Callbacks::callback_getUser(userWithCredits(9));
    Callbacks::callback_getAllProducts(1, "late", "$3");
    h.step();
    EXPECT_EQ(h.runningSceneName(), "root");
}

}  // namespace
