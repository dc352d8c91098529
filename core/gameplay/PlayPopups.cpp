/*
 * Each popup is shown or hidden by path or by a scene-file event, and one shared flag makes
 * PlayScene refuse answers, typing and further popups while it is set. Closing a popup or
 * declining the video restarts the level timer and clears the flag. The flag does not tell which
 * popup is up, so close relies on its caller for the name.
 */
#include "core/gameplay/PlayPopups.h"

#include <utility>

#include "core/bridge/Callbacks.h"
#include "core/gameplay/PlayHearts.h"
#include "core/gameplay/PlayPurchases.h"
#include "toolkit/SceneNode.h"

PlayPopups::PlayPopups(toolkit::SceneNode& screen, SetVisible setVisible, PlayHearts& hearts,
                       PlayPurchases& purchases)
    : screen_(screen), setVisible_(std::move(setVisible)), hearts_(hearts), purchases_(purchases) {}

void PlayPopups::showHelp() {
    if (PlayHearts::heartsMode()) {
        hearts_.setTimerPlaying(false);
        screen_.runEvent("onShowHelpPopup");
    } else {
        // A hint bought earlier is hidden and its buttons return, so the help opens on the choice
        // of hints.
        purchases_.hideHint();
        setVisible_("popupHelp", true);
    }
    open_ = true;
}

void PlayPopups::showSkip() {
    hearts_.setTimerPlaying(false);
    setVisible_("popupSkip", true);
    open_ = true;
}

void PlayPopups::close(const char* popup) {
    hearts_.setTimerPlaying(true);
    setVisible_(popup, false);
    open_ = false;
}

void PlayPopups::showRewardedVideoButton() {
    screen_.runEvent("onShowRewardedVideoButton");
    rewardedVideoShown_ = true;
}

void PlayPopups::showRewardedVideoOffer() {
    if (!rewardedVideoShown_) return;
    hearts_.setTimerPlaying(false);
    setVisible_("popupRewardedVideo", true);
    setVisible_("menuRewardedVideo/buttonRewardedVideo", false);
    open_ = true;
}

void PlayPopups::declineRewardedVideo() {
    hearts_.setTimerPlaying(true);
    Callbacks::skipRewardedVideo();
    setVisible_("popupRewardedVideo", false);
    open_ = false;
}

void PlayPopups::playRewardedVideo() {
    hearts_.setTimerPlaying(false);
    Callbacks::playRewardedVideo();
    open_ = false;
}
