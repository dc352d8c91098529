/*
 * Receives calls from the Java host and passes them to the single PhoneLayer object. A static
 * initializer queues registerPhoneNatives with JniNatives, and that function later ties each Java
 * method name and signature to a function here. The two start entry points differ in where assets
 * come from and meet in startWith, which has to succeed before the Java-backed audio engine is
 * installed. Control goes the other way once, when the layer's finish listener calls back into
 * Java.
 */
#include "engine/phone/PhoneNatives.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniNatives.h"
#include "engine/phone/JavaAudioEngine.h"
#include "engine/phone/PackagedAssetSource.h"
#include "engine/phone/PhoneLayer.h"
#include "engine/render/gles2/GlReadback.h"

namespace engine {

namespace {

PhoneLayer& layer() { return PhoneLayer::instance(); }

// The game ended itself: PhoneNatives.gameFinished() closes the activity.
void tellJavaTheGameFinished() {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kPhoneClass, "gameFinished", "()V")) return;
    JniHelper::callStaticVoid(info, "gameFinished");
    // The class reference is local to this native call. It is dropped now because such references
    // otherwise stay in the JVM's table until control returns to Java.
    info.env->DeleteLocalRef(info.classID);
}

// Shared tail of both start functions, which have already filled in the asset side of the options.
// When the layer does not start, Java gets false and the current audio engine stays in place.
jboolean startWith(JNIEnv* env, PhoneLayer::StartOptions options, jstring writable, jstring language,
                   jstring country) {
    options.writableFolder = JniHelper::jstringToString(env, writable);
    // Java may pass null for language or country; the default held by StartOptions then stands.
    if (language) options.language = JniHelper::jstringToString(env, language);
    if (country) options.country = JniHelper::jstringToString(env, country);
    // Set before start() so that a game ending itself while it starts can already reach Java.
    layer().setFinishListener(&tellJavaTheGameFinished);
    if (!layer().start(options)) return JNI_FALSE;
    // Effects and music through the Java side's players.
    AudioEngine::setInstance(std::make_unique<JavaAudioEngine>());
    return JNI_TRUE;
}

jboolean JNICALL nativeStart(JNIEnv* env, jclass, jstring assetFolder, jstring writable, jstring language,
                             jstring country) {
    PhoneLayer::StartOptions options;
    options.assetFolder = JniHelper::jstringToString(env, assetFolder);
    return startWith(env, std::move(options), writable, language, country);
}

jboolean JNICALL nativeStartWithAssetManager(JNIEnv* env, jclass, jobject assetManager, jstring writable,
                                             jstring language, jstring country) {
    PhoneLayer::StartOptions options;
    options.packagedAssets = createPackagedAssetSource(env, assetManager);
    // Without a usable asset source the start is given up here, before the layer has been touched.
    if (!options.packagedAssets) return JNI_FALSE;
    return startWith(env, std::move(options), writable, language, country);
}

void JNICALL nativeSurfaceCreated(JNIEnv*, jclass) { layer().surfaceCreated(); }
void JNICALL nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) { layer().surfaceChanged(width, height); }
void JNICALL nativeDrawFrame(JNIEnv*, jclass) { layer().drawFrame(); }
void JNICALL nativeStepFrame(JNIEnv*, jclass, jfloat seconds) { layer().stepFrame(seconds); }
void JNICALL nativeTouchDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { layer().touchDown(id, x, y); }
void JNICALL nativeTouchMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { layer().touchMove(id, x, y); }
void JNICALL nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { layer().touchUp(id, x, y); }
void JNICALL nativeTouchCancel(JNIEnv*, jclass, jint id) { layer().touchCancel(id); }
void JNICALL nativeBackKey(JNIEnv*, jclass) { layer().backKey(); }
void JNICALL nativePause(JNIEnv*, jclass) { layer().pause(); }
void JNICALL nativeResume(JNIEnv*, jclass) { layer().resume(); }
void JNICALL nativeLowMemory(JNIEnv*, jclass) { layer().lowMemory(); }
// Java has no unsigned int, so the seed arrives signed and the cast keeps its bits: -1 becomes
// 4294967295.
void JNICALL nativeUseSteppedTime(JNIEnv*, jclass, jlong clockStart, jint seed) {
    layer().useSteppedTime(clockStart, static_cast<uint32_t>(seed));
}

