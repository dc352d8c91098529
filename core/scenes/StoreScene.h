#pragma once
// The credits store. Pushed over the play screen; going back pops it. Shows
// the player's balance and up to three products the host lists (title and a
// price the host already formatted), and sends a buy request for the one the
// player picks. Payment, delivery of credits and errors are the host's: the
// store neither checks nor records a purchase. The host tells no one when a
// payment went through, so after a buy request the store asks for the player
// again every second (for at most kBalanceChecks seconds, stopping once the
// balance changed) and shows the balance of each record that comes.
//
// Products arrive one by one through Callbacks' products observer, to which
// the scene is subscribed under its engine object id from construction to
// destruction, so a product delivered after the store is gone reaches nothing.
#include <functional>
#include <string>
#include <unordered_map>

#include "core/bridge/User.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class StoreScene : public engine::Scene, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "StoreScreen.xml";
    // The scene's own node name.
    static constexpr const char* kNodeName = "StoreScene";
    // Node names and paths of the scene file the code relies on.
    static constexpr const char* kCreditsLabel = "userCredits";
    static constexpr const char* kMenu = "menuLoja";
    static constexpr const char* kItemPrefix = "item";
    static constexpr const char* kTitleLabel = "title";
    static constexpr const char* kPriceLabel = "price";
    // The number of product items the scene file holds.
    static constexpr int kItemCount = 3;
    // After a buy request: how often, and how many times, the balance is asked for.
    static constexpr float kBalanceCheckSeconds = 1.f;
    static constexpr int kBalanceChecks = 30;
    static constexpr const char* kBalanceCheckKey = "storeBalanceCheck";

    // A new, initialised store; null when initialisation fails.
    static engine::Ptr<StoreScene> createScene();
    static engine::Ptr<StoreScene> create() { return createScene(); }

    StoreScene();
    ~StoreScene() override;

    bool init() override;
    Callback callbackFor(const std::string& description) override;
    void onKeyReleased(int keyCode);

    // Shows one product in item "item" + index of "menuLoja".
    void addProductCallback(int index, const std::string& title, const std::string& price);
    void getUserCallback(bridge::User user);

    const bridge::User& user() const { return userCopy; }
    bool isLeaving() const { return leaving; }

private:
    // The callback names of the scene file and what each does (StoreScene.cpp).
    using Action = std::function<void(StoreScene&)>;
    using CallbackTable = std::unordered_map<std::string, Action>;
    static const CallbackTable& callbackTable();
    // Pops the store off the scene stack, once.
    void leave();
    // Sends the buy request, then watches the balance.
    void buy(int index);
    void askForBalance();

    bridge::User userCopy;
    int balanceBeforePurchase_ = 0;
    int balanceChecksLeft_ = 0;
    bool leaving = false;
};
