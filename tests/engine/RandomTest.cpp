/*
 * Checks the shared random generator: a seed fixes the whole sequence, ranges include both ends,
 * and an empty range logs and returns its lower bound. The generator is global state, so tests
 * that depend on its sequence seed it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Random.h"

using namespace engine;

TEST(Random, SameSeedReplaysTheSameSequence) {
    // Interleaves integers, reals and raw outputs, so the replay holds just when all three draw
    // from the one seeded generator.
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(Random::randomInt(0, 1000));
            out.push_back(Random::randomReal(0.0, 1.0));
            out.push_back(static_cast<double>(Random::generator()()));
        }
        return out;
    };
    Random::seed(1234);
    auto first = draw();
    Random::seed(1234);
    EXPECT_EQ(draw(), first);
    Random::seed(1235);
    EXPECT_NE(draw(), first);
}

TEST(Random, GeneratorIsTheStandardTwister) {
    // The 10000th output of a default-seeded 32-bit Mersenne Twister, fixed by the C++ standard.
    Random::seed(5489u);
    // Skipping 9999 outputs makes the next call the 10000th.
    Random::generator().discard(9999);
    EXPECT_EQ(Random::generator()(), 4123659995u);
}

TEST(Random, IntsCoverTheClosedRangeAndRealsStayInside) {
    Random::seed(7);
    // Staying in range would not reveal an end that is never drawn, so both ends must also turn
    // up; the fixed seed makes this repeatable.
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::randomInt(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        sawLo |= v == -2;
        sawHi |= v == 3;
        float r = Random::randomReal(0.5f, 0.75f);
        ASSERT_GE(r, 0.5f);
        ASSERT_LE(r, 0.75f);
    }
    EXPECT_TRUE(sawLo && sawHi);
    // Equal bounds form a range of one value, not an empty one.
    EXPECT_EQ(Random::randomInt(4, 4), 4);
    EXPECT_EQ(Random::randomReal(2.0, 2.0), 2.0);
}

TEST(Random, EmptyRangesAreLoggedAndGiveLo) {
    LogCapture capture;
    EXPECT_EQ(Random::randomInt(5, 1), 5);
    EXPECT_EQ(Random::randomReal(3.0f, 1.0f), 3.0f);
    EXPECT_TRUE(capture.contains("Random::randomInt: empty range [5, 1]"));
    EXPECT_TRUE(capture.contains("Random::randomReal: empty range [3, 1]"));
}
