#pragma once
// An in-process host: the same 27 methods the phone host offers, as virtual
// functions that do nothing unless overridden (a method a host leaves out is a
// silent no-op, as a missing Java method is). Install one with
// Callbacks::setHost; it answers by calling the Callbacks::callback_* handlers
// on the frame-loop thread, inside the request or later.
#include <string>

class HostInterface {
public:
    virtual ~HostInterface() = default;

    virtual void getUser() {}
    virtual void setLanguage(const std::string& language, const std::string& country) { (void)language; (void)country; }
    virtual void restart() {}
    virtual void more() {}
    virtual void getLevelsInfo(int count) { (void)count; }
    virtual void getRightAnswersCount(int level) { (void)level; }
    virtual void resetLevel(int level) { (void)level; }
    virtual void getIcon(int level) { (void)level; }
    virtual void answer(const std::string& result, int id, int wrongAttempts, int credits, bool autoPlay) {
        (void)result; (void)id; (void)wrongAttempts; (void)credits; (void)autoPlay;
    }
    virtual void skipIcon(int id, int wrongAttempts, int credits) { (void)id; (void)wrongAttempts; (void)credits; }
    virtual void updateUserCredits(int credits) { (void)credits; }
    virtual void updateUserScore(int score) { (void)score; }
    virtual void playLevelAudio(int id, bool localised) { (void)id; (void)localised; }
    virtual void stopLevelAudio() {}
    virtual void pauseLevelAudio() {}
    virtual void resumeLevelAudio() {}
    virtual void getAllProducts() {}
    virtual void buyProduct(int index) { (void)index; }
    virtual void showBanner() {}
    virtual void hideBanner() {}
    virtual void getIconForMultiplayer() {}
    virtual void checkForRewardedVideo() {}
    virtual void playRewardedVideo() {}
    virtual void skipRewardedVideo() {}
    virtual void scheduleNotificationHeartsFull(double time) { (void)time; }
    virtual void scheduleNotificationCredits(double time) { (void)time; }
    virtual void scheduleNotificationTimeoutExpired(double time) { (void)time; }
};
