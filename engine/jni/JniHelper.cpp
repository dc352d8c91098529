/*
 * Keeps the process-wide VM pointer, gives each thread its JNI environment, looks up static
 * methods and converts strings between UTF-8 and the UTF-16 units that JNI takes. setJavaVM() must
 * come first: without a VM getEnv() gives null and getStaticMethodInfo() fails. Exceptions left by
 * a failed lookup or string call go through clearException(), because most JNI calls may not be
 * made while one is pending.
 */
#include "engine/jni/JniHelper.h"

#include <utf8.h>

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/jni/JniNatives.h"

namespace engine {

namespace {

JavaVM* g_vm = nullptr;

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    // A thread that Java did not start has no environment until it is attached; a thread already
    // attached took the return above.
    if (rc == JNI_EDETACHED) {
        if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
        log("JniHelper: could not attach the thread to the Java VM");
        return nullptr;
    }
    log("JniHelper: could not get the JNI environment (error %d)", static_cast<int>(rc));
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature, bool* methodMissing) {
    // Reset first, so a failed lookup leaves null members rather than those of an earlier call.
    info = JniMethodInfo{};
    if (methodMissing) *methodMissing = false;
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;

    std::string binaryName(className);
    // FindClass takes slashes: com.example.Host becomes com/example/Host.
    std::replace(binaryName.begin(), binaryName.end(), '.', '/');
    jclass cls = env->FindClass(binaryName.c_str());
    if (!cls) {
        clearException(env, "FindClass");
        log("JniHelper: class %s not found", binaryName.c_str());
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        clearException(env, "GetStaticMethodID");
        log("JniHelper: static method %s%s not found in %s", methodName, signature, binaryName.c_str());
        // The caller receives the class reference only on success, so this path has to release it.
        env->DeleteLocalRef(cls);
        if (methodMissing) *methodMissing = true;
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::u16string JniHelper::utf8ToUtf16(const std::string& text) {
    std::string valid;
    valid.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), kReplacement);
    std::u16string out;
    out.reserve(valid.size());
    // The text is valid UTF-8 now, so the unchecked decoder is safe and never throws.
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string JniHelper::utf16ToUtf8(const char16_t* units, size_t count) {
    std::string out;
    out.reserve(count);
    auto sink = std::back_inserter(out);
    for (size_t i = 0; i < count; ++i) {
        char16_t u = units[i];
        char32_t cp = u;
        // The bound is tested before units[i + 1] is read, so a high surrogate in last place
        // counts as unpaired.
        if (isHighSurrogate(u) && i + 1 < count && isLowSurrogate(units[i + 1])) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of
            // i skips the low half just used.
            cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            cp = kReplacement;
        }
        utf8::unchecked::append(cp, sink);
    }
    return out;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring str) {
    if (!env || !str) return {};
    jsize length = env->GetStringLength(str);
    const jchar* chars = env->GetStringChars(str, nullptr);
    if (!chars) {
        clearException(env, "GetStringChars");
        return {};
    }
    // The cast below reads jchar units as char16_t, which needs equal sizes.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    std::string out = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(str, chars);
    return out;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::u16string units = utf8ToUtf16(text);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) clearException(env, "NewString");
    return s;
}

bool JniHelper::clearException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck()) return false;
    log("JniHelper: Java exception after %s", what ? what : "a call");
    env->ExceptionDescribe();  // prints the stack trace and clears the exception
    env->ExceptionClear();
    return true;
}

}  // namespace engine

// The VM loading the shared library registers itself here, and the natives
// bound by RegisterNatives (engine/jni/JniNatives.h) are bound.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    // The VM is registered first because getEnv() depends on it. The result of bindAll() is not
    // used, so a group that fails to bind does not stop the library from loading.
    if (JNIEnv* env = engine::JniHelper::getEnv()) engine::JniNatives::bindAll(env);
    return JNI_VERSION_1_6;
}
