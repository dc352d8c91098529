/*
 * Plays sound by forwarding each request to a static Java method. Requests without a result go
 * through JniHelper::callStaticVoid(), mostly by way of the two helpers below, while the two that
 * return a value call the JNI environment directly and check for a Java exception themselves.
 * Every path looks the class and method up afresh, returns early when that fails, and deletes its
 * local references. No playback state is held here.
 */
#include "engine/phone/JavaAudioEngine.h"

#include "engine/jni/JniHelper.h"

namespace engine {

namespace {

// Calls GameAudio.<method>(...) returning void; false when it cannot be called.
template <class... Args>
bool callVoid(const char* method, const char* signature, Args... args) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, JavaAudioEngine::kAudioClass, method, signature)) return false;
    JniHelper::callStaticVoid(info, method, args...);
    // Local references are otherwise freed only when control returns to Java or the thread
    // detaches, so a long native stretch making many calls could fill the table.
    info.env->DeleteLocalRef(info.classID);
    return true;
}

void callWithName(const char* method, const std::string& name) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, JavaAudioEngine::kAudioClass, method, "(Ljava/lang/String;)V")) return;
    jstring text = JniHelper::newString(info.env, name);
    JniHelper::callStaticVoid(info, method, text);
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

AudioEngine::EffectId JavaAudioEngine::playEffect(const std::string& path) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kAudioClass, "playEffect", "(Ljava/lang/String;)I")) return 0;
    jstring text = JniHelper::newString(info.env, path);
    const jint id = info.env->CallStaticIntMethod(info.classID, info.methodID, text);
    const bool threw = JniHelper::clearException(info.env, "playEffect");
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
    // 0 stands for no effect, the same answer as a failed lookup: an id of -1 becomes 0, 7 stays
    // 7, and after an exception the returned number is not used.
    return threw || id < 0 ? 0 : static_cast<EffectId>(id);
}

void JavaAudioEngine::stopEffect(EffectId id) { callVoid("stopEffect", "(I)V", static_cast<jint>(id)); }
void JavaAudioEngine::stopAllEffects() { callVoid("stopAllEffects", "()V"); }

void JavaAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kAudioClass, "playMusic", "(Ljava/lang/String;Z)V")) return;
    jstring text = JniHelper::newString(info.env, path);
    // The cast gives the variadic call a jboolean, matching the Z in the signature.
    JniHelper::callStaticVoid(info, "playMusic", text, static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
}

void JavaAudioEngine::stopBackgroundMusic() { callVoid("stopMusic", "()V"); }

bool JavaAudioEngine::isBackgroundMusicPlaying() const {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kAudioClass, "isMusicPlaying", "()Z")) return false;
    const jboolean playing = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    const bool threw = JniHelper::clearException(info.env, "isMusicPlaying");
    info.env->DeleteLocalRef(info.classID);
    // An exception counts as not playing, since the returned value means nothing then.
    return !threw && playing == JNI_TRUE;
}

void JavaAudioEngine::pauseAll() { callVoid("pauseAll", "()V"); }
void JavaAudioEngine::resumeAll() { callVoid("resumeAll", "()V"); }
void JavaAudioEngine::preloadEffect(const std::string& path) { callWithName("preloadEffect", path); }
void JavaAudioEngine::preloadBackgroundMusic(const std::string& path) { callWithName("preloadMusic", path); }

}  // namespace engine
