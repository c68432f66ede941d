#pragma once

#include <cstdint>

/// The one place the game reads the calendar: the daily bonus compares the UTC day it gives
/// with the day saved with the power.
///
/// It reads the system clock unless a time was set: tests, the harness and `--day` set one, so
/// a run and its dumps never depend on the date they happen on. An engine reset (the harness's
/// boot and shut-down) returns it to the system clock.
class ModelClock {
public:
    static constexpr std::int64_t MICROSECONDS_PER_DAY = 86'400'000'000;
    /// The last day a calendar shows and a save holds (9999-12-31).
    static constexpr int LAST_DAY = 2932896;

    ModelClock() = delete;

    /// Microseconds since 1970-01-01 00:00 UTC: the set time, else the system clock's.
    static std::int64_t getMicroseconds();
    /// Whole days since 1970-01-01 UTC of that time, within 0 … `LAST_DAY`: a clock set before
    /// 1970 reads as day 0 and one beyond the calendar as its last day, so the day the daily
    /// bonus stores is always one a save can hold and load back.
    static int getDay();

    /// Stops the clock at this time until `useSystemClock` or an engine reset.
    static void setMicroseconds(std::int64_t microseconds);
    /// Stops the clock at the first moment of a day.
    static void setDay(int day);
    /// True while a set time stands in for the system clock.
    static bool isSet();
    /// Back to the system clock.
    static void useSystemClock();
};
