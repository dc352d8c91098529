// Credits, hints and skips of the play screen. The screen keeps its own
// working balance (the icon's userCredits); every purchase lowers it, tells
// the host the new absolute balance and redraws the labels and buttons.
// Purchases are not checked against the balance: a button the balance cannot
// pay is disabled, and a disabled item ignores touches.
#include <memory>
#include <string>

#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/gameplay/PlayScene.h"
#include "core/gameplay/PlaySceneCredits.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/ui/MenuItem.h"

namespace {

constexpr const char* kHelpPopup = "popupHelp";
constexpr const char* kSkipPopup = "popupSkip";
constexpr const char* kHintLabel = "popupHelp/hint";
constexpr const char* kHintButtons[] = {"popupHelp/menu/btnHint1", "popupHelp/menu/btnHint2",
                                        "popupHelp/menu/btnHint3"};
constexpr const char* kSkipButton = "popupSkip/menu/btnSkipConfirmation";

constexpr int kHintPrices[] = {4, 5, 6};
constexpr int kSkipPrice = 8;

// Shows or hides the node at `path`; the optional hint buttons may be absent.
void setVisibleIfPresent(const PlayScene& scene, const char* path, bool visible) {
    if (engine::Node* node = scene.childByPath(path)) node->setVisible(visible);
}

// Disables the menu item at `path` when the balance cannot pay `price`; a
// missing item is skipped.
void disableUnaffordable(const PlayScene& scene, const char* path, int credits, int price) {
    if (credits >= price) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(scene.childByPath(path))) item->setEnabled(false);
}

// Writes `price` into the label "price" of the button at `path`, when the
// scene file gives it one, so the button says what the purchase costs.
void showPrice(const PlayScene& scene, const char* path, int price) {
    if (auto* label = dynamic_cast<engine::Label*>(scene.childByPath(std::string(path) + "/price")))
        label->setString(std::to_string(price));
}

}  // namespace

void PlayScene::displayUserCredits(const int& credits) {
    const std::string s = std::to_string(credits);
    if (engine::Label* label = labelAt("userCredits")) label->setString(s);

    if (!child(kHelpPopup)) {
        engine::log("PlayScene: the scene file has no \"popupHelp\"; credits are not shown in it");
    } else {
        if (engine::Label* label = labelAt("popupHelp/userCredits")) {
            label->setString(s);  // beside the scene file's coin: credits are no dollars
        } else {
            engine::log("PlayScene: \"popupHelp/userCredits\" is missing");
        }
        for (int k = 0; k < 3; ++k) {
            showPrice(*this, kHintButtons[k], kHintPrices[k]);
            disableUnaffordable(*this, kHintButtons[k], credits, kHintPrices[k]);
        }
    }

    if (child(kSkipPopup)) {
        if (engine::Label* label = labelAt("popupSkip/userCredits")) label->setString(s);
        showPrice(*this, kSkipButton, kSkipPrice);
        disableUnaffordable(*this, kSkipButton, credits, kSkipPrice);
    }
}

void PlayScene::updateUserCredits(const int& credits) {
    icon.userCredits = credits;
    Callbacks::updateUserCredits(credits);
    displayUserCredits(credits);
}

void PlayScene::showHint(const std::string& text) {
    if (engine::Label* label = labelAt(kHintLabel)) {
        label->setString(text);
    } else {
        engine::log("PlayScene: \"popupHelp/hint\" is missing; the hint cannot be shown");
    }
    if (heartsMode()) {
        // The scene file shows the hint and decides what the buttons do.
        runEvent("onShowHint");
        return;
    }
    setVisibleAt(kHintLabel, true);
    for (const char* button : kHintButtons) setVisibleIfPresent(*this, button, false);
}

void PlayScene::hideHint() {
    setVisibleAt(kHintLabel, false);
    for (const char* button : kHintButtons) setVisibleIfPresent(*this, button, true);
}

void PlayScene::buyHint(int k) {
    if (leaving) return;
    if (k < 1 || k > 3) {
        engine::log("PlayScene: there is no hint %d", k);
        return;
    }
    const std::string& text = k == 1 ? icon.hint1 : k == 2 ? icon.hint2 : icon.hint3;
    showHint(text);
    updateUserCredits(icon.userCredits - kHintPrices[k - 1]);
}

void PlayScene::buySkip() {
    // A question is paid for and reported once: with the main timer running
    // out the scene stays (and its skip popup with it) until the timeout
    // takes over, and an answered question has nothing left to skip.
    if (leaving || judged_) return;
    judged_ = true;
    const int balance = icon.userCredits - kSkipPrice;
    updateUserCredits(balance);
    Callbacks::skipIcon(icon.id, icon.wrongAttempts, balance);
    // Hearts mode only: the level timer stops and starts afresh with the next question.
    stopAndResetLevelTimer();
    // The popup stays up and popupOpen stays set: the scene is being replaced.
    resetScene(true);
}

namespace {

// Takes the host's balance as the working one, unless credits were spent on
// the screen since the record was asked for (`asked` is the working balance
// then): the record may predate that purchase and would give credits back.
void takeStoreBalance(PlayScene& scene, int asked, int credits) {
    if (!scene.isBuilt() || scene.isLeaving()) return;
    if (scene.currentIcon().userCredits != asked) {
        engine::log("PlayScene: the player record after the store came after credits were spent on the screen; "
                    "the screen keeps its balance %d",
                    scene.currentIcon().userCredits);
        return;
    }
    if (credits != scene.currentIcon().userCredits) scene.updateUserCredits(credits);
    for (int k = 0; k < 3; ++k) {
        if (credits < kHintPrices[k]) continue;
        if (auto* item = dynamic_cast<engine::MenuItem*>(scene.childByPath(kHintButtons[k]))) item->setEnabled(true);
    }
    if (credits >= kSkipPrice) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(scene.childByPath(kSkipButton))) item->setEnabled(true);
    }
}

}  // namespace

void refreshPlaySceneCreditsAfterStore(PlayScene& scene) {
    if (!scene.isBuilt()) return;
    // The reply may come inside the request or later; it holds the scene
    // weakly (a reply after the scene went does nothing) and counts once,
    // since the reload stays parked in MyUser for every later player record.
    std::weak_ptr<PlayScene*> weak = scene.weakHandle();
    const int asked = scene.currentIcon().userCredits;
    auto taken = std::make_shared<bool>(false);
    MyUser::getInstance()->reloadNative([weak, asked, taken](Callbacks::User user) {
        if (*taken) return;
        *taken = true;
        if (auto alive = weak.lock()) takeStoreBalance(**alive, asked, user.credits);
    });
}
