// The native methods of the host class com.brintoll.toklalibrary.util.MyCallbacks.
// Each converts its Java arguments (strings to UTF-8, booleans to bool, any
// non-zero value being true) and hands them to one Callbacks handler. The host
// calls them on the frame-loop thread. The receiver (class or object) is unused.
#if QUIZ_HAS_JNI  // a build without the JDK has no Java side to serve

#include "core/bridge/JniEntryPoints.h"

#include <array>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "core/bridge/Callbacks.h"
#include "core/bridge/HostNatives.h"
#include "engine/base/Log.h"

namespace {

// The result is a std::string of the core's own, so what a handler receives doesn't depend on the
// Java reference, which is valid only until the native method returns.
std::string str(JNIEnv* env, jstring s) { return engine::JniHelper::jstringToString(env, s); }
// Tested against 0 rather than JNI_TRUE: a jboolean is a whole byte, and a 2 compared with
// JNI_TRUE would read as false.
bool flag(jboolean b) { return b != 0; }

// Shared by both icon entry points, so their twenty arguments are put in order in one place. Most
// of them are strings side by side: two swapped here or in a caller still compile, and the
// signature check further down cannot tell them apart either.
Callbacks::Icon toIcon(JNIEnv* env, jint id, jint userCredits, jstring description, jstring subjectCode,
                       jstring answer, jint wrongAttempts, jint userScore, jstring hint1, jstring hint2,
                       jstring hint3, jstring questionText, jstring questionType, jstring answerType,
                       jstring option1, jstring option2, jstring option3, jstring option4, jstring option5,
                       jstring rightOption, jstring group) {
    // Positional, in the member order of bridge::Icon. The converted strings are temporaries,
    // which the constructor moves into the record.
    return Callbacks::Icon(id, userCredits, str(env, description), str(env, subjectCode), str(env, answer),
                           wrongAttempts, userScore, str(env, hint1), str(env, hint2), str(env, hint3),
                           str(env, questionText), str(env, questionType), str(env, answerType),
                           str(env, option1), str(env, option2), str(env, option3), str(env, option4),
                           str(env, option5), str(env, rightOption), str(env, group));
}

}  // namespace

extern "C" {

// The VM finds an entry point by its exported symbol when it looks in a loaded library, so extern
// "C" and the exact spelling matter. Renaming one also breaks QUIZ_HOST_NATIVES, whose entries are
// pasted onto the same prefix.
JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackSetDeviceID(JNIEnv* env, jobject,
                                                                                            jstring id) {
    Callbacks::callback_setDeviceID(str(env, id));
}

JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackSetLanguage(JNIEnv* env, jobject,
                                                                                            jstring language,
                                                                                            jstring country) {
    Callbacks::callback_setLanguage(str(env, language), str(env, country));
}

JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackShowHomeScreen(JNIEnv*, jobject) {
    Callbacks::callback_showHomeScreen();
}

// The number in a hostText name is the argument's position, counted from 1 after the receiver:
// credits is 1, hostText2 is 2, hostText17 is the last.
JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackGetUser(
    JNIEnv* env, jobject, jint credits, jstring hostText2, jstring hostText3, jint score, jstring gameMode,
    jstring hostText6, jint iconsPerLevel, jint levelTime, jstring languages, jstring hostText10,
    jboolean creditsNotification, jboolean timeoutExpiredNotification, jboolean heartsFullNotification,
    jint totalIcons, jint answeredTotal, jboolean gameFinished, jstring hostText17) {
    Callbacks::User user(credits, str(env, hostText2), str(env, hostText3), score, str(env, gameMode),
                         str(env, hostText6), iconsPerLevel, levelTime, str(env, languages), str(env, hostText10),
                         flag(creditsNotification), flag(timeoutExpiredNotification), flag(heartsFullNotification),
                         totalIcons, answeredTotal, flag(gameFinished), str(env, hostText17));
    Callbacks::callback_getUser(user);
}

// The levels text is passed on unparsed; parseLevelsInfo (LevelsInfo.h) states the rules for
// reading it.
JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackGetLevelsInfo(JNIEnv* env, jobject,
                                                                                              jstring levels) {
    Callbacks::callback_getLevelsInfo(str(env, levels));
}

JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackGetIcon(
    JNIEnv* env, jobject, jint id, jint userCredits, jstring description, jstring subjectCode, jstring answer,
    jint wrongAttempts, jint userScore, jstring hint1, jstring hint2, jstring hint3, jstring questionText,
    jstring questionType, jstring answerType, jstring option1, jstring option2, jstring option3, jstring option4,
    jstring option5, jstring rightOption, jstring group) {
    Callbacks::callback_getIcon(toIcon(env, id, userCredits, description, subjectCode, answer, wrongAttempts,
                                       userScore, hint1, hint2, hint3, questionText, questionType, answerType,
                                       option1, option2, option3, option4, option5, rightOption, group));
}

// Takes the same arguments as callbackGetIcon and differs only in the handler it calls. Both use
// QUIZ_HOST_ICON_SIGNATURE, so a changed field has to be changed in that macro, in both entry
// points and in toIcon.
JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackGetIconForMultiplayer(
    JNIEnv* env, jobject, jint id, jint userCredits, jstring description, jstring subjectCode, jstring answer,
    jint wrongAttempts, jint userScore, jstring hint1, jstring hint2, jstring hint3, jstring questionText,
    jstring questionType, jstring answerType, jstring option1, jstring option2, jstring option3, jstring option4,
    jstring option5, jstring rightOption, jstring group) {
    Callbacks::callback_getIconForMultiplayer(toIcon(env, id, userCredits, description, subjectCode, answer,
                                                     wrongAttempts, userScore, hint1, hint2, hint3, questionText,
                                                     questionType, answerType, option1, option2, option3, option4,
                                                     option5, rightOption, group));
}

JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackPlayLevelAudio(JNIEnv*, jobject) {
    Callbacks::callback_playLevelAudio();
}

// Takes one index, title and price per call. The getAllProducts request is a forward method in
// HostMethods.h, so no reply function is parked for it.
JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackGetAllProducts(JNIEnv* env, jobject,
                                                                                              jint index,
                                                                                              jstring title,
                                                                                              jstring price) {
    Callbacks::callback_getAllProducts(index, str(env, title), str(env, price));
}

JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackHasRewardedVideo(JNIEnv*, jobject) {
    Callbacks::callback_hasRewardedVideo();
}

// The Java name and the handler's name differ here: the host's callbackResetPlayScene arrives as
// callback_rewardVideoCompleted.
JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackResetPlayScene(JNIEnv*, jobject) {
    Callbacks::callback_rewardVideoCompleted();
}

JNIEXPORT void JNICALL Java_com_brintoll_toklalibrary_util_MyCallbacks_callbackGetRightAnswersCount(JNIEnv*,
                                                                                                     jobject,
                                                                                                     jint count) {
    Callbacks::callback_getRightAnswersCount(count);
}

}  // extern "C"

