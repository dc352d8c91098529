#include "core/bridge/Callbacks.h"

#include <utility>

#include "core/bridge/JniHost.h"
#include "core/lang/Language.h"
#include "core/util/DebugIDs.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

// One parked reply function and the key of the object that parked it (0: none given).
template <class Fn>
struct ReplySlot {
    Fn fn;
    uint32_t owner = 0;

    void park(Fn next, uint32_t nextOwner) {
        Fn previous = std::exchange(fn, std::move(next));
        owner = nextOwner;
        // previous is destroyed here, after the slot holds the new function.
    }
    void forget(uint32_t who) {
        if (who != 0 && owner == who) {
            fn = nullptr;
            owner = 0;
        }
    }
    // Calls a copy, so a function that parks a new one while it runs stays alive.
    template <class... Args>
    void fire(Args&&... args) const {
        if (!fn) return;
        Fn call = fn;
        call(std::forward<Args>(args)...);
    }
};

ReplySlot<Callbacks::UserReply> g_userReply;
ReplySlot<Callbacks::LevelsInfoReply> g_levelsInfoReply;
ReplySlot<Callbacks::CountReply> g_rightAnswersReply;
ReplySlot<Callbacks::IconReply> g_iconReply;
ReplySlot<Callbacks::IconReply> g_multiplayerIconReply;

HostInterface* g_host = nullptr;

Callbacks::DeviceIdHook g_deviceIdHook;
Callbacks::SceneHook g_showHomeScreenHook;
Callbacks::SceneHook g_rewardVideoCompletedHook;

// The installed in-process host, else the phone host through JNI (null
// when this build has no JNI or no Java VM is registered).
HostInterface* activeHost() { return g_host ? g_host : bridge::jniHost(); }

}  // namespace

Callbacks* Callbacks::getInstance() {
    static Callbacks* instance = new Callbacks();  // lives until the process ends
    return instance;
}

// ---------------------------------------------------------------- requests

void Callbacks::getUser(UserReply fn, uint32_t owner) {
    g_userReply.park(std::move(fn), owner);
    platform_getUser();
}

void Callbacks::setLanguage(const std::string& language, const std::string& country) {
    platform_setLanguage(language, country);
}

void Callbacks::restart() { platform_restart(); }

void Callbacks::more() { platform_more(); }

void Callbacks::changeBgColors(const std::string& /*name*/) {}

void Callbacks::getLevelsInfo(int count, LevelsInfoReply fn, uint32_t owner) {
    g_levelsInfoReply.park(std::move(fn), owner);
    platform_getLevelsInfo(count);
}

void Callbacks::getRightAnswersCount(int level, CountReply fn, uint32_t owner) {
    g_rightAnswersReply.park(std::move(fn), owner);
    platform_getRightAnswersCount(level);
}

void Callbacks::resetLevel(int level) { platform_resetLevel(level); }

void Callbacks::getIcon(int level, IconReply fn, uint32_t owner) {
    g_iconReply.park(std::move(fn), owner);
    platform_getIcon(level);
}

void Callbacks::answer(const std::string& result, int id, int wrongAttempts, int credits, bool autoPlay) {
    platform_answer(result, id, wrongAttempts, credits, autoPlay ? true : false);
}

void Callbacks::skipIcon(int id, int wrongAttempts, int credits) { platform_skipIcon(id, wrongAttempts, credits); }

void Callbacks::updateUserCredits(int credits) { platform_updateUserCredits(credits); }

void Callbacks::updateUserScore(int score) { platform_updateUserScore(score); }

void Callbacks::playLevelAudio(int id, bool localised) { platform_playLevelAudio(id, localised ? true : false); }

void Callbacks::stopLevelAudio() { platform_stopLevelAudio(); }

void Callbacks::pauseLevelAudio() { platform_pauseLevelAudio(); }

void Callbacks::resumeLevelAudio() { platform_resumeLevelAudio(); }

void Callbacks::getAllProducts() { platform_getAllProducts(); }

void Callbacks::buyProduct(int index) { platform_buyProduct(index); }

