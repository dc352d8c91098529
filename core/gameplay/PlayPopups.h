#pragma once
// The play screen's popups over the question: the help ("popupHelp", in the
// hearts mode the scene file's "onShowHelpPopup"), the skip ("popupSkip")
// and the rewarded-video offer ("popupRewardedVideo", offered once the host
// has a video: "onShowRewardedVideoButton"). It knows whether one is open;
// the level timer stops while one is (hearts mode).
#include <functional>
#include <string>

namespace toolkit {
class SceneNode;
}
class PlayHearts;
class PlayPurchases;

class PlayPopups {
public:
    // Shows or hides the node at a path below the screen (missing nodes logged by the screen).
    using SetVisible = std::function<void(const std::string& path, bool visible)>;

    // `hearts`: the level timer; `purchases`: the hint, hidden under the help.
    PlayPopups(toolkit::SceneNode& screen, SetVisible setVisible, PlayHearts& hearts, PlayPurchases& purchases);

    bool isOpen() const { return open_; }
    bool isRewardedVideoShown() const { return rewardedVideoShown_; }

    void showHelp();
    void showSkip();
    // Closes the help or the skip popup.
    void close(const char* popup);
    // The host has a rewarded video: its button is shown.
    void showRewardedVideoButton();
    // The offer, once the button is shown.
    void showRewardedVideoOffer();
    // The offer declined (the host is told) or taken (the host plays the video).
    void declineRewardedVideo();
    void playRewardedVideo();

private:
    toolkit::SceneNode& screen_;
    SetVisible setVisible_;
    PlayHearts& hearts_;
    PlayPurchases& purchases_;
    bool open_ = false;
    bool rewardedVideoShown_ = false;
};