namespace bridge {

namespace {

// JNINativeMethod holds a plain void*, so the parameter types are lost here. The static_assert
// made by QUIZ_CHECK_NATIVE is what ties each pointer to its signature.
template <class F>
void* fn(F* f) {
    return reinterpret_cast<void*>(f);
}

// The JNI signature of an entry point, from its parameters after (JNIEnv*, jobject).
template <class T>
constexpr std::string_view nativeCode() {
    // Any type other than jint and jboolean counts as a string. An entry point with, say, a
    // jdouble needs a branch of its own first, or its correct signature would fail the check.
    if constexpr (std::is_same_v<T, jint>) return "I";
    else if constexpr (std::is_same_v<T, jboolean>) return "Z";
    else return "Ljava/lang/String;";
}

template <class... Args>
struct NativeSignature {
    // The 3 stands for "(", ")" and "V". For (jint, jstring, jstring) the length is 3 + 1 + 18 +
    // 18 = 40; the "+ 0" gives an entry point without arguments 3, for "()V".
    static constexpr size_t length = 3 + (nativeCode<Args>().size() + ... + 0);
    static constexpr std::array<char, length> text = [] {
        std::array<char, length> out{};
        size_t i = 0;
        out[i++] = '(';
        // The empty view in front adds no characters; it keeps the list from being empty when Args
        // is, since a bare {} has no type to loop over.
        for (std::string_view code : {std::string_view(), nativeCode<Args>()...})
            for (char c : code) out[i++] = c;
        out[i++] = ')';
        out[i++] = 'V';
        return out;
    }();
};

// The pointer serves only to deduce Args and is never called. Only functions returning void match,
// which is why the text can end in a fixed "V".
template <class... Args>
constexpr std::string_view signatureOf(void (*)(JNIEnv*, jobject, Args...)) {
    // The array has no terminating zero, so the length goes with it. It is a static member, so the
    // view stays valid.
    return {NativeSignature<Args...>::text.data(), NativeSignature<Args...>::length};
}

// A table entry without an entry point fails to compile, as does one with different types. An
// entry point left out of the table goes unnoticed here and would not be registered.
#define QUIZ_CHECK_NATIVE(name, signature) \
    static_assert(signatureOf(&Java_com_brintoll_toklalibrary_util_MyCallbacks_##name) == std::string_view(signature), \
                  "the JNI signature of " #name " does not match its entry point");
QUIZ_HOST_NATIVES(QUIZ_CHECK_NATIVE)
#undef QUIZ_CHECK_NATIVE

}  // namespace

// For a VM with no library to search, this has to succeed before Java calls any of the natives.
// `env` must belong to the calling thread.
bool registerNativeMethods(JNIEnv* env, jclass hostClass) {
#define QUIZ_NATIVE_ENTRY(name, signature) \
    {const_cast<char*>(#name), const_cast<char*>(signature), fn(&Java_com_brintoll_toklalibrary_util_MyCallbacks_##name)},
    // The casts are there because the JDK declares these fields as char*; the literals are not
    // written to. Names, signatures and pointers come from the one table, so they cannot get out
    // of step.
    const JNINativeMethod methods[] = {QUIZ_HOST_NATIVES(QUIZ_NATIVE_ENTRY)};
#undef QUIZ_NATIVE_ENTRY
    if (env->RegisterNatives(hostClass, methods, static_cast<jint>(std::size(methods))) == JNI_OK) return true;
    // A failed registration can leave a Java exception pending, and most JNI calls are not allowed
    // until it is cleared.
    engine::JniHelper::clearException(env, "RegisterNatives");
    engine::log("Callbacks: the host class lacks a native method of the core; none was bound");
    return false;
}

}  // namespace bridge
#endif  // QUIZ_HAS_JNI
