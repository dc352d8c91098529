/*
 * Shows the balance and the host's products, and turns item presses into buy requests. init loads
 * the scene file before it asks for the player and the products, because the replies can come from
 * inside the requests and look up labels and items by name. Player records land in
 * getUserCallback, which replaces userCopy; buy compares that copy with an earlier balance to
 * decide when to stop asking. Callbacks registered under the scene's object id hold a bare pointer
 * to it, so the destructor has to withdraw them.
 */
#include "core/scenes/StoreScene.h"

#include <utility>

#include "core/lang/ScreenFailureNotice.h"
#include "core/bridge/Callbacks.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"

namespace {

void setLabelText(engine::Node* parent, const char* name, const std::string& text) {
    auto* label = parent ? dynamic_cast<engine::Label*>(parent->childByName(name)) : nullptr;
    if (label) label->setString(text);
}

}  // namespace

engine::Ptr<StoreScene> StoreScene::createScene() {
    auto scene = engine::make<StoreScene>();
    if (!scene->init()) return nullptr;
    return scene;
}

StoreScene::StoreScene() {
    Callbacks::getInstance()->productsObserver.add(
        static_cast<int>(objectId()),
        [this](const int& index, const std::string& title, const std::string& price) {
            addProductCallback(index, title, price);
        });
}

StoreScene::~StoreScene() {
    Callbacks::getInstance()->productsObserver.remove(static_cast<int>(objectId()));
    Callbacks::forgetReplies(objectId());
}

bool StoreScene::init() {
    if (!engine::Scene::init() || !initSceneNode()) return false;

    setName(kNodeName);
    Callbacks::changeBgColors("store");

    // A failed load does not fail init: the notice is given leave as its action, and setLabelText
    // and addProductCallback pass over nodes that are absent.
    if (!loadScene(kSceneFolder, kSceneFile))
        ScreenFailureNotice::show(*this, "StoreScene", kSceneFolder, kSceneFile, [this] { leave(); });
    runEvent("onEnter");

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event*) { onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // The host usually answers both requests from inside them; the balance
    // below then shows the record just delivered, otherwise 0 until it comes.
    askForBalance();
    Callbacks::getAllProducts();

    setLabelText(this, kCreditsLabel, std::to_string(userCopy.credits));

    applyEffects();
    return true;
}

void StoreScene::addProductCallback(int index, const std::string& title, const std::string& price) {
    engine::Node* menu = childByName(kMenu);
    engine::Node* item = menu ? menu->childByName(kItemPrefix + std::to_string(index)) : nullptr;
    if (!item) {
        engine::log("StoreScene: no item for product %d (\"%s\"); not shown", index, title.c_str());
        return;
    }
    item->setVisible(true);
    setLabelText(item, kTitleLabel, title);
    setLabelText(item, kPriceLabel, price);
}

void StoreScene::askForBalance() {
    Callbacks::getUser([this](bridge::User user) { getUserCallback(std::move(user)); }, objectId());
}

void StoreScene::buy(int index) {
    if (leaving) return;
    // Zero means no watch is running. A second purchase during a watch keeps the first baseline
    // and, below, gets the full count of checks again.
    if (balanceChecksLeft_ == 0) balanceBeforePurchase_ = userCopy.credits;
    Callbacks::buyProduct(index);
    askForBalance();
    balanceChecksLeft_ = kBalanceChecks;
    schedule(
        [this](float) {
            // The count is tested before it is lowered: with 30 checks, ticks 1 to 30 each ask for
            // the player and tick 31 ends the watch if the balance has not moved. A changed
            // balance is noticed on the tick after its record arrives.
            if (balanceChecksLeft_ <= 0 || userCopy.credits != balanceBeforePurchase_) {
                balanceChecksLeft_ = 0;
                unschedule(kBalanceCheckKey);
                return;
            }
            --balanceChecksLeft_;
            askForBalance();
        },
        kBalanceCheckSeconds, kBalanceCheckKey);
}

void StoreScene::getUserCallback(bridge::User user) {
    userCopy = std::move(user);
    // A record that comes after the store was built still shows the balance.
    setLabelText(this, kCreditsLabel, std::to_string(userCopy.credits));
}

// The callback names of the scene file and what each does, found by name:
// "back", and "buyItem0" to "buyItem2" for the items.
const StoreScene::CallbackTable& StoreScene::callbackTable() {
    // The index is captured by value, so "buyItem2" keeps 2 after the loop ends; a capturing
    // lambda needs Action to be a std::function and not a plain function pointer.
    static const CallbackTable table = [] {
        CallbackTable made{{"back", [](StoreScene& s) { s.leave(); }}};
        for (int i = 0; i < kItemCount; ++i)
            made.emplace("buyItem" + std::to_string(i), [i](StoreScene& s) { s.buy(i); });
        return made;
    }();
    return table;
}

StoreScene::Callback StoreScene::callbackFor(const std::string& description) {
    auto found = callbackTable().find(description);
    if (found == callbackTable().end()) return [](engine::Ref*) {};
    // The reference stays valid because the table is static and is not changed after it is built.
    const Action& action = found->second;
    return [this, &action](engine::Ref*) { action(*this); };
}

void StoreScene::onKeyReleased(int keyCode) {
    if (keyCode == engine::KeyCode::Back) leave();
}

void StoreScene::leave() {
    if (leaving) return;
    // Set before the pop, so a second press or the back key cannot pop the screen below as well.
    leaving = true;
    engine::Director::instance().popScene();
}
