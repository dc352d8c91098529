#pragma once
// The one shared random generator: a 32-bit Mersenne Twister. Seeded from the
// system at start; tests call seed(n) to replay a sequence.
#include <concepts>
#include <cstdint>
#include <random>

#include "engine/base/Log.h"

namespace engine {

// The integer types the standard distributions accept (no bool, no char types).
template <class T>
concept RandomInteger = std::integral<T> && !std::same_as<T, bool> && sizeof(T) >= sizeof(short);

class Random {
public:
    static std::mt19937& generator();
    static void seed(uint32_t n) { generator().seed(n); }

    // Uniform in [lo, hi], both ends included. lo > hi is logged and yields lo.
    template <RandomInteger T>
    static T randomInt(T lo, T hi) {
        if (lo > hi) {
            log("Random::randomInt: empty range [%lld, %lld]", static_cast<long long>(lo), static_cast<long long>(hi));
            return lo;
        }
        return std::uniform_int_distribution<T>(lo, hi)(generator());
    }

    // Uniform in [lo, hi). lo > hi is logged and yields lo; lo == hi yields lo.
    template <std::floating_point T>
    static T randomReal(T lo, T hi) {
        if (!(lo < hi)) {
            if (!(lo == hi)) log("Random::randomReal: empty range [%g, %g]", static_cast<double>(lo), static_cast<double>(hi));
            return lo;
        }
        return std::uniform_real_distribution<T>(lo, hi)(generator());
    }
};

}  // namespace engine
