#include "desktop/jvm/JvmHost.h"

#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/JniEntryPoints.h"
#include "engine/base/Log.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace desktop {

namespace {

constexpr const char* kDesktopHostClass = "com/brintoll/toklalibrary/util/DesktopHost";
constexpr const char* kQueueKey = "jvmHostQueue";

// A local class reference as a global one (the local is deleted); null when missing (logged).
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        engine::JniHelper::clearException(env, "FindClass");
        engine::log("quiz-desktop: the Java host class %s is not on the class path", name);
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

std::unique_ptr<JvmHost> JvmHost::start(const Options& options) {
    const std::string classPath = options.classPath.empty() ? std::string(QUIZ_JAVA_HOST_CLASSES) : options.classPath;
    const std::vector<std::string> vmOptions = {
        "-Djava.class.path=" + classPath,
        "-Dquiz.natives=registered",  // the core is in this program, not in a library for the VM to load
        "-Dquiz.assets=" + options.assetRoot,
        "-Dquiz.data=" + options.dataDir,
        "-Xrs",  // the VM leaves SIGINT and SIGTERM to the program (SDL turns them into a quit)
    };
    std::string error;
    if (!engine::EmbeddedJvm::start(vmOptions, error)) {
        engine::log("quiz-desktop: %s", error.c_str());
        return nullptr;
    }
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env) return nullptr;
    jclass callbacks = globalClass(env, "com/brintoll/toklalibrary/util/MyCallbacks");
    if (!callbacks) return nullptr;
    const bool bound = bridge::registerNativeMethods(env, callbacks);
    env->DeleteGlobalRef(callbacks);
    if (!bound) return nullptr;

    std::unique_ptr<JvmHost> host(new JvmHost());
    host->desktopHost_ = globalClass(env, kDesktopHostClass);
    if (!host->desktopHost_) return nullptr;
    Callbacks::setHost(nullptr);  // every request goes through JNI
    // The host's later answers (video, end of a sound, restart) run inside a frame step.
    JvmHost* self = host.get();
    engine::Director::instance().scheduler().schedule([self](float) { self->call("runQueued"); }, self, 0.f,
                                                      false, kQueueKey);
    if (!host->call("start")) return nullptr;
    engine::log("quiz-desktop: playing through the Java host (%s)", classPath.c_str());
    return host;
}

JvmHost::~JvmHost() {
    engine::Director::instance().scheduler().unschedule(kQueueKey, this);
    if (!desktopHost_) return;
    call("stop");
    if (JNIEnv* env = engine::JniHelper::getEnv()) env->DeleteGlobalRef(desktopHost_);
}

bool JvmHost::call(const char* method) {
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env || !desktopHost_) return false;
    jmethodID id = env->GetStaticMethodID(desktopHost_, method, "()V");
    if (!id) {
        engine::JniHelper::clearException(env, "GetStaticMethodID");
        engine::log("quiz-desktop: the Java host has no %s()", method);
        return false;
    }
    env->CallStaticVoidMethod(desktopHost_, id);
    return !engine::JniHelper::clearException(env, method);
}

}  // namespace desktop
