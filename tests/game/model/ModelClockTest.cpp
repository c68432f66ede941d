/*
 * Checks that the model's day count follows the system clock until a test pins it to a chosen
 * moment. The pinned moment is reached through static calls and so is shared by all tests in the
 * process, which is why the fixture drops it after each one. Some tests pin a day and read it
 * back, also across an engine reset and harness boots, while the table tests feed in microsecond
 * counts at the edges of the calendar.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "engine/base/EngineContext.h"
#include "model/ModelClock.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"

namespace {

class ModelClockTest : public ::testing::Test {
protected:
    void TearDown() override { ModelClock::useSystemClock(); }

    static std::int64_t systemDay() {
        using namespace std::chrono;
        // floor cuts the time down to whole UTC days since 1970-01-01, the same unit that getDay()
        // reports.
        return floor<days>(system_clock::now()).time_since_epoch().count();
    }
};

TEST_F(ModelClockTest, ReadsTheSystemClockUntilSet) {
    EXPECT_FALSE(ModelClock::isSet());
    // Read twice around the clock's own reading: a midnight in between shows as two days.
    const std::int64_t before = systemDay();
    const int day = ModelClock::getDay();
    const std::int64_t after = systemDay();
    EXPECT_GE(day, before);
    EXPECT_LE(day, after);
}

TEST_F(ModelClockTest, ASetDayStandsStillAtItsFirstMoment) {
    ModelClock::setDay(19723);
    EXPECT_TRUE(ModelClock::isSet());
    EXPECT_EQ(ModelClock::getDay(), 19723);
    // Exact equality means midnight UTC with no time of day added. Reading the day again
    // afterwards shows that the readings don't move the clock on.
    EXPECT_EQ(ModelClock::getMicroseconds(), 19723 * ModelClock::MICROSECONDS_PER_DAY);
    EXPECT_EQ(ModelClock::getDay(), 19723);
    ModelClock::useSystemClock();
    EXPECT_FALSE(ModelClock::isSet());
}

TEST_F(ModelClockTest, AnEngineResetPutsTheSystemClockBack) {
    ModelClock::setDay(3);
    engine::EngineContext::getInstance().reset();
    EXPECT_FALSE(ModelClock::isSet());
}

// The harness sets its day on every boot, after its own engine reset.
TEST_F(ModelClockTest, TheHarnessPlaysOnItsDay) {
    {
        // The inner scope matters: this harness has to be destroyed before the check that the
        // system clock is back.
        GameHarness game;
        ASSERT_TRUE(game.boot());
        EXPECT_EQ(ModelClock::getDay(), HarnessOptions::DEFAULT_DAY);
    }
    EXPECT_FALSE(ModelClock::isSet());  // shut down: back to the system clock
    HarnessOptions options;
    options.day = 40000;
    GameHarness game(options);
    ASSERT_TRUE(game.boot());
    EXPECT_EQ(ModelClock::getDay(), 40000);
}

struct TimeRow {
    const char* name;
    std::int64_t microseconds;
    int day;
};

class ModelClockDayTest : public ModelClockTest, public ::testing::WithParamInterface<TimeRow> {};

TEST_P(ModelClockDayTest, WholeUtcDaysWithinTheCalendar) {
    ModelClock::setMicroseconds(GetParam().microseconds);
    EXPECT_EQ(ModelClock::getDay(), GetParam().day);
}

constexpr std::int64_t DAY = ModelClock::MICROSECONDS_PER_DAY;

// A part of a day is dropped, so DAY - 1 still reads as 0 and 19723 days and a half read as 19723.
// Values outside the calendar are clamped at both ends: -5 * DAY gives 0, not -5.
INSTANTIATE_TEST_SUITE_P(
    Times, ModelClockDayTest,
    ::testing::Values(TimeRow{"epoch", 0, 0}, TimeRow{"last microsecond of day 0", DAY - 1, 0},
                      TimeRow{"first microsecond of day 1", DAY, 1},
                      TimeRow{"noon 2024-01-01", 19723 * DAY + DAY / 2, 19723},
                      TimeRow{"before 1970 reads as day 0", -5 * DAY, 0},
                      TimeRow{"last calendar day", ModelClock::LAST_DAY* DAY, ModelClock::LAST_DAY},
                      TimeRow{"beyond the calendar reads as its last day", INT64_MAX,
                              ModelClock::LAST_DAY}),
    CaseName());

// A day too far for a count of microseconds stops at the farthest one there is, not wrapped
// to some day of the past.
TEST_F(ModelClockTest, ADayBeyondTheMicrosecondsRangeStaysFarAway) {
    // 2147483647 days of 86.4e9 microseconds come to about 1.9e20, while a 64-bit count ends near
    // 9.2e18. A wrapped product could turn negative or land on an ordinary day, which the two
    // checks below would show.
    ModelClock::setDay(INT32_MAX);
    EXPECT_GT(ModelClock::getMicroseconds(), 0);
    EXPECT_EQ(ModelClock::getDay(), ModelClock::LAST_DAY);
    // The far past keeps its negative sign in microseconds although the day reads as 0, so the
    // clamp to the calendar shows in getDay() and not in getMicroseconds().
    ModelClock::setDay(INT32_MIN);
    EXPECT_LT(ModelClock::getMicroseconds(), 0);
    EXPECT_EQ(ModelClock::getDay(), 0);
}

}  // namespace
