/*
 * Each operation is computed exactly in 64 bits and then narrowed by toInt(), which the logging
 * forms reach through logged().
 */
#include "core/util/ClampedMath.h"

#include <limits>

#include "engine/base/Log.h"

namespace {

constexpr int64_t kMin = std::numeric_limits<int>::min();
constexpr int64_t kMax = std::numeric_limits<int>::max();

int logged(const char* what, int a, char op, int b, int64_t exact) {
    const int kept = ClampedMath::toInt(exact);
    // A difference between the kept and the exact value is the sign of clamping, so results within
    // range log nothing.
    if (kept != exact) engine::log("%s: %d %c %d is past the int range; kept at %d", what, a, op, b, kept);
    return kept;
}

}  // namespace

int ClampedMath::toInt(int64_t v) { return static_cast<int>(v < kMin ? kMin : v > kMax ? kMax : v); }

// Widening one operand first makes the whole operation 64-bit; even the largest int product, 2^62,
// fits.
int ClampedMath::add(int a, int b) { return toInt(int64_t{a} + b); }
int ClampedMath::sub(int a, int b) { return toInt(int64_t{a} - b); }
int ClampedMath::mul(int a, int b) { return toInt(int64_t{a} * b); }

int ClampedMath::add(const char* what, int a, int b) { return logged(what, a, '+', b, int64_t{a} + b); }
int ClampedMath::sub(const char* what, int a, int b) { return logged(what, a, '-', b, int64_t{a} - b); }
int ClampedMath::mul(const char* what, int a, int b) { return logged(what, a, '*', b, int64_t{a} * b); }
