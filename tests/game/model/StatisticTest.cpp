/*
 * Checks two stores of game values: integer counters by key and achievement flags by number.
 * Counters grow through incGameData, which ignores deltas below one and stops at INT_MAX, or are
 * written with setGameData, which keeps a key even when its value is zero. In both stores an
 * absent key reads as zero or false, and asking for it does not add it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "model/GameService.h"
#include "model/Statistic.h"

namespace {

class StatisticTest : public ::testing::Test {
protected:
    void SetUp() override { statistic = Statistic::create(); }
    void TearDown() override {
        statistic = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    engine::RefPtr<Statistic> statistic;
};

TEST_F(StatisticTest, DeltasBelowOneCreateNoKey) {
    for (int delta : {0, -1, INT_MIN}) {
        statistic->incGameData(502, delta);
        EXPECT_TRUE(statistic->getGameDataMap().empty()) << delta;
        // This read follows the emptiness check, and the next pass checks again on the same
        // object, so a read that inserted its key would be noticed.
        EXPECT_EQ(statistic->getGameData(502), 0);
    }
}

TEST_F(StatisticTest, CountersAddUpAndSaturate) {
    statistic->incGameData(1, 1);
    statistic->incGameData(1, 3);
    statistic->incGameData(1, 0);
    EXPECT_EQ(statistic->getGameData(1), 4);

    // INT_MAX - 1 plus 5 would overflow a signed int, so the sum has to be limited rather than
    // simply added.
    statistic->setGameData(1011, INT_MAX - 1);
    statistic->incGameData(1011, 5);
    EXPECT_EQ(statistic->getGameData(1011), INT_MAX);
}

TEST_F(StatisticTest, LoadedKeysArePresentEvenAtZeroAndWalkAscending) {
    statistic->setGameData(1003, 7);
    statistic->setGameData(2, 0);
    statistic->setGameData(1, 12);
    std::vector<int> keys;
    // The keys went in as 1003, 2, 1 and come out as 1, 2, 1003, so the walk follows the key and
    // not the order of loading.
    for (const auto& [key, value] : statistic->getGameDataMap()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 1003}));
    EXPECT_EQ(statistic->getGameData(2), 0);
    EXPECT_EQ(statistic->getGameData(1003), 7);
}

TEST(GameServiceTest, OnlyPresentAndSetFlagsCount) {
    engine::RefPtr<GameService> service = GameService::create();
    EXPECT_TRUE(service->getAchievements().empty());
    EXPECT_FALSE(service->isAchieved(1));
    // A flag set to false is still stored: keys 1 and 12 make the size 2 below, and the question
    // about 11 adds nothing.
    service->setAchieved(1, false);
    EXPECT_FALSE(service->isAchieved(1));
    service->setAchieved(12, true);
    EXPECT_TRUE(service->isAchieved(12));
    EXPECT_FALSE(service->isAchieved(11));
    EXPECT_EQ(service->getAchievements().size(), 2u);
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
