#pragma once
// A Java VM started inside this process, for a program that embeds the
// phone host's Java side (quiz-desktop --host jvm). The JDK's libjvm is
// opened at run time, so nothing links against it: $JAVA_HOME/lib/server/libjvm.so
// when JAVA_HOME is set, else the library the build found. The VM is
// registered with JniHelper and lives until the process ends (a VM cannot be
// started twice in one process).
#include <jni.h>

#include <string>
#include <vector>

namespace engine {

class EmbeddedJvm {
public:
    // Starts the VM with these options ("-Djava.class.path=...", ...) on the
    // calling thread, which stays attached. False (with `error`) when libjvm
    // cannot be opened or the VM does not start; true at once when one runs.
    static bool start(const std::vector<std::string>& options, std::string& error);
    static bool running();
    // The libjvm that start() opens.
    static std::string libraryPath();

    // JNI_CreateJavaVM, as a libjvm exports it.
    using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
    // Starts a VM through `createVm` with these options on the calling
    // thread, which stays attached; its environment in `env`. Null (with
    // `error`) when it does not start. It registers nothing: start() does;
    // a test program linked against libjvm passes JNI_CreateJavaVM itself.
    static JavaVM* create(CreateJavaVM createVm, const std::vector<std::string>& options, JNIEnv*& env,
                          std::string& error);
};

}  // namespace engine