// Copies the pixels into a new Java array whose length is that of the buffer read back. Java bytes
// are signed, so a channel value of 255 shows up there as -1 and needs masking with 0xFF.
jbyteArray JNICALL nativeReadFrame(JNIEnv* env, jclass) {
    const std::vector<uint8_t> rgba = readFramebufferRgba(layer().surfaceWidth(), layer().surfaceHeight());
    jbyteArray out = env->NewByteArray(static_cast<jsize>(rgba.size()));
    if (!out) return nullptr;  // OutOfMemoryError pending for the caller
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(rgba.size()), reinterpret_cast<const jbyte*>(rgba.data()));
    return out;
}

// JNINativeMethod holds its function as void*, while each native has its own pointer type;
// deducing F lets one helper convert them all.
template <class F>
void* fn(F f) {
    return reinterpret_cast<void*>(f);
}

// The C++ function's name is also the Java method's name, so renaming one side alone breaks the
// binding. The const_casts are for jni.h headers that declare these fields as plain char*.
#define QUIZ_NATIVE(name, signature) {const_cast<char*>(#name), const_cast<char*>(signature), fn(&name)}

// Bound once the library is loaded (JNI_OnLoad).
const bool kAdded = JniNatives::add("phone layer", &registerPhoneNatives);

}  // namespace

bool registerPhoneNatives(JNIEnv* env) {
    (void)kAdded;
    jclass cls = env->FindClass(kPhoneClass);
    if (!cls) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        log("PhoneLayer: no class %s on the class path; the phone layer's natives are not bound", kPhoneClass);
        return false;
    }
    // Each signature has to match the parameters of its C++ function by hand, as the void* hides
    // any mismatch from the compiler: "(JI)V" stands for jlong and jint with no result. The asset
    // manager is typed as plain Object, so the Java declaration must use Object too.
    const JNINativeMethod methods[] = {
        QUIZ_NATIVE(nativeStart, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
        QUIZ_NATIVE(nativeStartWithAssetManager,
                    "(Ljava/lang/Object;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"),
        QUIZ_NATIVE(nativeSurfaceCreated, "()V"),
        QUIZ_NATIVE(nativeSurfaceChanged, "(II)V"),
        QUIZ_NATIVE(nativeDrawFrame, "()V"),
        QUIZ_NATIVE(nativeStepFrame, "(F)V"),
        QUIZ_NATIVE(nativeTouchDown, "(IFF)V"),
        QUIZ_NATIVE(nativeTouchMove, "(IFF)V"),
        QUIZ_NATIVE(nativeTouchUp, "(IFF)V"),
        QUIZ_NATIVE(nativeTouchCancel, "(I)V"),
        QUIZ_NATIVE(nativeBackKey, "()V"),
        QUIZ_NATIVE(nativePause, "()V"),
        QUIZ_NATIVE(nativeResume, "()V"),
        QUIZ_NATIVE(nativeLowMemory, "()V"),
        QUIZ_NATIVE(nativeUseSteppedTime, "(JI)V"),
        QUIZ_NATIVE(nativeReadFrame, "()[B"),
    };
    const bool ok = env->RegisterNatives(cls, methods, static_cast<jint>(std::size(methods))) == JNI_OK;
    if (!ok) {
        // RegisterNatives throws NoSuchMethodError when the class lacks a listed method; it must
        // not stay pending once the failure is reported by the return value.
        JniHelper::clearException(env, "RegisterNatives");
        log("PhoneLayer: %s lacks a native of the phone layer; none was bound", kPhoneClass);
    }
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace engine
