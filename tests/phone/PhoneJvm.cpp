/*
 * Starts a Java VM inside the test process and calls static methods of one driver class through
 * JNI. start fills the shared VM, environment and class pointers, which the other calls use
 * unchecked, so it has to succeed first. Each call looks its method up by name and signature, runs
 * it, and turns a Java exception into a test failure. A JNIEnv belongs to one thread, so calls
 * must come from the thread that ran start.
 */
#include "tests/phone/PhoneJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "engine/jni/EmbeddedJvm.h"
#include "engine/jni/JniHelper.h"

namespace phonetest {

namespace {

constexpr const char* kDriverClass = "com/brintoll/toklalibrary/desktop/PhoneOnDesktop";
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jclass g_driver = nullptr;

// A failed lookup leaves a Java exception pending, which must be cleared before further ordinary
// JNI calls. The test is marked failed but goes on, so callers have to handle the null id.
jmethodID method(const char* name, const char* signature) {
    jmethodID id = g_env->GetStaticMethodID(g_driver, name, signature);
    if (!id) {
        g_env->ExceptionDescribe();
        g_env->ExceptionClear();
        ADD_FAILURE() << "PhoneOnDesktop has no " << name << signature;
    }
    return id;
}

void check(const char* name) {
    if (!g_env->ExceptionCheck()) return;
    g_env->ExceptionDescribe();
    g_env->ExceptionClear();
    ADD_FAILURE() << "PhoneOnDesktop." << name << " threw";
}

}  // namespace

bool PhoneJvm::start(const std::vector<std::string>& properties, std::string& why) {
    // With a VM already there, the properties of a later call have no effect.
    if (g_vm) return true;
    std::vector<std::string> strings = {std::string("-Djava.class.path=") + PHONE_TEST_JAVA_CLASSES,
                                        std::string("-Djava.library.path=") + PHONE_TEST_LIBRARY_DIR, "-Xcheck:jni",
                                        "-Xrs"};
    // A property is given as name=value: user.language=pt becomes -Duser.language=pt.
    for (const auto& p : properties) strings.push_back("-D" + p);
    g_vm = engine::EmbeddedJvm::create(&JNI_CreateJavaVM, strings, g_env, why);
    if (!g_vm) return false;
    jclass local = g_env->FindClass(kDriverClass);
    if (!local) {
        g_env->ExceptionDescribe();
        g_env->ExceptionClear();
        why = "no PhoneOnDesktop class on the class path";
        return false;
    }
    // FindClass gives a local reference, which is not valid for keeping in a global; the global
    // reference keeps the class usable across calls.
    g_driver = static_cast<jclass>(g_env->NewGlobalRef(local));
    g_env->DeleteLocalRef(local);
    return true;
}

JNIEnv* PhoneJvm::env() { return g_env; }

// The arguments must have exactly the types the signature names, because the compiler cannot check
// them: a J needs a jlong, not a plain int.
void PhoneJvm::call(const char* name, const char* signature, ...) {
    jmethodID id = method(name, signature);
    if (!id) return;
    va_list args;
    va_start(args, signature);
    g_env->CallStaticVoidMethodV(g_driver, id, args);
    va_end(args);
    check(name);
}

bool PhoneJvm::callBoolean(const char* name) {
    jmethodID id = method(name, "()Z");
    if (!id) return false;
    const jboolean b = g_env->CallStaticBooleanMethod(g_driver, id);
    check(name);
    return b == JNI_TRUE;
}

// Gives -1 when the method is not found, which looks the same as a Java method returning -1; the
// recorded test failure tells them apart.
long long PhoneJvm::callLong(const char* name, const char* signature, ...) {
    jmethodID id = method(name, signature);
    if (!id) return -1;
    va_list args;
    va_start(args, signature);
    const jlong v = g_env->CallStaticLongMethodV(g_driver, id, args);
    va_end(args);
    check(name);
    return v;
}

std::vector<uint8_t> PhoneJvm::frame() {
    jmethodID id = method("frame", "()[B");
    if (!id) return {};
    auto bytes = static_cast<jbyteArray>(g_env->CallStaticObjectMethod(g_driver, id));
    check("frame");
    // A null array gives an empty vector, as a method that is not found does.
    if (!bytes) return {};
    std::vector<uint8_t> out(static_cast<size_t>(g_env->GetArrayLength(bytes)));
    g_env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    g_env->DeleteLocalRef(bytes);
    return out;
}

std::string PhoneJvm::callString(const char* name) {
    jmethodID id = method(name, "()Ljava/lang/String;");
    if (!id) return "";
    auto s = static_cast<jstring>(g_env->CallStaticObjectMethod(g_driver, id));
    check(name);
    std::string out = engine::JniHelper::jstringToString(g_env, s);
    // Freed by hand, since local references otherwise pile up while the test's native code keeps
    // running.
    if (s) g_env->DeleteLocalRef(s);
    return out;
}

}  // namespace phonetest
