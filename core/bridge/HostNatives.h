#pragma once
// The other half of the host contract, written once: the 12 native methods of
// the host class that the core implements (JniEntryPoints.cpp), the host's way
// back into the core. QUIZ_HOST_NATIVES(X) expands X(name, signature) once per
// native, in the order of docs/phone-host.md. Made from it: the table that
// binds them to the class (bridge::registerNativeMethods), with a compile-time
// check of each signature against the entry point's parameters. Checked
// against it: the natives table of docs/phone-host.md and the Java sources.
// The exported symbol of each is Java_com_brintoll_toklalibrary_util_MyCallbacks_ + name.

#define QUIZ_HOST_ICON_SIGNATURE                                                                                  \
    "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;IILjava/lang/String;Ljava/lang/String;"             \
    "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;" \
    "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"

// clang-format off
#define QUIZ_HOST_NATIVES(X)                                                                        \
    X(callbackSetDeviceID,           "(Ljava/lang/String;)V")                                        \
    X(callbackSetLanguage,           "(Ljava/lang/String;Ljava/lang/String;)V")                      \
    X(callbackShowHomeScreen,        "()V")                                                          \
    X(callbackGetUser,               "(ILjava/lang/String;Ljava/lang/String;ILjava/lang/String;"     \
                                     "Ljava/lang/String;IILjava/lang/String;Ljava/lang/String;"      \
                                     "ZZZIIZLjava/lang/String;)V")                                   \
    X(callbackGetLevelsInfo,         "(Ljava/lang/String;)V")                                        \
    X(callbackGetIcon,               QUIZ_HOST_ICON_SIGNATURE)                                       \
    X(callbackGetIconForMultiplayer, QUIZ_HOST_ICON_SIGNATURE)                                       \
    X(callbackPlayLevelAudio,        "()V")                                                          \
    X(callbackGetAllProducts,        "(ILjava/lang/String;Ljava/lang/String;)V")                     \
    X(callbackHasRewardedVideo,      "()V")                                                          \
    X(callbackResetPlayScene,        "()V")                                                          \
    X(callbackGetRightAnswersCount,  "(I)V")
// clang-format on

namespace bridge {

struct HostNativeInfo {
    const char* name;
    const char* signature;
};

#define QUIZ_HOST_NATIVE_INFO(name, signature) HostNativeInfo{#name, signature},
inline constexpr HostNativeInfo kHostNatives[] = {QUIZ_HOST_NATIVES(QUIZ_HOST_NATIVE_INFO)};
#undef QUIZ_HOST_NATIVE_INFO

}  // namespace bridge
