#pragma once
// The one place of the engine that speaks JNI. The Java VM is registered when
// the shared library is loaded (JNI_OnLoad) or by an embedding program; every
// lookup then gives the calling thread's environment (attaching the thread if
// needed), a local reference to the class and the method id.
//
// Strings cross the boundary as UTF-16 (GetStringChars / NewString), converted
// to and from UTF-8 here. Modified UTF-8 is never used: a character outside the
// Basic Multilingual Plane or a stray byte can make NewStringUTF abort the VM,
// while these conversions replace anything invalid with U+FFFD.
#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // local reference; the caller deletes it
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when it is not
    // attached yet; null when no VM is registered or attaching fails.
    static JNIEnv* getEnv();

    // Finds a static method. className may use '.' or '/' between its parts
    // ("com.example.util/Host" and "com/example/util/Host" name the same class).
    // False when no VM is registered (silently) or the class or method is
    // missing (logged, and the pending Java exception cleared).
    // `methodMissing`, when given, is set when the class was found and the method was not.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature, bool* methodMissing = nullptr);

    // Java string -> UTF-8 (null gives ""). Unpaired surrogates become U+FFFD.
    static std::string jstringToString(JNIEnv* env, jstring str);
    // UTF-8 -> Java string (a new local reference; null only when the VM is out of memory).
    // Invalid byte sequences become U+FFFD.
    static jstring newString(JNIEnv* env, const std::string& text);

    // Pure conversions behind the two above (testable without a VM).
    static std::u16string utf8ToUtf16(const std::string& text);
    static std::string utf16ToUtf8(const char16_t* units, size_t count);

    // If a Java exception is pending: describe it in the log with what, clear it, return true.
    static bool clearException(JNIEnv* env, const char* what);

    // Calls a static void method and clears (and logs) a Java exception it throws.
    template <class... Args>
    static void callStaticVoid(const JniMethodInfo& info, const char* what, Args... args) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        clearException(info.env, what);
    }
};

}  // namespace engine
