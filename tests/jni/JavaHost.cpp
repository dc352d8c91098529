#include "tests/jni/JavaHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/jni/EmbeddedJvm.h"

namespace javahost {

namespace {

constexpr const char* kHostClass = "com/brintoll/toklalibrary/util/MyCallbacks";

Variant g_variant = Variant::Full;
JavaVM* g_vm = nullptr;
// A JNIEnv belongs to one thread: this one is valid only on the thread that created the VM.
JNIEnv* g_env = nullptr;

// The result is a local reference that the caller must delete. A failed lookup leaves a Java
// exception pending, and few JNI calls are allowed in that state, so it is printed and cleared
// before the test failure is recorded.
jclass hostClass() {
    jclass cls = g_env->FindClass(kHostClass);
    if (!cls) {
        g_env->ExceptionDescribe();
        g_env->ExceptionClear();
        ADD_FAILURE() << "host class not found";
    }
    return cls;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* classes = g_variant == Variant::Full      ? JNI_TEST_CLASSES_FULL
                              : g_variant == Variant::Renamed ? JNI_TEST_CLASSES_RENAMED
                                                              : JNI_TEST_CLASSES_TEMPLATE;
        std::vector<std::string> strings = {std::string("-Djava.class.path=") + classes,
                                            std::string("-Djava.library.path=") + JNI_TEST_LIBRARY_DIR, "-Xcheck:jni"};
        if (g_variant == Variant::Template) {
            std::filesystem::remove_all(templateDataDir());
            std::filesystem::create_directories(templateDataDir());
            strings.push_back(std::string("-Dquiz.assets=") + QUIZ_ASSET_DIR);
            strings.push_back("-Dquiz.data=" + templateDataDir());
            strings.push_back("-Dquiz.videoReadyAfterMs=10");
            strings.push_back("-Dquiz.videoLengthMs=10");
        }
        std::string why;
        g_vm = engine::EmbeddedJvm::create(&JNI_CreateJavaVM, strings, g_env, why);
        ASSERT_NE(g_vm, nullptr) << why;
        // Loading the host class runs System.loadLibrary("quizcore"), whose
        // JNI_OnLoad registers the VM with the engine's helper.
        jclass cls = hostClass();
        ASSERT_NE(cls, nullptr);
        g_env->DeleteLocalRef(cls);
        ASSERT_EQ(engine::JniHelper::getJavaVM(), g_vm) << "JNI_OnLoad did not register the VM";
    }
    // The VM is not destroyed: it lives until the process ends, as on the phone.
    void TearDown() override {
        if (g_variant == Variant::Template) std::filesystem::remove_all(templateDataDir());
    }
};

}  // namespace

Variant variant() { return g_variant; }
JNIEnv* env() { return g_env; }

// The exception check comes before the conversion because reading a string with an exception
// pending is not allowed. A null string becomes empty text.
std::string takeCalls() {
    jclass cls = hostClass();
    jmethodID m = g_env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    auto s = static_cast<jstring>(g_env->CallStaticObjectMethod(cls, m));
    EXPECT_FALSE(exceptionPending());
    std::string out = engine::JniHelper::jstringToString(g_env, s);
    g_env->DeleteLocalRef(s);
    g_env->DeleteLocalRef(cls);
    return out;
}

// The whole record is taken, so the later lines are gone afterwards. Without a newline find gives
// npos and substr returns everything.
std::string takeCallsFirstLine() {
    std::string all = takeCalls();
    return all.substr(0, all.find('\n'));
}

// A failed ASSERT returns from this function only; the calling test goes on.
void drive(const char* method) {
    jclass cls = hostClass();
    jmethodID m = g_env->GetStaticMethodID(cls, method, "()V");
    ASSERT_NE(m, nullptr) << method;
    g_env->CallStaticVoidMethod(cls, m);
    EXPECT_FALSE(exceptionPending()) << method;
    g_env->DeleteLocalRef(cls);
}

void driveIcon(bool multiplayer) {
    jclass cls = hostClass();
    jmethodID m = g_env->GetStaticMethodID(cls, "sendIcon", "(Z)V");
    g_env->CallStaticVoidMethod(cls, m, multiplayer ? JNI_TRUE : JNI_FALSE);
    EXPECT_FALSE(exceptionPending());
    g_env->DeleteLocalRef(cls);
}

void setAnswerIconInside(bool inside) {
    jclass cls = hostClass();
    jfieldID f = g_env->GetStaticFieldID(cls, "answerIconInside", "Z");
    g_env->SetStaticBooleanField(cls, f, inside ? JNI_TRUE : JNI_FALSE);
    g_env->DeleteLocalRef(cls);
}

void callStatic(const char* className, const char* method) {
    jclass cls = g_env->FindClass(className);
    ASSERT_NE(cls, nullptr) << className;
    jmethodID m = g_env->GetStaticMethodID(cls, method, "()V");
    ASSERT_NE(m, nullptr) << method;
    g_env->CallStaticVoidMethod(cls, m);
    EXPECT_FALSE(exceptionPending()) << method;
    g_env->DeleteLocalRef(cls);
}

std::string callStaticString(const char* className, const char* method) {
    jclass cls = g_env->FindClass(className);
    EXPECT_NE(cls, nullptr) << className;
    if (!cls) return "";
    jmethodID m = g_env->GetStaticMethodID(cls, method, "()Ljava/lang/String;");
    EXPECT_NE(m, nullptr) << method;
    std::string out;
    if (m) {
        auto s = static_cast<jstring>(g_env->CallStaticObjectMethod(cls, m));
        EXPECT_FALSE(exceptionPending()) << method;
        if (s) {
            out = engine::JniHelper::jstringToString(g_env, s);
            g_env->DeleteLocalRef(s);
        }
    }
    g_env->DeleteLocalRef(cls);
    return out;
}

// The process id keeps parallel runs apart, and as it never changes within a run, SetUp, TearDown
// and the tests all get the same path.
std::string templateDataDir() {
    return (std::filesystem::temp_directory_path() / ("jni-template-host-" + std::to_string(::getpid()))).string();
}

bool exceptionPending() { return engine::JniHelper::clearException(g_env, "test"); }

}  // namespace javahost

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own flags. Other unknown arguments are skipped, the
    // last --host wins, and without one the variant stays Full.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--host=renamed") == 0) javahost::g_variant = javahost::Variant::Renamed;
        else if (std::strcmp(argv[i], "--host=full") == 0) javahost::g_variant = javahost::Variant::Full;
        else if (std::strcmp(argv[i], "--host=template") == 0) javahost::g_variant = javahost::Variant::Template;
    }
    ::testing::AddGlobalTestEnvironment(new javahost::JvmEnvironment);
    // The variant must be settled before this call, since SetUp chooses the class path from it.
    return RUN_ALL_TESTS();
}
