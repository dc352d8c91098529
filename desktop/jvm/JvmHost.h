#pragma once
// The game against the Java host over the real JNI bridge (quiz-desktop --host
// jvm): the JDK's VM started in this process with the Java host of host/java
// on its class path, the core's natives bound to MyCallbacks, and the host's
// queue of later answers run once a frame on the frame-loop thread. While it
// runs, no in-process host is installed, so every request of the core goes
// through JNI to MyCallbacks exactly as on a phone.
#include <memory>
#include <string>

#include "engine/jni/JniHelper.h"

namespace desktop {

class JvmHost {
public:
    struct Options {
        std::string assetRoot;  // quiz.assets: the catalogue and sounds
        std::string dataDir;    // quiz.data: where the Java host keeps the player
        std::string classPath;  // "" = the build's compiled host/java
    };

    // Null after logging why (no JDK, no host classes, a class without the natives).
    // Only one per process: a JVM cannot be started twice.
    static std::unique_ptr<JvmHost> start(const Options& options);
    ~JvmHost();
    JvmHost(const JvmHost&) = delete;
    JvmHost& operator=(const JvmHost&) = delete;

private:
    JvmHost() = default;
    // Calls a no-argument static method of DesktopHost; false when it threw (logged).
    bool call(const char* method);

    jclass desktopHost_ = nullptr;  // global reference
};

}  // namespace desktop
