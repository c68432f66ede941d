/*
 * Formats fixed instants with desktop::formatUtcTime and compares the exact text, each instant
 * built by TestClock::at from seconds and milliseconds since 1970.
 */
#include "platform/desktop/UtcTime.h"

#include <gtest/gtest.h>

#include "ScratchDirectory.h"
#include "support/CaseName.h"

namespace {

struct StampCase {
    const char* name;
    long long seconds;
    int milliseconds;
    bool withMilliseconds;
    const char* expected;
};

// The milliseconds are added to the seconds: -1 s and 500 ms make -0.5 s, hence 23:59:59.500 on
// the day before. In the first row 999 ms are cut off, not rounded up to 09:30:01.
const StampCase STAMP_CASES[] = {
    {"seconds", TestClock::START, 999, false, "2025-06-01T09:30:00Z"},
    {"milliseconds", TestClock::START, 7, true, "2025-06-01T09:30:00.007Z"},
    {"the epoch", 0, 0, true, "1970-01-01T00:00:00.000Z"},
    {"before the epoch", -1, 500, true, "1969-12-31T23:59:59.500Z"},
    {"a leap day", 951782400, 0, false, "2000-02-29T00:00:00Z"},
};

class UtcStamp : public ::testing::TestWithParam<StampCase> {};

TEST_P(UtcStamp, IsIso8601InUtc) {
    const StampCase& row = GetParam();
    EXPECT_EQ(
        desktop::formatUtcTime(TestClock::at(row.seconds, row.milliseconds), row.withMilliseconds),
        row.expected);
}

INSTANTIATE_TEST_SUITE_P(Times, UtcStamp, ::testing::ValuesIn(STAMP_CASES), CaseName());

}  // namespace
