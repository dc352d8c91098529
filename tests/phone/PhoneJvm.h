#pragma once
// The Java VM of a phone-layer test: the JDK's VM started in the test
// process with -Xcheck:jni, the compiled host/java on its class path and
// libquizcore.so found on java.library.path, so loading the Java classes
// loads the library the test is linked with (one core in the process) and its
// JNI_OnLoad binds the phone layer's natives. The test then plays the phone's
// part through com.brintoll.toklalibrary.desktop.PhoneOnDesktop, on this
// thread, which is the GL thread.
#include <jni.h>

#include <string>
#include <vector>

namespace phonetest {

class PhoneJvm {
public:
    // Starts the VM (once per process) with extra -D options; false with `why`.
    static bool start(const std::vector<std::string>& properties, std::string& why);
    static JNIEnv* env();

    // PhoneOnDesktop.<method>(...); a Java exception fails the test (described, cleared).
    static void call(const char* method, const char* signature, ...);
    static bool callBoolean(const char* method);
    static long long callLong(const char* method, const char* signature, ...);
    static std::vector<uint8_t> frame();
    static std::string callString(const char* method);
};

}  // namespace phonetest
