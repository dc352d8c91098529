#pragma once
// Integer arithmetic on numbers that come from the host (credits, scores,
// counts): a result past int's range stops at the nearest end instead of
// overflowing. The forms taking `what` also log that the result was clamped:
// "<what>: 2147483647 + 5 is past the int range; kept at 2147483647".
#include <cstdint>

class ClampedMath {
public:
    static int add(int a, int b);
    static int sub(int a, int b);
    static int mul(int a, int b);
    // The nearest int to `v`.
    static int toInt(int64_t v);

    static int add(const char* what, int a, int b);
    static int sub(const char* what, int a, int b);
    static int mul(const char* what, int a, int b);
};
