/*
 * Carries calls both ways between the core and its host. A request that expects an answer parks
 * its function in the slot for that kind and then calls the active host; the matching callback_
 * handler fires the slot when the answer comes. Events the host raises by itself go to the
 * singleton's observers or to the hooks. Slots, hooks and the installed host are plain globals
 * without locks, so requests, replies and wiring belong on one thread.
 */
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
        // Destroying the old function can run destructors of what it captured, and those may come
        // back to this slot through forgetReplies(). By then both fields must already describe the
        // new request.
        Fn previous = std::exchange(fn, std::move(next));
        owner = nextOwner;
        // previous is destroyed here, after the slot holds the new function.
    }
    void forget(uint32_t who) {
        // The key must still match: if object 7 parked a function and object 9 then replaced it,
        // forget(7) leaves the function of 9 alone.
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

// One slot for each kind of answer, and a reply does not say which request it belongs to. After
// getIcon(3) and getIcon(4) the second function receives every icon reply that follows. The
// multiplayer icon has its own slot, so the two kinds do not displace each other.
ReplySlot<Callbacks::UserReply> g_userReply;
ReplySlot<Callbacks::LevelsInfoReply> g_levelsInfoReply;
ReplySlot<Callbacks::CountReply> g_rightAnswersReply;
ReplySlot<Callbacks::IconReply> g_iconReply;
ReplySlot<Callbacks::IconReply> g_multiplayerIconReply;

// Not owned: call setHost(nullptr) before the host object is destroyed.
HostInterface* g_host = nullptr;

Callbacks::DeviceIdHook g_deviceIdHook;
Callbacks::SceneHook g_showHomeScreenHook;
Callbacks::SceneHook g_rewardVideoCompletedHook;

// The installed in-process host, else the phone host through JNI (null
// when this build has no JNI or no Java VM is registered).
HostInterface* activeHost() { return g_host ? g_host : bridge::jniHost(); }

}  // namespace

Callbacks* Callbacks::getInstance() {
    // Never deleted, so the observers it holds remain usable even while other statics are being
    // destroyed.
    static Callbacks* instance = new Callbacks();  // lives until the process ends
    return instance;
}

// ---------------------------------------------------------------- requests

// Each request is one call of the active host; with none, it does nothing.
#define QUIZ_CALLBACKS_SEND(name, args) \
    if (HostInterface* h = activeHost()) h->name args

// The kind is pasted onto the macro name and so picks the expansion. A forward entry becomes a
// full function body here; reply and custom entries expand to nothing, because those requests are
// written by hand below. A new forward method in the host list therefore needs no edit in this
// file.
#define QUIZ_CALLBACKS_REQUEST(kind, name, signature, params, args) QUIZ_CALLBACKS_REQUEST_##kind(name, params, args)
#define QUIZ_CALLBACKS_REQUEST_forward(name, params, args) \
    void Callbacks::name params { QUIZ_CALLBACKS_SEND(name, args); }
#define QUIZ_CALLBACKS_REQUEST_reply(name, params, args)
#define QUIZ_CALLBACKS_REQUEST_custom(name, params, args)
QUIZ_HOST_METHODS(QUIZ_CALLBACKS_REQUEST)
#undef QUIZ_CALLBACKS_REQUEST
#undef QUIZ_CALLBACKS_REQUEST_forward
#undef QUIZ_CALLBACKS_REQUEST_reply
#undef QUIZ_CALLBACKS_REQUEST_custom

void Callbacks::getUser(UserReply fn, uint32_t owner) {
    // Parking comes before sending in each of these requests, because a host may answer inside the
    // call. In the other order such an answer would reach the previous function or be dropped.
    g_userReply.park(std::move(fn), owner);
    QUIZ_CALLBACKS_SEND(getUser, ());
}

void Callbacks::getLevelsInfo(int count, LevelsInfoReply fn, uint32_t owner) {
    g_levelsInfoReply.park(std::move(fn), owner);
    QUIZ_CALLBACKS_SEND(getLevelsInfo, (count));
}

void Callbacks::getRightAnswersCount(int level, CountReply fn, uint32_t owner) {
    g_rightAnswersReply.park(std::move(fn), owner);
    QUIZ_CALLBACKS_SEND(getRightAnswersCount, (level));
}

void Callbacks::getIcon(int level, IconReply fn, uint32_t owner) {
    g_iconReply.park(std::move(fn), owner);
    QUIZ_CALLBACKS_SEND(getIcon, (level));
}

void Callbacks::getIconForMultiplayer(IconReply fn, uint32_t owner) {
    g_multiplayerIconReply.park(std::move(fn), owner);
    QUIZ_CALLBACKS_SEND(getIconForMultiplayer, ());
}

void Callbacks::playRewardedVideo() {
    // No video button until the host reports a new one.
    engine::Settings::instance().setBool("hasRewardedVideo", false);
    // Sent after the flag is cleared: a host that reports a new video inside this call sets the
    // flag to true, and that value must be the one that stays.
    QUIZ_CALLBACKS_SEND(playRewardedVideo, ());
}

void Callbacks::changeBgColors(const std::string& /*name*/) {}

#undef QUIZ_CALLBACKS_SEND

// One owner may have parked functions in several slots, so all five are checked. A slot added
// later has to be listed here and in resetForTesting().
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
    // Skips the parsing when nobody is waiting for the result.
    if (!g_levelsInfoReply.fn) return;
    LevelsInfo levels = bridge::parseLevelsInfo(text);
    // The reply takes a non-const reference, so it is given this local object and may change it
    // freely.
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
    // Stored before the event is pushed, so an observer that reads the setting already finds true.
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

// Gives only the in-process host; it is null while requests go to the phone host through JNI.
HostInterface* Callbacks::host() { return g_host; }

void Callbacks::setDeviceIdHook(DeviceIdHook hook) { g_deviceIdHook = std::move(hook); }

void Callbacks::setShowHomeScreenHook(SceneHook hook) { g_showHomeScreenHook = std::move(hook); }

void Callbacks::setRewardVideoCompletedHook(SceneHook hook) { g_rewardVideoCompletedHook = std::move(hook); }

// The singleton's observers are left as they are, so listeners registered by a test have to be
// removed by that test. With the host cleared, requests go to the JNI host again if there is one.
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
