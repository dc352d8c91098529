#pragma once
// Groups of native methods that the shared library binds with RegisterNatives
// when a VM loads it (JNI_OnLoad), beside the core's exported entry points.
// A part of the library that has natives adds a binder once, at start-up
// (a static initialiser in its own file); a program that starts the VM
// itself calls bindAll() when its classes can be found.
#include <jni.h>

namespace engine {

class JniNatives {
public:
    // Binds one group; false when its class is missing (logged, exception cleared).
    using Binder = bool (*)(JNIEnv* env);
    // Returns true, so `static const bool added = JniNatives::add(...)` registers at load time.
    static bool add(const char* group, Binder binder);
    // Runs every binder; false when any failed.
    static bool bindAll(JNIEnv* env);
};

}  // namespace engine
