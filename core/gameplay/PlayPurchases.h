#pragma once
// The play screen's purchases: the credits labels, the hints behind
// "showHint1".."showHint3" and the skip. The working balance is the
// question's `userCredits`; every purchase lowers it, tells the host the new
// absolute balance and redraws the labels and buttons. Purchases are not
// checked against the balance: a button the balance cannot pay is disabled,
// and a disabled item ignores touches.
#include <functional>
#include <memory>
#include <string>

namespace bridge {
struct Icon;
}
namespace engine {
class Node;
}
namespace toolkit {
class SceneNode;
}

class PlayPurchases {
public:
    static constexpr int kHintPrices[] = {4, 5, 6};
    static constexpr int kSkipPrice = 8;

    // `screen`: where the popups, labels and buttons are found; `root`: the
    // same screen as a node (its direct children); `icon`: the question on
    // screen, whose `userCredits` is the working balance.
    PlayPurchases(toolkit::SceneNode& screen, engine::Node& root, bridge::Icon& icon);

    // Shows `credits` in the labels and disables what it cannot pay.
    void display(int credits) const;
    // Takes `credits` as the working balance, tells the host and shows it.
    void update(int credits);
    // Writes the hint text; in the hearts mode the scene file's "onShowHint"
    // shows it, otherwise the hint shows in place of the hint buttons.
    void showHint(const std::string& text, bool heartsMode);
    // Hides the hint and shows the hint buttons again.
    void hideHint();
    // Shows hint `k` (1..3) and pays for it; any other `k` is logged.
    void buyHint(int k, bool heartsMode);
    // Pays the skip and tells the host the question is skipped.
    void buySkip();
    // The player record after the store came: takes its `credits` as the
    // working balance unless credits were spent since it was asked for
    // (`asked` is the working balance then), and enables what it now pays.
    void takeStoreBalance(int asked, int credits);
    // Back from the store: asks the host for the player record again and,
    // when it arrives (within the request or later), takes its credits as the
    // working balance (takeStoreBalance), so credits just bought can be spent
    // on the same question. Only the first record that comes counts; it is
    // dropped once `alive` (the screen's token) is gone or `stillWanted` says
    // no (the screen is leaving).
    void refreshAfterStore(std::weak_ptr<void> alive, std::function<bool()> stillWanted);

private:
    toolkit::SceneNode& screen_;
    engine::Node& root_;
    bridge::Icon& icon_;
};
