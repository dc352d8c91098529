// The phone host reached through JNI: each host method is a static method of
// Callbacks::kHostClass. A method the class lacks (or whose signature differs)
// is a silent no-op, as is every call while no Java VM is registered.
#include "core/bridge/JniHost.h"

#if QUIZ_HAS_JNI

#include <string>

#include "core/bridge/Callbacks.h"
#include "engine/jni/JniHelper.h"

namespace bridge {

namespace {

// A local reference that is deleted when it goes out of scope.
struct LocalString {
    // Borrowed from the method lookup and valid only on that thread, so a LocalString must not
    // outlive the call it serves.
    JNIEnv* env;
    jstring ref;
    LocalString(JNIEnv* e, const std::string& text) : env(e), ref(engine::JniHelper::newString(e, text)) {}
    ~LocalString() {
        // ref is null when no Java string could be made, and then there is nothing to release.
        if (ref) env->DeleteLocalRef(ref);
    }
    // A copy would hold the same reference, and the two destructors would delete it twice.
    LocalString(const LocalString&) = delete;
    LocalString& operator=(const LocalString&) = delete;
};

// On true, info holds a local reference to the class in classID, which the caller must delete
// after the call. On false the callers return at once and release nothing.
bool findHostMethod(engine::JniMethodInfo& info, const char* method, const char* signature) {
    return engine::JniHelper::getStaticMethodInfo(info, Callbacks::kHostClass, method, signature);
}

// A host method whose arguments are all numbers or booleans.
template <class... Args>
void callJava(const char* method, const char* signature, Args... args) {
    // The arguments must already have the JNI types that the signature names: jint for I, jboolean
    // for Z, jdouble for D. Nothing here compares them with the string, which is why the callers
    // cast.
    engine::JniMethodInfo info;
    if (!findHostMethod(info, method, signature)) return;
    engine::JniHelper::callStaticVoid(info, method, args...);
    // The lookup yields a class reference per call, so leaving it would add one to the thread's
    // local references with each request.
    info.env->DeleteLocalRef(info.classID);
}

// Used for each Z argument, so that Java receives exactly JNI_TRUE or JNI_FALSE.
jboolean toJava(bool b) { return b ? JNI_TRUE : JNI_FALSE; }

// Has no fields: each request looks its method up by name and signature, so one object can serve
// the whole program. Answers do not come back as return values but through the entry points,
// possibly while the request is still running.
class JniHost final : public HostInterface {
public:
    void getUser() override {
        callJava("getUser", "()V");
    }

    void setLanguage(const std::string& language, const std::string& country) override {
        engine::JniMethodInfo info;
        if (!findHostMethod(info, "setLanguage", "(Ljava/lang/String;Ljava/lang/String;)V")) return;
        {
            // Both strings are released at once: the frame-loop thread never
            // returns to Java, so local references would pile up otherwise.
            LocalString jLanguage(info.env, language);
            LocalString jCountry(info.env, country);
            engine::JniHelper::callStaticVoid(info, "setLanguage", jLanguage.ref, jCountry.ref);
        }
        // Comes after the inner block, so the strings are already gone and the class reference is
        // the last one to release.
        info.env->DeleteLocalRef(info.classID);
    }

    void restart() override {
        callJava("restart", "()V");
    }

    void more() override {
        callJava("more", "()V");
    }

    void getLevelsInfo(int count) override {
        callJava("getLevelsInfo", "(I)V", static_cast<jint>(count));
    }

    void getRightAnswersCount(int level) override {
        callJava("getRightAnswersCount", "(I)V", static_cast<jint>(level));
    }

    void resetLevel(int level) override {
        callJava("resetLevel", "(I)V", static_cast<jint>(level));
    }

    void getIcon(int level) override {
        callJava("getIcon", "(I)V", static_cast<jint>(level));
    }

    // Has a string among its arguments, so it follows setLanguage's pattern instead of using
    // callJava, which would not release it.
    void answer(const std::string& result, int id, int wrongAttempts, int credits, bool autoPlay) override {
        engine::JniMethodInfo info;
        if (!findHostMethod(info, "answer", "(Ljava/lang/String;IIIZ)V")) return;
        {
            // The inner block ends this string's life right after the call, before the class
            // reference is deleted.
            LocalString jResult(info.env, result);
            engine::JniHelper::callStaticVoid(info, "answer", jResult.ref, static_cast<jint>(id),
                                              static_cast<jint>(wrongAttempts), static_cast<jint>(credits),
                                              toJava(autoPlay));
        }
        info.env->DeleteLocalRef(info.classID);
    }

    void skipIcon(int id, int wrongAttempts, int credits) override {
        callJava("skipIcon", "(III)V", static_cast<jint>(id), static_cast<jint>(wrongAttempts),
                 static_cast<jint>(credits));
    }

    void updateUserCredits(int credits) override {
        callJava("updateUserCredits", "(I)V", static_cast<jint>(credits));
    }

    void updateUserScore(int score) override {
        callJava("updateUserScore", "(I)V", static_cast<jint>(score));
    }

    // The signature (IZ)V takes an int and then a boolean, so playLevelAudio(7, true) reaches Java
    // as 7 and JNI_TRUE.
    void playLevelAudio(int id, bool localised) override {
        callJava("playLevelAudio", "(IZ)V", static_cast<jint>(id), toJava(localised));
    }

    void stopLevelAudio() override {
        callJava("stopLevelAudio", "()V");
    }

    void pauseLevelAudio() override {
        callJava("pauseLevelAudio", "()V");
    }

    void resumeLevelAudio() override {
        callJava("resumeLevelAudio", "()V");
    }

    void getAllProducts() override {
        callJava("getAllProducts", "()V");
    }

    void buyProduct(int index) override {
        callJava("buyProduct", "(I)V", static_cast<jint>(index));
    }

    void showBanner() override {
        callJava("showBanner", "()V");
    }

    void hideBanner() override {
        callJava("hideBanner", "()V");
    }

    void getIconForMultiplayer() override {
        callJava("getIconForMultiplayer", "()V");
    }

    void checkForRewardedVideo() override {
        callJava("checkForRewardedVideo", "()V");
    }

    void playRewardedVideo() override {
        callJava("playRewardedVideo", "()V");
    }

    void skipRewardedVideo() override {
        callJava("skipRewardedVideo", "()V");
    }

    // This and the two schedulers below pass time on unchanged as a Java double; a Java method
    // declared with long or int would not match (D)V and the request would do nothing.
    void scheduleNotificationHeartsFull(double time) override {
        callJava("scheduleNotificationHeartsFull", "(D)V", static_cast<jdouble>(time));
    }

    void scheduleNotificationCredits(double time) override {
        callJava("scheduleNotificationCredits", "(D)V", static_cast<jdouble>(time));
    }

    void scheduleNotificationTimeoutExpired(double time) override {
        callJava("scheduleNotificationTimeoutExpired", "(D)V", static_cast<jdouble>(time));
    }
};

}  // namespace

// The object is built on the first call and lives until the program ends. Callers share it and
// must not delete it.
HostInterface* jniHost() {
    static JniHost host;
    return &host;
}

}  // namespace bridge

#else

namespace bridge {

// A build without JNI has no phone host, so callers must test for null before using the result.
HostInterface* jniHost() { return nullptr; }

}  // namespace bridge

#endif
