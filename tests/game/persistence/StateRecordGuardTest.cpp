#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "persistence/StateRecordGuard.h"
#include "support/CaseName.h"

namespace {

struct IntCase {
    const char* name;
    int (*guard)(int);
    int in;
    int out;
};

// Every value a real save can write comes back unchanged; everything else lands on the
// nearest end of its range.
const IntCase kIntCases[] = {
    {"TutorialNew", StateRecordGuard::guardTutorialState, 0, 0},
    {"TutorialLeft", StateRecordGuard::guardTutorialState, 1, 1},
    {"TutorialRight", StateRecordGuard::guardTutorialState, 2, 2},
    {"TutorialVertical", StateRecordGuard::guardTutorialState, 3, 3},
    {"TutorialFinished", StateRecordGuard::guardTutorialState, 1000, 1000},
    {"TutorialUnknownMiddle", StateRecordGuard::guardTutorialState, 4, 1000},
    {"TutorialNegative", StateRecordGuard::guardTutorialState, -1, 1000},
    {"TutorialHuge", StateRecordGuard::guardTutorialState, INT_MAX, 1000},
    {"FameMaxFirstLevel", StateRecordGuard::guardFameMaxValue, 2, 2},
    {"FameMaxMiravel", StateRecordGuard::guardFameMaxValue, 11, 11},
    {"FameMaxMissing", StateRecordGuard::guardFameMaxValue, 0, 2},
    {"FameMaxNegative", StateRecordGuard::guardFameMaxValue, INT_MIN, 2},
    {"FameMaxBeyondMiravel", StateRecordGuard::guardFameMaxValue, 12, 11},
    {"PowerZero", StateRecordGuard::guardPowerAmount, 0, 0},
    {"PowerPlayed", StateRecordGuard::guardPowerAmount, 12345, 12345},
    {"PowerAtCap", StateRecordGuard::guardPowerAmount, StateRecordGuard::MAX_POWER,
     StateRecordGuard::MAX_POWER},
    {"PowerNegative", StateRecordGuard::guardPowerAmount, -5, 0},
    {"PowerAbsurd", StateRecordGuard::guardPowerAmount, INT_MAX, StateRecordGuard::MAX_POWER},
    {"DailyBonusNever", StateRecordGuard::guardDailyBonus, 0, 0},
    {"DailyBonusDay", StateRecordGuard::guardDailyBonus, 20445, 20445},
    {"DailyBonusAheadOfTheClock", StateRecordGuard::guardDailyBonus, 30000, 30000},
    {"DailyBonusLastCalendarDay", StateRecordGuard::guardDailyBonus, StateRecordGuard::LAST_DAY,
     StateRecordGuard::LAST_DAY},
    {"DailyBonusBeyondAnyCalendar", StateRecordGuard::guardDailyBonus, INT_MAX,
     StateRecordGuard::LAST_DAY},
    {"DailyBonusNegative", StateRecordGuard::guardDailyBonus, -3, 0},
    {"CurrentLevelFirst", StateRecordGuard::guardCurrentLevel, 2, 2},
    {"CurrentLevelLast", StateRecordGuard::guardCurrentLevel, 11, 11},
    {"CurrentLevelMissing", StateRecordGuard::guardCurrentLevel, 0, 2},
    {"CurrentLevelNegative", StateRecordGuard::guardCurrentLevel, -7, 2},
    {"CurrentLevelBeyond", StateRecordGuard::guardCurrentLevel, 12, 11},
    {"StatisticZero", StateRecordGuard::guardStatisticValue, 0, 0},
    {"StatisticCount", StateRecordGuard::guardStatisticValue, 77, 77},
    {"StatisticSaturated", StateRecordGuard::guardStatisticValue, INT_MAX, INT_MAX},
    {"StatisticNegative", StateRecordGuard::guardStatisticValue, -1, 0},
};

class StateRecordGuardIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(StateRecordGuardIntTest, KeepsSavedValuesAndClampsTheRest) {
    const IntCase& c = GetParam();
    EXPECT_EQ(c.guard(c.in), c.out);
}

INSTANTIATE_TEST_SUITE_P(Values, StateRecordGuardIntTest, ::testing::ValuesIn(kIntCases),
                         CaseName());

TEST(StateRecordGuardTest, FameCurrentValueLiesBetweenClearedAndTheStripsEnd) {
    EXPECT_EQ(StateRecordGuard::guardFameCurrentValue(-1, 5), -1);
    EXPECT_EQ(StateRecordGuard::guardFameCurrentValue(0, 5), 0);
    EXPECT_EQ(StateRecordGuard::guardFameCurrentValue(5, 5), 5);
    EXPECT_EQ(StateRecordGuard::guardFameCurrentValue(6, 5), 5);
    EXPECT_EQ(StateRecordGuard::guardFameCurrentValue(INT_MIN, 11), -1);
}

TEST(StateRecordGuardTest, RecordsOutsideTheGameAreRefused) {
    for (int x = -1; x <= 4; ++x) {
        for (int y = -1; y <= 4; ++y) {
            const bool inside = x >= 0 && x <= 3 && y >= 0 && y <= 3;
            EXPECT_EQ(StateRecordGuard::isBoardCell(x, y), inside) << x << ", " << y;
        }
    }
    EXPECT_FALSE(StateRecordGuard::isBoardCell(INT_MIN, 0));
    EXPECT_FALSE(StateRecordGuard::isBoardCell(0, INT_MAX));

    for (int type = -2; type <= 13; ++type) {
        EXPECT_EQ(StateRecordGuard::isCrystalType(type), type >= 0 && type <= 11) << type;
        EXPECT_EQ(StateRecordGuard::isLevelType(type), type >= 2 && type <= 11) << type;
        EXPECT_EQ(StateRecordGuard::isAchievementNumber(type), type >= 1 && type <= 12) << type;
    }
}

TEST(StateRecordGuardTest, OnlyCountedStatisticKeysAreKept) {
    for (int key : {1, 2, 502, 505, 508, 1000, 1006, 1011}) {
        EXPECT_TRUE(StateRecordGuard::isStatisticKey(key)) << key;
    }
    for (int key : {0, -1, 3, 500, 501, 509, 999, 1012, INT_MAX}) {
        EXPECT_FALSE(StateRecordGuard::isStatisticKey(key)) << key;
    }
}

TEST(StateRecordGuardTest, BonusProgressIsAWholeNumberUpToTheLimit) {
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(0.0f, 300), 0);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(120.0f, 300), 120);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(300.0f, 300), 300);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(999.0f, 1000), 999);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(12.75f, 300), 12);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(301.0f, 300), 300);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(-20.0f, 300), 0);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(-0.0f, 300), 0);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(std::nanf(""), 300), 0);
    EXPECT_EQ(
        StateRecordGuard::guardBonusGroupProgress(std::numeric_limits<float>::infinity(), 1000),
        1000);
    EXPECT_EQ(
        StateRecordGuard::guardBonusGroupProgress(-std::numeric_limits<float>::infinity(), 1000),
        0);
    EXPECT_EQ(StateRecordGuard::guardBonusGroupProgress(3.0e38f, 1000), 1000);
}

}  // namespace
