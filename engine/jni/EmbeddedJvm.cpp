/*
 * Opens libjvm with dlopen, looks up its VM creation function and starts a VM on the calling
 * thread. start() takes the path from libraryPath(), hands the function to create(), and registers
 * the VM with JniHelper before it sets g_started, so running() turns true only after a complete
 * start. A failure leaves the flag false and puts the reason in error.
 */
#include "engine/jni/EmbeddedJvm.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/jni/JniHelper.h"

namespace engine {

namespace {

bool g_started = false;

}  // namespace

std::string EmbeddedJvm::libraryPath() {
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        const std::string candidate = std::string(home) + "/lib/server/libjvm.so";
        std::error_code ec;
        // The error_code overload reports a failed check as false instead of throwing, so the
        // search goes on to the fallback below.
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
#ifdef QUIZ_JVM_LIBRARY
    return QUIZ_JVM_LIBRARY;
#else
    return "libjvm.so";
#endif
}

bool EmbeddedJvm::running() { return g_started; }

bool EmbeddedJvm::start(const std::vector<std::string>& options, std::string& error) {
    if (g_started) return true;
    const std::string path = libraryPath();
    // Kept open for the life of the process, as the VM is.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        const char* why = dlerror();
        error = "cannot open the Java VM library '" + path + "': " + (why ? why : "unknown error");
        return false;
    }
    auto createVm = reinterpret_cast<CreateJavaVM>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!createVm) {
        error = "'" + path + "' has no JNI_CreateJavaVM";
        return false;
    }
    JNIEnv* env = nullptr;
    JavaVM* vm = create(createVm, options, env, error);
    if (!vm) return false;
    JniHelper::setJavaVM(vm);
    g_started = true;
    return true;
}

JavaVM* EmbeddedJvm::create(CreateJavaVM createVm, const std::vector<std::string>& options, JNIEnv*& env,
                            std::string& error) {
    // These entries borrow the characters of options, and args borrows this array, so both must
    // stay in place through the createVm call.
    std::vector<JavaVMOption> vmOptions(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        vmOptions[i].optionString = const_cast<char*>(options[i].c_str());
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    std::memset(&args, 0, sizeof args);
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // With JNI_FALSE, an option the VM does not know makes the start fail instead of being
    // skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* started = nullptr;
    const jint rc = createVm(&vm, &started, &args);
    if (rc != JNI_OK) {
        error = "the Java VM did not start (JNI error " + std::to_string(rc) + ")";
        return nullptr;
    }
    env = static_cast<JNIEnv*>(started);
    return vm;
}

}  // namespace engine