void Callbacks::showBanner() { platform_showBanner(); }

void Callbacks::hideBanner() { platform_hideBanner(); }

void Callbacks::getIconForMultiplayer(IconReply fn, uint32_t owner) {
    g_multiplayerIconReply.park(std::move(fn), owner);
    platform_getIconForMultiplayer();
}

void Callbacks::checkForRewardedVideo() { platform_checkForRewardedVideo(); }

void Callbacks::playRewardedVideo() {
    // No video button until the host reports a new one.
    engine::Settings::instance().setBool("hasRewardedVideo", false);
    platform_playRewardedVideo();
}

void Callbacks::skipRewardedVideo() { platform_skipRewardedVideo(); }

void Callbacks::scheduleNotificationHeartsFull(double time) { platform_scheduleNotificationHeartsFull(time); }

void Callbacks::scheduleNotificationCredits(double time) { platform_scheduleNotificationCredits(time); }

void Callbacks::scheduleNotificationTimeoutExpired(double time) { platform_scheduleNotificationTimeoutExpired(time); }

void Callbacks::forgetReplies(uint32_t owner) {
    g_userReply.forget(owner);
    g_levelsInfoReply.forget(owner);
    g_rightAnswersReply.forget(owner);
    g_iconReply.forget(owner);
    g_multiplayerIconReply.forget(owner);
}

// ---------------------------------------------------------------- handlers

void Callbacks::callback_setDeviceID(const std::string& id) {
    if (g_deviceIdHook)
        g_deviceIdHook(id);
    else
        DebugIDs::getInstance()->setDeviceID(id);
}

void Callbacks::callback_setLanguage(const std::string& language, const std::string& country) {
    Language::getInstance()->setLanguage(language, country);
}

void Callbacks::callback_showHomeScreen() {
    if (g_showHomeScreenHook)
        g_showHomeScreenHook();
    else
        engine::log("Callbacks: no way to show the home screen yet");
}

void Callbacks::callback_getUser(const User& user) { g_userReply.fire(user); }

void Callbacks::callback_getLevelsInfo(const std::string& text) {
    if (!g_levelsInfoReply.fn) return;
    LevelsInfo levels = bridge::parseLevelsInfo(text);
    g_levelsInfoReply.fire(levels);
}

void Callbacks::callback_getRightAnswersCount(int count) { g_rightAnswersReply.fire(count); }

void Callbacks::callback_getIcon(const Icon& icon) { g_iconReply.fire(icon); }

void Callbacks::callback_getIconForMultiplayer(const Icon& icon) { g_multiplayerIconReply.fire(icon); }

void Callbacks::callback_playLevelAudio() { getInstance()->levelAudioObserver.pushEvent(); }

void Callbacks::callback_getAllProducts(int index, const std::string& title, const std::string& price) {
    getInstance()->productsObserver.pushEvent(index, title, price);
}

void Callbacks::callback_hasRewardedVideo() {
    engine::Settings::instance().setBool("hasRewardedVideo", true);
    getInstance()->rewardedVideoObserver.pushEvent();
}

void Callbacks::callback_rewardVideoCompleted() {
    if (g_rewardVideoCompletedHook)
        g_rewardVideoCompletedHook();
    else
        engine::log("Callbacks: no way to reward a watched video yet");
}

// ---------------------------------------------------------------- wiring

void Callbacks::setHost(HostInterface* host) { g_host = host; }

HostInterface* Callbacks::host() { return g_host; }

void Callbacks::setDeviceIdHook(DeviceIdHook hook) { g_deviceIdHook = std::move(hook); }

void Callbacks::setShowHomeScreenHook(SceneHook hook) { g_showHomeScreenHook = std::move(hook); }

void Callbacks::setRewardVideoCompletedHook(SceneHook hook) { g_rewardVideoCompletedHook = std::move(hook); }

void Callbacks::resetForTesting() {
    g_userReply = {};
    g_levelsInfoReply = {};
    g_rightAnswersReply = {};
    g_iconReply = {};
    g_multiplayerIconReply = {};
    g_host = nullptr;
    g_deviceIdHook = nullptr;
    g_showHomeScreenHook = nullptr;
    g_rewardVideoCompletedHook = nullptr;
}

