#pragma once
// The embedded JVM and the test host class, for the JNI tests. The VM is made
// once per process (a JVM cannot be made twice) with either the full host
// class or the renamed variant on its class path (--host=full|renamed).
#include <string>

#include "engine/jni/JniHelper.h"

namespace javahost {

// Full: the tests' recording class; Renamed: one with methods missing; Template:
// the Java host of host/java (CatalogueHost) on the shipped assets.
enum class Variant { Full, Renamed, Template };

Variant variant();
JNIEnv* env();

// Everything the Java host recorded since the last take, one call per line.
std::string takeCalls();
std::string takeCallsFirstLine();

// Calls a no-argument static driver of the host class ("sendUser", ...).
void drive(const char* method);
// Calls a no-argument static method of another class ("com/.../DesktopHost", "runQueued").
void callStatic(const char* className, const char* method);
// Calls a no-argument static method returning a String ("takeAnnouncements", ...).
std::string callStaticString(const char* className, const char* method);
// The player folder the template host was started with.
std::string templateDataDir();
void driveIcon(bool multiplayer);
void setAnswerIconInside(bool inside);

// True if a Java exception is pending (it is described and cleared).
bool exceptionPending();

}  // namespace javahost

#define SKIP_UNLESS_HOST(v) \
    if (javahost::variant() != javahost::Variant::v) GTEST_SKIP() << "runs with --host=" #v
