#pragma once
// The host contract, written once: the 28 static methods of the host class
// that the core calls. Everything that has to name them all is made from this
// list: the in-process host interface (HostInterface), the requests of
// Callbacks that go straight to the host, the JNI calls with their signatures
// (JniHost), the tests' scripted host, and the table tests/jni checks
// docs/phone-host.md and the Java sources against.
//
// QUIZ_HOST_METHODS(X) expands X(kind, name, signature, params, args) once per
// method, in the order of docs/phone-host.md:
//   kind       how Callbacks offers the request:
//                forward  same name and arguments, straight to the host
//                reply    the caller also parks a reply function (Callbacks.h)
//                custom   Callbacks does something of its own first (Callbacks.cpp)
//   name       the host method, also the name of the Callbacks request
//   signature  its JNI signature, exactly as the host class declares it
//              (JniHost.cpp checks it against the parameter types at compile time)
//   params     the C++ parameter list, with names
//   args       those names, in order, for passing the call on
//
// A consumer writes the part it needs, for example
//   #define DECLARE(kind, name, signature, params, args) void name params override;
//   QUIZ_HOST_METHODS(DECLARE)
#include <string>

namespace bridge {
// The host class that declares them, as named to the JNI helper.
inline constexpr const char* kHostClass = "com.brintoll.toklalibrary.util/MyCallbacks";
}  // namespace bridge

// clang-format off
#define QUIZ_HOST_METHODS(X)                                                                                     \
    X(reply,   getUser,                            "()V",                                     (), ())             \
    X(forward, setLanguage,                        "(Ljava/lang/String;Ljava/lang/String;)V",                     \
      (const std::string& language, const std::string& country), (language, country))                           \
    X(forward, restart,                            "()V",                                     (), ())             \
    X(forward, more,                               "()V",                                     (), ())             \
    X(reply,   getLevelsInfo,                      "(I)V",                                    (int count), (count)) \
    X(reply,   getRightAnswersCount,               "(I)V",                                    (int level), (level)) \
    X(forward, resetLevel,                         "(I)V",                                    (int level), (level)) \
    X(reply,   getIcon,                            "(I)V",                                    (int level), (level)) \
    X(forward, answer,                             "(Ljava/lang/String;IIIZ)V",                                   \
      (const std::string& result, int id, int wrongAttempts, int credits, bool autoPlay),                         \
      (result, id, wrongAttempts, credits, autoPlay))                                                             \
    X(forward, skipIcon,                           "(III)V",                                                      \
      (int id, int wrongAttempts, int credits), (id, wrongAttempts, credits))                                     \
    X(forward, updateUserCredits,                  "(I)V",                                    (int credits), (credits)) \
    X(forward, updateUserScore,                    "(I)V",                                    (int score), (score)) \
    X(forward, playLevelAudio,                     "(IZ)V",                                                       \
      (int id, bool localised), (id, localised))                                                                  \
    X(forward, stopLevelAudio,                     "()V",                                     (), ())             \
    X(forward, pauseLevelAudio,                    "()V",                                     (), ())             \
    X(forward, resumeLevelAudio,                   "()V",                                     (), ())             \
    X(forward, getAllProducts,                     "()V",                                     (), ())             \
    X(forward, buyProduct,                         "(I)V",                                    (int index), (index)) \
    X(forward, showBanner,                         "()V",                                     (), ())             \
    X(forward, hideBanner,                         "()V",                                     (), ())             \
    X(reply,   getIconForMultiplayer,              "()V",                                     (), ())             \
    X(forward, checkForRewardedVideo,              "()V",                                     (), ())             \
    X(custom,  playRewardedVideo,                  "()V",                                     (), ())             \
    X(forward, skipRewardedVideo,                  "()V",                                     (), ())             \
    X(forward, scheduleNotificationHeartsFull,     "(D)V",                                    (double time), (time)) \
    X(forward, scheduleNotificationCredits,        "(D)V",                                    (double time), (time)) \
    X(forward, scheduleNotificationTimeoutExpired, "(D)V",                                    (double time), (time)) \
    X(forward, announce,                           "(Ljava/lang/String;)V",                                       \
      (const std::string& text), (text))
// clang-format on

// Declares every host method as an override (for a host class that implements them all).
#define QUIZ_HOST_OVERRIDE(kind, name, signature, params, args) void name params override;

namespace bridge {

// The list as data: each host method's name and JNI signature, in order.
struct HostMethodInfo {
    const char* name;
    const char* signature;
};

#define QUIZ_HOST_METHOD_INFO(kind, name, signature, params, args) HostMethodInfo{#name, signature},
inline constexpr HostMethodInfo kHostMethods[] = {QUIZ_HOST_METHODS(QUIZ_HOST_METHOD_INFO)};
#undef QUIZ_HOST_METHOD_INFO

}  // namespace bridge
