#pragma once
// The wall clock behind local time stamps (the hearts counter's timers).
// Reads the system clock unless a test has frozen it with setFake().
#include <cstdint>

namespace engine {

class Clock {
public:
    // Whole seconds since the Unix epoch.
    static int64_t now();

    // Freezes the clock at t; it moves only through advance() until useSystem().
    static void setFake(int64_t t);
    // Moves a fake clock on. On the system clock it first freezes at the current time.
    static void advance(int64_t seconds);
    static void useSystem();
    static bool isFake();
};

}  // namespace engine
