#pragma once
// The phone layer's native methods, bound with RegisterNatives to the Java
// class kPhoneClass (host/java/.../phone/PhoneNatives.java) when the library
// is loaded, beside the core's own natives of the host class. Each forwards
// to PhoneLayer on the calling thread, which must be the GL thread. The
// names and signatures are listed in docs/phone-host.md.
#include <jni.h>

namespace engine {

constexpr const char* kPhoneClass = "com/brintoll/toklalibrary/phone/PhoneNatives";

// Binds the natives to kPhoneClass; false (logged, exception cleared) when the
// class is not on the class path or lacks one of them.
bool registerPhoneNatives(JNIEnv* env);

}  // namespace engine
