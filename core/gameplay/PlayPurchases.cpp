#include "core/gameplay/PlayPurchases.h"

#include <utility>

#include "core/bridge/Callbacks.h"
#include "core/bridge/Icon.h"
#include "core/bridge/MyUser.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/SceneNode.h"

namespace {

constexpr const char* kSceneFile = "PlayScreen.xml";
constexpr const char* kHelpPopup = "popupHelp";
constexpr const char* kSkipPopup = "popupSkip";
constexpr const char* kHintLabel = "popupHelp/hint";
constexpr const char* kHintButtons[] = {"popupHelp/menu/btnHint1", "popupHelp/menu/btnHint2",
                                        "popupHelp/menu/btnHint3"};
constexpr const char* kSkipButton = "popupSkip/menu/btnSkipConfirmation";

engine::Label* labelAt(const toolkit::SceneNode& screen, const std::string& path) {
    return dynamic_cast<engine::Label*>(screen.childByPath(path));
}

// Shows or hides the node at `path`; the optional hint buttons may be absent.
void setVisibleIfPresent(const toolkit::SceneNode& screen, const char* path, bool visible) {
    if (engine::Node* node = screen.childByPath(path)) node->setVisible(visible);
}

// Enables or disables the menu item at `path`; a missing item is skipped.
void setEnabledIfPresent(const toolkit::SceneNode& screen, const char* path, bool enabled) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(screen.childByPath(path))) item->setEnabled(enabled);
}

// Writes `price` into the label "price" of the button at `path`, when the
// scene file gives it one, so the button says what the purchase costs.
void showPrice(const toolkit::SceneNode& screen, const char* path, int price) {
    if (auto* label = dynamic_cast<engine::Label*>(screen.childByPath(std::string(path) + "/price")))
        label->setString(std::to_string(price));
}

}  // namespace

PlayPurchases::PlayPurchases(toolkit::SceneNode& screen, engine::Node& root, bridge::Icon& icon)
    : screen_(screen), root_(root), icon_(icon) {}

void PlayPurchases::display(int credits) const {
    const std::string s = std::to_string(credits);
    if (engine::Label* label = labelAt(screen_, "userCredits")) label->setString(s);

    if (!root_.childByName(kHelpPopup)) {
        engine::log("PlayScene: the scene file has no \"popupHelp\"; credits are not shown in it");
    } else {
        if (engine::Label* label = labelAt(screen_, "popupHelp/userCredits")) {
            label->setString(s);  // beside the scene file's coin: credits are no dollars
        } else {
            engine::log("PlayScene: \"popupHelp/userCredits\" is missing");
        }
        for (int k = 0; k < 3; ++k) {
            showPrice(screen_, kHintButtons[k], kHintPrices[k]);
            if (credits < kHintPrices[k]) setEnabledIfPresent(screen_, kHintButtons[k], false);
        }
    }

    if (root_.childByName(kSkipPopup)) {
        if (engine::Label* label = labelAt(screen_, "popupSkip/userCredits")) label->setString(s);
        showPrice(screen_, kSkipButton, kSkipPrice);
        if (credits < kSkipPrice) setEnabledIfPresent(screen_, kSkipButton, false);
    }
}

void PlayPurchases::update(int credits) {
    icon_.userCredits = credits;
    Callbacks::updateUserCredits(credits);
    display(credits);
}

void PlayPurchases::showHint(const std::string& text, bool heartsMode) {
    if (engine::Label* label = labelAt(screen_, kHintLabel)) {
        label->setString(text);
    } else {
        engine::log("PlayScene: \"popupHelp/hint\" is missing; the hint cannot be shown");
    }
    if (heartsMode) {
        // The scene file shows the hint and decides what the buttons do.
        screen_.runEvent("onShowHint");
        return;
    }
    if (engine::Node* node = screen_.childByPath(kHintLabel)) {
        node->setVisible(true);
    } else {
        engine::log("PlayScene: %s has no node \"%s\" to show", kSceneFile, kHintLabel);
    }
    for (const char* button : kHintButtons) setVisibleIfPresent(screen_, button, false);
}

void PlayPurchases::hideHint() {
    if (engine::Node* node = screen_.childByPath(kHintLabel)) {
        node->setVisible(false);
    } else {
        engine::log("PlayScene: %s has no node \"%s\" to hide", kSceneFile, kHintLabel);
    }
    for (const char* button : kHintButtons) setVisibleIfPresent(screen_, button, true);
}

void PlayPurchases::buyHint(int k, bool heartsMode) {
    if (k < 1 || k > 3) {
        engine::log("PlayScene: there is no hint %d", k);
        return;
    }
    const std::string& text = k == 1 ? icon_.hint1 : k == 2 ? icon_.hint2 : icon_.hint3;
    showHint(text, heartsMode);
    update(icon_.userCredits - kHintPrices[k - 1]);
}

void PlayPurchases::buySkip() {
    const int balance = icon_.userCredits - kSkipPrice;
    update(balance);
    Callbacks::skipIcon(icon_.id, icon_.wrongAttempts, balance);
}

void PlayPurchases::takeStoreBalance(int asked, int credits) {
    // The record may predate a purchase made since it was asked for and
    // would give credits back.
    if (icon_.userCredits != asked) {
        engine::log("PlayScene: the player record after the store came after credits were spent on the screen; "
                    "the screen keeps its balance %d",
                    icon_.userCredits);
        return;
    }
    if (credits != icon_.userCredits) update(credits);
    for (int k = 0; k < 3; ++k)
        if (credits >= kHintPrices[k]) setEnabledIfPresent(screen_, kHintButtons[k], true);
    if (credits >= kSkipPrice) setEnabledIfPresent(screen_, kSkipButton, true);
}

void PlayPurchases::refreshAfterStore(std::weak_ptr<void> alive, std::function<bool()> stillWanted) {
    // The reply may come inside the request or later; it holds the screen
    // weakly (a reply after the screen went does nothing) and counts once,
    // since the reload stays parked in MyUser for every later player record.
    const int asked = icon_.userCredits;
    auto taken = std::make_shared<bool>(false);
    MyUser::getInstance()->reloadNative(
        [this, alive = std::move(alive), stillWanted = std::move(stillWanted), asked, taken](Callbacks::User user) {
            if (*taken) return;
            *taken = true;
            auto screen = alive.lock();
            if (!screen || !stillWanted()) return;
            takeStoreBalance(asked, user.credits);
        });
}
