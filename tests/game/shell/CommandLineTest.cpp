/*
 * Checks in process, without starting the binary, how CommandLine::parse reads the --day option.
 * The parameterised test puts each row's text at the end of an otherwise valid headless command
 * line, so the outcome depends on the day alone. An empty result from parse means the program may
 * go on with the filled options; a value is the exit status to stop with. A separate test leaves
 * the option out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/CommandLine.h"
#include "support/CaseName.h"

namespace {

struct DayRow {
    const char* name;
    const char* text;
    // Counted in days from 1970-01-01, which is day 0.
    std::optional<int> day;  // empty: a usage error
};

class CommandLineDayTest : public ::testing::TestWithParam<DayRow> {};

// The calendar day the game plays on: a day number or a date, from 1970 to the last day a save
// holds; anything else stops the program with a usage error that names the option.
TEST_P(CommandLineDayTest, ReadsADayNumberOrADate) {
    const DayRow& row = GetParam();
    // The text is an argument of its own, so an empty string or "-1" reaches the parser exactly as
    // written, with no shell in between.
    const std::vector<const char*> argv = {"miravel", "--headless", "--frames",
                                           "1",       "--data-dir", "/tmp/miravel-unused",
                                           "--day",   row.text};
    CommandLine options;
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status =
        CommandLine::parse(static_cast<int>(argv.size()), argv.data(), "0", options, out, err);
    if (row.day) {
        EXPECT_FALSE(status.has_value()) << err.str();
        EXPECT_EQ(options.day, row.day);
    } else {
        EXPECT_EQ(status, CommandLine::EXIT_USAGE);
        EXPECT_NE(err.str().find("--day"), std::string::npos) << err.str();
        // A refused day must not leave a half-read value behind in the options.
        EXPECT_FALSE(options.day.has_value());
    }
}

// 2024-01-01 is 54 years of 365 days plus 13 leap days: 19710 + 13 = 19723. The leap day is 31 +
// 28 days later, 19782. Day 2932896 is the last one accepted, and the number after it is refused.
INSTANTIATE_TEST_SUITE_P(
    Days, CommandLineDayTest,
    ::testing::Values(DayRow{"day number", "19723", 19723}, DayRow{"date", "2024-01-01", 19723},
                      DayRow{"first day", "1970-01-01", 0}, DayRow{"day zero", "0", 0},
                      DayRow{"leap day", "2024-02-29", 19782},
                      DayRow{"last day", "9999-12-31", 2932896},
                      DayRow{"before 1970", "1969-12-31", std::nullopt},
                      DayRow{"no such leap day", "2023-02-29", std::nullopt},
                      DayRow{"month 13", "2024-13-01", std::nullopt},
                      DayRow{"short date", "2024-1-1", std::nullopt},
                      DayRow{"negative number", "-1", std::nullopt},
                      DayRow{"past the calendar", "2932897", std::nullopt},
                      DayRow{"huge number", "99999999999999999999", std::nullopt},
                      DayRow{"word", "tomorrow", std::nullopt}, DayRow{"empty", "", std::nullopt}),
    CaseName());

TEST(CommandLineTest, WithoutADayTheSystemClockRules) {
    const std::vector<const char*> argv = {"miravel", "--headless", "--frames",
                                           "1",       "--data-dir", "/tmp/miravel-unused"};
    CommandLine options;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(
        CommandLine::parse(static_cast<int>(argv.size()), argv.data(), "0", options, out, err)
            .has_value());
    EXPECT_FALSE(options.day.has_value());
}

}  // namespace
