/*
 * Appends reports to an AnalyticsLog in a scratch directory and checks the JSON lines it leaves on
 * disk. The fixture hands every log the same two paths, the current file and the rotated one, and
 * a clock that the tests set by hand, so the output can be compared byte for byte. The first tests
 * cover the form of a line and appending across runs, the later ones what happens at the size cap,
 * after a torn line, with bytes that are no text and when the file cannot be opened.
 */
#include "platform/desktop/AnalyticsLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "support/LogCapture.h"

namespace {

using desktop::AnalyticsLog;
using ::testing::HasSubstr;

class AnalyticsLogTest : public ::testing::Test {
protected:
    // Each call builds a new log on the same files and clock, so a second call in a test plays a
    // later run of the game. A small limit brings the cap within reach of a few reports.
    AnalyticsLog open(std::size_t limit = AnalyticsLog::DEFAULT_LIMIT_BYTES) {
        return AnalyticsLog(dir.file("analytics.jsonl"), dir.file("analytics.1.jsonl"), limit,
                            clock.clock());
    }

    // A last line without its newline still counts as a line, and a newline at the very end adds
    // no empty one.
    std::vector<std::string> lines(const std::string& name) const {
        std::istringstream text(dir.read(name));
        std::vector<std::string> all;
        for (std::string line; std::getline(text, line);) {
            all.push_back(line);
        }
        return all;
    }

    ScratchDirectory dir;
    TestClock clock;
};

TEST_F(AnalyticsLogTest, EveryReportIsOneLineWithItsTime) {
    AnalyticsLog log = open();
    clock.now = TestClock::at(TestClock::START, 250);
    EXPECT_TRUE(log.append("BUTTON", "CLICK_INFO", {}));
    // Five milliseconds must come out padded, as .005Z, or the times would not have a fixed width.
    clock.now = TestClock::at(TestClock::START + 1, 5);
    EXPECT_TRUE(
        log.append("LEVEL", "COMPLETE_LEVEL_01", {{"POWER_COUNT", "20"}, {"LEVEL_NUMBER", "1"}}));
    EXPECT_EQ(dir.read("analytics.jsonl"),
              R"({"time":"2025-06-01T09:30:00.250Z","category":"BUTTON","event":"CLICK_INFO",)"
              R"("parameters":{}})"
              "\n"
              R"({"time":"2025-06-01T09:30:01.005Z","category":"LEVEL",)"
              R"("event":"COMPLETE_LEVEL_01","parameters":{"LEVEL_NUMBER":"1","POWER_COUNT":"20"}})"
              "\n");
}

TEST_F(AnalyticsLogTest, ReportsAreAppendedToWhatAnEarlierRunWrote) {
    open().append("BUTTON", "CLICK_INFO", {});
    open().append("BUTTON", "CLICK_CLOSE", {});
    const std::vector<std::string> all = lines("analytics.jsonl");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(all[1])["event"], "CLICK_CLOSE");
}

TEST_F(AnalyticsLogTest, TheFileIsRotatedBeforeItPassesItsCap) {
    // A report below takes 109 bytes with its newline once i has two digits, so at most three fit
    // into 400.
    constexpr std::size_t LIMIT = 400;
    AnalyticsLog log = open(LIMIT);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(log.append("MODAL", "OPEN_MENU", {{"POWER_COUNT", std::to_string(i)}}));
    }
    EXPECT_LE(std::filesystem::file_size(dir.file("analytics.jsonl")), LIMIT);
    EXPECT_LE(std::filesystem::file_size(dir.file("analytics.1.jsonl")), LIMIT);

    // The two files hold the newest reports, whole and in order, the rotated one first.
    std::vector<std::string> all = lines("analytics.1.jsonl");
    const std::vector<std::string> current = lines("analytics.jsonl");
    all.insert(all.end(), current.begin(), current.end());
    // Three lines are the most one file can hold here, so four or more prove that both files
    // contribute.
    ASSERT_GE(all.size(), 4u);
    // With four lines left, for example, the first must be report 36, and the count ends at 40.
    int expected = 40 - static_cast<int>(all.size());
    for (const std::string& line : all) {
        const auto report = nlohmann::json::parse(line);
        EXPECT_EQ(report["parameters"]["POWER_COUNT"], std::to_string(expected++));
    }
    EXPECT_EQ(expected, 40);
}

TEST_F(AnalyticsLogTest, ALineCutShortByACrashIsFencedOff) {
    // No newline ends this text, so a plain append would glue the next report to it and make both
    // unreadable.
    dir.write("analytics.jsonl", R"({"time":"2025-06-01T09:29:59.000Z","category":"BUT)");
    EXPECT_TRUE(open().append("BUTTON", "CLICK_INFO", {}));
    const std::vector<std::string> all = lines("analytics.jsonl");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], R"({"time":"2025-06-01T09:29:59.000Z","category":"BUT)");
    EXPECT_EQ(nlohmann::json::parse(all[1])["event"], "CLICK_INFO");
}

TEST_F(AnalyticsLogTest, BytesThatAreNoUtf8StillMakeAWholeLine) {
    // 0xff never occurs in UTF-8, and the key and the value each end in the middle of a character.
    // nlohmann's dump throws on such strings by default, which would lose the report.
    EXPECT_TRUE(open().append("BUTTON", "CLICK_\xff", {{"KEY\xc3", "\xe2\x82"}}));
    const auto report = nlohmann::json::parse(lines("analytics.jsonl").at(0));
    EXPECT_EQ(report["event"], "CLICK_\xef\xbf\xbd");  // U+FFFD stands for what was no text
}

TEST_F(AnalyticsLogTest, AReportLongerThanTheCapIsDropped) {
    AnalyticsLog log = open(200);
    ASSERT_TRUE(log.append("BUTTON", "CLICK_INFO", {}));
    const std::string before = dir.read("analytics.jsonl");
    // The value alone is longer than the cap, so not even an empty file could take this report.
    // Rotating for it would push the earlier report out for nothing, hence the check that no
    // second file appears.
    EXPECT_FALSE(log.append("BUTTON", "CLICK_INFO", {{"LONG", std::string(300, 'x')}}));
    EXPECT_EQ(dir.read("analytics.jsonl"), before);
    EXPECT_FALSE(std::filesystem::exists(dir.file("analytics.1.jsonl")));
}

TEST_F(AnalyticsLogTest, AFileThatCannotBeWrittenDropsReportsAndSaysSoOnce) {
    // A directory under the log's own name makes opening it for writing fail, whatever rights the
    // user running the tests has.
    std::filesystem::create_directories(dir.path() / "analytics.jsonl");
    LogCapture capture;
    AnalyticsLog log = open();
    EXPECT_FALSE(log.append("BUTTON", "CLICK_INFO", {}));
    EXPECT_FALSE(log.append("BUTTON", "CLICK_CLOSE", {}));
    // ElementsAre with one matcher wants exactly one line, although two reports were lost.
    EXPECT_THAT(capture.lines(), testing::ElementsAre(HasSubstr("analytics reports are dropped")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "analytics.jsonl"));
}

}  // namespace
