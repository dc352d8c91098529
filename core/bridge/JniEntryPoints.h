#pragma once
// The core's native methods of the host class, for a program that starts the
// Java VM itself and so has no library for the VM to find them in: it binds
// the 12 entry points of JniEntryPoints.cpp to the class explicitly.
#include "engine/jni/JniHelper.h"

namespace bridge {

// Binds the 12 native methods of `hostClass` (bridge::kHostClass, HostMethods.h) to the
// core's entry points. False (logged, exception cleared) when the class lacks one.
bool registerNativeMethods(JNIEnv* env, jclass hostClass);

}  // namespace bridge