// ---------------------------------------------------------------- platform step

void Callbacks::platform_getUser() {
    if (HostInterface* h = activeHost()) h->getUser();
}

void Callbacks::platform_setLanguage(const std::string& language, const std::string& country) {
    if (HostInterface* h = activeHost()) h->setLanguage(language, country);
}

void Callbacks::platform_restart() {
    if (HostInterface* h = activeHost()) h->restart();
}

void Callbacks::platform_more() {
    if (HostInterface* h = activeHost()) h->more();
}

void Callbacks::platform_getLevelsInfo(int count) {
    if (HostInterface* h = activeHost()) h->getLevelsInfo(count);
}

void Callbacks::platform_getRightAnswersCount(int level) {
    if (HostInterface* h = activeHost()) h->getRightAnswersCount(level);
}

void Callbacks::platform_resetLevel(int level) {
    if (HostInterface* h = activeHost()) h->resetLevel(level);
}

void Callbacks::platform_getIcon(int level) {
    if (HostInterface* h = activeHost()) h->getIcon(level);
}

void Callbacks::platform_answer(const std::string& result, int id, int wrongAttempts, int credits, bool autoPlay) {
    if (HostInterface* h = activeHost()) h->answer(result, id, wrongAttempts, credits, autoPlay);
}

void Callbacks::platform_skipIcon(int id, int wrongAttempts, int credits) {
    if (HostInterface* h = activeHost()) h->skipIcon(id, wrongAttempts, credits);
}

void Callbacks::platform_updateUserCredits(int credits) {
    if (HostInterface* h = activeHost()) h->updateUserCredits(credits);
}

void Callbacks::platform_updateUserScore(int score) {
    if (HostInterface* h = activeHost()) h->updateUserScore(score);
}

void Callbacks::platform_playLevelAudio(int id, bool localised) {
    if (HostInterface* h = activeHost()) h->playLevelAudio(id, localised);
}

void Callbacks::platform_stopLevelAudio() {
    if (HostInterface* h = activeHost()) h->stopLevelAudio();
}

void Callbacks::platform_pauseLevelAudio() {
    if (HostInterface* h = activeHost()) h->pauseLevelAudio();
}

void Callbacks::platform_resumeLevelAudio() {
    if (HostInterface* h = activeHost()) h->resumeLevelAudio();
}

void Callbacks::platform_getAllProducts() {
    if (HostInterface* h = activeHost()) h->getAllProducts();
}

void Callbacks::platform_buyProduct(int index) {
    if (HostInterface* h = activeHost()) h->buyProduct(index);
}

void Callbacks::platform_showBanner() {
    if (HostInterface* h = activeHost()) h->showBanner();
}

void Callbacks::platform_hideBanner() {
    if (HostInterface* h = activeHost()) h->hideBanner();
}

void Callbacks::platform_getIconForMultiplayer() {
    if (HostInterface* h = activeHost()) h->getIconForMultiplayer();
}

void Callbacks::platform_checkForRewardedVideo() {
    if (HostInterface* h = activeHost()) h->checkForRewardedVideo();
}

void Callbacks::platform_playRewardedVideo() {
    if (HostInterface* h = activeHost()) h->playRewardedVideo();
}

void Callbacks::platform_skipRewardedVideo() {
    if (HostInterface* h = activeHost()) h->skipRewardedVideo();
}

void Callbacks::platform_scheduleNotificationHeartsFull(double time) {
    if (HostInterface* h = activeHost()) h->scheduleNotificationHeartsFull(time);
}

void Callbacks::platform_scheduleNotificationCredits(double time) {
    if (HostInterface* h = activeHost()) h->scheduleNotificationCredits(time);
}

void Callbacks::platform_scheduleNotificationTimeoutExpired(double time) {
    if (HostInterface* h = activeHost()) h->scheduleNotificationTimeoutExpired(time);
}
