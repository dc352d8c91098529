#include "tests/jni/rules/HostDrivers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/bridge/Callbacks.h"
#include "core/bridge/JniEntryPoints.h"
#include "engine/jni/EmbeddedJvm.h"
#include "engine/jni/JniHelper.h"

namespace hostrules {

// ---------------------------------------------------------------- the substitute host

void SubstituteHostDriver::start(const std::string& mode) {
    Callbacks::resetForTesting();
    host::SubstituteHost::Options o;
    o.databasePath = temp_.path("player/host.sqlite");
    o.assetRoot = harness::gameAssetDir();
    o.gameMode = mode;
    o.startingCredits = 30;
    std::filesystem::create_directories(temp_.path("player"));
    host_ = host::SubstituteHost::create(std::move(o));
    ASSERT_NE(host_, nullptr);
    host_->install();
    host_->start();
}

void SubstituteHostDriver::stop() {
    host_.reset();
    Callbacks::resetForTesting();
}

bool SubstituteHostDriver::waitFor(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * harness::Harness::kFramesPerSecond && !done(); ++frame) h_.step();
    return done();
}

// ---------------------------------------------------------------- the Java host

namespace {

constexpr const char* kCallbacksClass = "com/brintoll/toklalibrary/util/MyCallbacks";
constexpr const char* kDesktopHostClass = "com/brintoll/toklalibrary/util/DesktopHost";

// The VM is started once per process (a VM cannot be started twice) and lives until the end.
JNIEnv* vm() {
    static JNIEnv* env = [] () -> JNIEnv* {
        std::string error;
        const std::vector<std::string> options = {
            std::string("-Djava.class.path=") + QUIZ_JAVA_HOST_CLASSES,
            "-Dquiz.natives=registered",  // the core is in this program, not in a library for the VM to load
            std::string("-Dquiz.assets=") + QUIZ_ASSET_DIR,
            "-Xcheck:jni",
            "-Xrs",
        };
        if (!engine::EmbeddedJvm::start(options, error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        JNIEnv* e = engine::JniHelper::getEnv();
        jclass callbacks = e ? e->FindClass(kCallbacksClass) : nullptr;
        if (!callbacks || !bridge::registerNativeMethods(e, callbacks)) {
            ADD_FAILURE() << "the Java host class could not be bound";
            return nullptr;
        }
        e->DeleteLocalRef(callbacks);
        return e;
    }();
    return env;
}

void callStatic(const char* className, const char* method) {
    JNIEnv* env = vm();
    ASSERT_NE(env, nullptr);
    jclass cls = env->FindClass(className);
    ASSERT_NE(cls, nullptr) << className;
    jmethodID m = env->GetStaticMethodID(cls, method, "()V");
    ASSERT_NE(m, nullptr) << method;
    env->CallStaticVoidMethod(cls, m);
    EXPECT_FALSE(engine::JniHelper::clearException(env, method)) << method << " threw";
    env->DeleteLocalRef(cls);
}

void setSystemProperty(const std::string& key, const std::string& value) {
    JNIEnv* env = vm();
    ASSERT_NE(env, nullptr);
    jclass system = env->FindClass("java/lang/System");
    jmethodID set = env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring k = engine::JniHelper::newString(env, key);
    jstring v = engine::JniHelper::newString(env, value);
    jobject previous = env->CallStaticObjectMethod(system, set, k, v);
    EXPECT_FALSE(engine::JniHelper::clearException(env, "System.setProperty"));
    if (previous) env->DeleteLocalRef(previous);
    env->DeleteLocalRef(k);
    env->DeleteLocalRef(v);
    env->DeleteLocalRef(system);
}

}  // namespace

void JavaHostDriver::start(const std::string& mode) {
    Callbacks::resetForTesting();  // no in-process host: every request goes through JNI
    ASSERT_NE(vm(), nullptr);
    setSystemProperty("quiz.data", temp_.path("player"));
    setSystemProperty("quiz.mode", mode);
    setSystemProperty("quiz.forceMode", "true");
    setSystemProperty("quiz.videoReadyAfterMs", "10");
    setSystemProperty("quiz.videoLengthMs", "10");
    callStatic(kDesktopHostClass, "start");
    started_ = true;
}

void JavaHostDriver::stop() {
    if (started_) callStatic(kDesktopHostClass, "stop");
    started_ = false;
    Callbacks::resetForTesting();
}

bool JavaHostDriver::waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < until) {
        callStatic(kDesktopHostClass, "runQueued");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace hostrules
