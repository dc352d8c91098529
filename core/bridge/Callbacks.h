#pragma once
// The host bridge. Requests leave the core here (getIcon, answer, ...): each
// parks its reply function, if it has one, and calls the host's static method
// of the same name. The host answers through the callback_* handlers, which the
// exported JNI entry points (and an in-process host) call on the frame-loop
// thread. Notifications reach screens through three observers.
//
// Reply slots hold one function each: a new request replaces the parked
// function, firing does not empty the slot, and a reply with nothing parked is
// dropped. A caller may tag its request with an owner key (its engine object
// id) and call forgetReplies(owner) when it is destroyed, so a late reply never
// reaches a screen that is gone.
#include <cstdint>
#include <functional>
#include <string>

#include "core/bridge/HostInterface.h"
#include "core/bridge/Icon.h"
#include "core/bridge/LevelsInfo.h"
#include "core/bridge/Observer.h"
#include "core/bridge/Product.h"
#include "core/bridge/User.h"

class Callbacks {
public:
    using User = bridge::User;
    using Icon = bridge::Icon;
    using LevelsInfo = bridge::LevelsInfo;
    using Product = bridge::Product;

    using UserReply = std::function<void(User)>;
    using LevelsInfoReply = std::function<void(LevelsInfo&)>;
    using CountReply = std::function<void(int)>;
    using IconReply = std::function<void(Icon)>;

    struct LevelAudioTag {};
    struct ProductsTag {};
    struct RewardedVideoTag {};
    using LevelAudioObserver = Observer<LevelAudioTag, void()>;
    using ProductsObserver = Observer<ProductsTag, void(const int&, const std::string&, const std::string&)>;
    using RewardedVideoObserver = Observer<RewardedVideoTag, void()>;

    // The host class as named to the JNI helper (HostMethods.h).
    static constexpr const char* kHostClass = bridge::kHostClass;

    static Callbacks* getInstance();

    // --- observers ---
    LevelAudioObserver levelAudioObserver;        // a level's sound finished playing
    ProductsObserver productsObserver;            // one store product (index, title, price)
    RewardedVideoObserver rewardedVideoObserver;  // a rewarded video is available

    // --- requests to the host ---
    // Every host method of HostMethods.h is a request of the same name. Those
    // of kind `forward` are declared from that list: same arguments, straight
    // to the host. The rest:
    static void getUser(UserReply fn, uint32_t owner = 0);
    static void getLevelsInfo(int count, LevelsInfoReply fn, uint32_t owner = 0);
    static void getRightAnswersCount(int level, CountReply fn, uint32_t owner = 0);
    static void getIcon(int level, IconReply fn, uint32_t owner = 0);
    static void getIconForMultiplayer(IconReply fn, uint32_t owner = 0);
    static void playRewardedVideo();  // clears "hasRewardedVideo" first
    static void changeBgColors(const std::string& name);  // no host method: nothing to do on this platform
#define QUIZ_CALLBACKS_REQUEST(kind, name, signature, params, args) QUIZ_CALLBACKS_REQUEST_##kind(name, params)
#define QUIZ_CALLBACKS_REQUEST_forward(name, params) static void name params;
#define QUIZ_CALLBACKS_REQUEST_reply(name, params)
#define QUIZ_CALLBACKS_REQUEST_custom(name, params)
    QUIZ_HOST_METHODS(QUIZ_CALLBACKS_REQUEST)

    // Empties every reply slot whose function was parked with this owner key (0 is ignored).
    static void forgetReplies(uint32_t owner);

    // --- handlers of the host's calls ---
    static void callback_setDeviceID(const std::string& id);
    static void callback_setLanguage(const std::string& language, const std::string& country);
    static void callback_showHomeScreen();
    static void callback_getUser(const User& user);
    static void callback_getLevelsInfo(const std::string& text);
    static void callback_getRightAnswersCount(int count);
    static void callback_getIcon(const Icon& icon);
    static void callback_getIconForMultiplayer(const Icon& icon);
    static void callback_playLevelAudio();
    static void callback_getAllProducts(int index, const std::string& title, const std::string& price);
    static void callback_hasRewardedVideo();
    static void callback_rewardVideoCompleted();

    // --- wiring ---
    // Installs an in-process host (not owned; null uninstalls). While one is
    // installed, requests go to it instead of the Java host.
    static void setHost(HostInterface* host);
    static HostInterface* host();

    // What the application shell does for the two host calls that change
    // scene through the loading scene: go back to the home screen, and reward
    // a watched video (hearts or credits, then the loading scene). The bridge
    // calls the hook set here; an unset hook logs a line and does nothing.
    using SceneHook = std::function<void()>;
    // The device id goes to GameApplication::setDeviceID unless a hook is set here.
    using DeviceIdHook = std::function<void(const std::string&)>;
    static void setDeviceIdHook(DeviceIdHook hook);
    static void setShowHomeScreenHook(SceneHook hook);
    static void setRewardVideoCompletedHook(SceneHook hook);

    // Empties the reply slots and hooks and uninstalls the host (tests).
    static void resetForTesting();

private:
    Callbacks() = default;
};

#undef QUIZ_CALLBACKS_REQUEST
#undef QUIZ_CALLBACKS_REQUEST_forward
#undef QUIZ_CALLBACKS_REQUEST_reply
#undef QUIZ_CALLBACKS_REQUEST_custom
