// The phone host reached through JNI: each host method is a static method of
// bridge::kHostClass (HostMethods.h). A method the class lacks (or whose signature differs)
// is a silent no-op, as is every call while no Java VM is registered. A missing
// method is looked for once per VM: an older host, without a method called many
// times a screen (announce), gets one log line and one Java exception cleared,
// not one for every call.
#include "core/bridge/JniHost.h"

#if QUIZ_HAS_JNI

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/jni/JniHelper.h"

namespace bridge {

namespace {

// One argument of a host method as JNI passes it. A string is a local
// reference deleted straight after the call: the frame-loop thread never
// returns to Java, so local references would pile up otherwise.
// Numbers and flags go as they are (a flag exactly JNI_TRUE or JNI_FALSE).
inline jint toJava(int v) { return static_cast<jint>(v); }
inline jboolean toJava(bool b) { return b ? JNI_TRUE : JNI_FALSE; }
inline jdouble toJava(double d) { return static_cast<jdouble>(d); }

template <class T>
constexpr std::string_view javaCode() {
    if constexpr (std::is_same_v<T, int>) return "I";
    else if constexpr (std::is_same_v<T, bool>) return "Z";
    else return "D";
}

template <class T>
struct JavaArg {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, double>,
                  "a host method takes ints, bools, doubles and strings");
    decltype(toJava(T{})) value;
    JavaArg(JNIEnv*, T v) : value(toJava(v)) {}
    static constexpr std::string_view code = javaCode<T>();
};

template <>
struct JavaArg<std::string> {
    JNIEnv* env;
    jstring value;
    JavaArg(JNIEnv* e, const std::string& text) : env(e), value(engine::JniHelper::newString(e, text)) {}
    ~JavaArg() {
        if (value) env->DeleteLocalRef(value);
    }
    JavaArg(const JavaArg&) = delete;
    JavaArg& operator=(const JavaArg&) = delete;
    static constexpr std::string_view code = "Ljava/lang/String;";
};

// The JNI signature a host method with these parameters has: "(IZ)V" for (int, bool).
template <class... Args>
struct SignatureOf {
    static constexpr size_t length = 3 + (JavaArg<std::remove_cvref_t<Args>>::code.size() + ... + 0);
    static constexpr std::array<char, length> text = [] {
        std::array<char, length> out{};
        size_t i = 0;
        out[i++] = '(';
        for (std::string_view code : {std::string_view(), JavaArg<std::remove_cvref_t<Args>>::code...})
            for (char c : code) out[i++] = c;
        out[i++] = ')';
        out[i++] = 'V';
        return out;
    }();
};

template <class... Args>
constexpr std::string_view signatureOf(void (HostInterface::*)(Args...)) {
    return {SignatureOf<Args...>::text.data(), SignatureOf<Args...>::length};
}

// Each signature of the contract matches the parameters the core passes.
#define QUIZ_JNI_CHECK_SIGNATURE(kind, name, signature, params, args)                  \
    static_assert(signatureOf(&HostInterface::name) == std::string_view(signature), \
                  "the JNI signature of " #name " does not match its parameters");
QUIZ_HOST_METHODS(QUIZ_JNI_CHECK_SIGNATURE)
#undef QUIZ_JNI_CHECK_SIGNATURE

// A static void method of the host class: looked up, called with its
// arguments converted, its class reference released. A method that cannot be
// found is a no-op (the helper logs the lookup); `missingIn` remembers the VM
// whose host class lacked it, so it is not looked for again there.
struct JavaCall {
    const char* method;
    const char* signature;
    std::atomic<JavaVM*>& missingIn;

    template <class... Args>
    void operator()(const Args&... args) const {
        JavaVM* vm = engine::JniHelper::getJavaVM();
        if (vm && missingIn.load(std::memory_order_relaxed) == vm) return;
        engine::JniMethodInfo info;
        bool methodMissing = false;
        if (!engine::JniHelper::getStaticMethodInfo(info, kHostClass, method, signature, &methodMissing)) {
            if (methodMissing) missingIn.store(vm, std::memory_order_relaxed);
            return;
        }
        // The converted arguments live until the call has returned.
        call(info, JavaArg<Args>(info.env, args)...);
        info.env->DeleteLocalRef(info.classID);
    }

    template <class... Converted>
    void call(const engine::JniMethodInfo& info, const Converted&... converted) const {
        engine::JniHelper::callStaticVoid(info, method, converted.value...);
    }
};

class JniHost final : public HostInterface {
public:
#define QUIZ_JNI_HOST_METHOD(kind, name, signature, params, args) \
    void name params override {                                   \
        static std::atomic<JavaVM*> missingIn{nullptr};            \
        JavaCall{#name, signature, missingIn} args;                \
    }
    QUIZ_HOST_METHODS(QUIZ_JNI_HOST_METHOD)
#undef QUIZ_JNI_HOST_METHOD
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
