/*
 * Checks that the shared random generator repeats its sequence for a given seed and keeps to its
 * bounds. The generator is global state, so each test seeds it first and resets it at the end.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<int> draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(Random::uniformInt(0, 1000));
    }
    return out;
}

TEST(RandomTest, SeedingMakesEveryDrawReproducible) {
    Random::seed(1234);
    EXPECT_TRUE(Random::isSeeded());
    // The first 50 draws and the raw value after them form the sequence that the same seed has to
    // repeat.
    const auto first = draws(50);
    // The shared generator is what the model draws from: its output is reproduced as well.
    const auto raw = Random::generator()();
    Random::seed(1234);
    EXPECT_EQ(draws(50), first);
    EXPECT_EQ(Random::generator()(), raw);
    Random::seed(4321);
    EXPECT_NE(draws(50), first);
    Random::reset();
    EXPECT_FALSE(Random::isSeeded());
}

TEST(RandomTest, UniformIntStaysInBothInclusiveEnds) {
    Random::seed(7);
    bool sawMin = false;
    bool sawMax = false;
    // With three possible values, 2000 draws practically cannot miss one, and the fixed seed gives
    // the same result on each run.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::uniformInt(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawMin = sawMin || v == 1;
        sawMax = sawMax || v == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::uniformInt(5, 5), 5);
    // Ends given the wrong way round are accepted and mean the range 2 to 9.
    const int swapped = Random::uniformInt(9, 2);
    EXPECT_GE(swapped, 2);
    EXPECT_LE(swapped, 9);
    Random::reset();
}

}  // namespace
}  // namespace engine
