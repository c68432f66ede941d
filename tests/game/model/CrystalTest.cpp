/*
 * Checks how gems get their ids, types and names, and where random picks come from. Start types
 * and plain integer picks are drawn from the engine's generator once it is seeded, which makes
 * them repeatable; without a seed that generator's state stays untouched. The fixture resets this
 * shared generator around each of its tests, so a seed set in one cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "model/Crystal.h"
#include "model/CrystalName.h"
#include "model/ModelRandom.h"

namespace {

class CrystalTest : public ::testing::Test {
protected:
    // Every test starts and ends with the engine's generator unseeded: the model then draws
    // from a fresh generator per pick.
    void SetUp() override { engine::Random::reset(); }
    void TearDown() override {
        engine::Random::reset();
        engine::AutoreleasePool::getInstance().drain();
    }
};

TEST_F(CrystalTest, IdsComeFromOneCounterAndTypesAreKept) {
    Crystal* first = Crystal::create(5);
    Crystal* second = Crystal::create(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_GE(first->getId(), 0);
    // Holds because no other gem is created between the two calls.
    EXPECT_EQ(second->getId(), first->getId() + 1);
    EXPECT_EQ(first->getType(), 5);
    EXPECT_EQ(second->getType(), 0);

    second->setType(11);
    EXPECT_EQ(second->getType(), 11);
}

// Passing -1 to create is a request for a random type, not a type to store; the result must be 0
// or 1.
TEST_F(CrystalTest, MinusOneAsksForARandomStartType) {
    for (int i = 0; i < 200; ++i) {
        const int type = Crystal::create(-1)->getType();
        EXPECT_TRUE(type == 0 || type == 1) << type;
    }
}

// A chance of 10 in 101 over 101000 draws gives 10000 ones. The tolerance of 500 is about five
// standard deviations, and the fixed seed makes the outcome repeatable.
TEST_F(CrystalTest, RandomStartTypeIsOneAboutTenTimesInAHundredAndOne) {
    engine::Random::seed(20240611u);
    constexpr int draws = 101000;
    int ones = 0;
    for (int i = 0; i < draws; ++i) {
        const int type = Crystal::getRandomStartType();
        ASSERT_TRUE(type == 0 || type == 1) << type;
        ones += type;
    }
    // Expected 10000; one standard deviation is about 95.
    EXPECT_NEAR(ones, 10000, 500);
}

TEST_F(CrystalTest, SeededPicksReplayExactly) {
    auto drawSequence = [] {
        std::vector<int> values;
        for (int i = 0; i < 32; ++i) {
            values.push_back(ModelRandom::uniformInt(0, 1000));
        }
        return values;
    };
    engine::Random::seed(7u);
    const std::vector<int> first = drawSequence();
    engine::Random::seed(7u);
    EXPECT_EQ(drawSequence(), first);
}

// Both bounds are inclusive: 2 to 5 has four values, and 400 draws make missing an end practically
// impossible.
TEST_F(CrystalTest, UnseededPicksStayInRangeAndReachBothEnds) {
    ASSERT_FALSE(engine::Random::isSeeded());
    bool sawMin = false;
    bool sawMax = false;
    for (int i = 0; i < 400; ++i) {
        const int value = ModelRandom::uniformInt(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LE(value, 5);
        sawMin = sawMin || value == 2;
        sawMax = sawMax || value == 5;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(ModelRandom::uniformInt(3, 3), 3);
    // With the minimum above the maximum, the first argument comes back.
    EXPECT_EQ(ModelRandom::uniformInt(4, 1), 4);
}

TEST_F(CrystalTest, OnlySeededPicksDrawFromTheEngineGenerator) {
    // A copy of the generator's full state; comparing it later reveals even a single draw.
    const std::mt19937 before = engine::Random::generator();
    for (int i = 0; i < 10; ++i) {
        Crystal::getRandomStartType();
    }
    EXPECT_TRUE(engine::Random::generator() == before);

    engine::Random::seed(99u);
    const std::mt19937 seeded = engine::Random::generator();
    Crystal::getRandomStartType();
    EXPECT_FALSE(engine::Random::generator() == seeded);
}

TEST(CrystalNameTest, EveryTypeHasItsNameAndOthersNone) {
    const char* expected[] = {"GELESS", "RENECT", "ALLOWI", "OKETEW", "KOTOMP", "NOULLA",
                              "MURLAY", "TORATI", "OUINGO", "VERECA", "TAMPAR", "MIRAVEL"};
    for (int type = 0; type < 12; ++type) {
        EXPECT_EQ(CrystalName::getName(type), expected[type]) << type;
    }
    // Compares addresses: the name is returned by reference to the constant itself. Types count
    // from 0, so type 11 is CRYSTAL_12.
    EXPECT_EQ(&CrystalName::getName(11), &CrystalName::CRYSTAL_12);
    EXPECT_EQ(CrystalName::getName(-1), "");
    EXPECT_EQ(CrystalName::getName(12), "");
}

}  // namespace
