/*
 * Checks the LocalGameService, which keeps the sign-in state, the unlocked achievements and the
 * leaderboard scores in one JSON file. Most tests change a service and then look at its answers,
 * at the file, or at a second service opened on the same file, which shows what would survive a
 * restart. A table of files with broken or odd content then runs through one parameterized test
 * that fixes what is kept, what is ignored and when the file is moved aside. The last test covers
 * a damaged file that cannot be moved.
 */
#include "platform/desktop/LocalGameService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace {

using desktop::LocalGameService;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr char FILE_NAME[] = "game-service.json";

class LocalGameServiceTest : public ::testing::Test {
protected:
    // Each call reads the file anew, so a second service shows what was really kept and not what
    // the first one holds in memory.
    LocalGameService open() { return LocalGameService(dir.file(FILE_NAME), clock.clock()); }

    // Leaves the times out, for tests that care just about which achievements are unlocked.
    std::set<int> unlockedNumbers(const LocalGameService& service) const {
        std::set<int> numbers;
        for (const auto& [number, time] : service.getUnlocked()) {
            numbers.insert(number);
        }
        return numbers;
    }

    /// The names in the data directory other than the service's own file.
    std::vector<std::string> otherFiles() const {
        // The order of a directory listing is unspecified, so this suits checks that expect one
        // name at most.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename() != FILE_NAME) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    ScratchDirectory dir;
    TestClock clock;
};

TEST_F(LocalGameServiceTest, AFreshServiceIsSignedInWithNothingKept) {
    LocalGameService service = open();
    EXPECT_TRUE(service.isSignedIn());
    EXPECT_TRUE(service.getUnlocked().empty());
    // Null means that no score was ever kept, which a board with a score of 0 would not tell
    // apart.
    EXPECT_EQ(service.getLeaderboard(LocalGameService::MIRAVEL_LEADERBOARD), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.file(FILE_NAME)));  // nothing written unasked
}

TEST_F(LocalGameServiceTest, UnlocksAndScoresRoundTripWithTheirTimes) {
    {
        // The inner block ends this service before the next one opens, so the file is the sole
        // link between them.
        LocalGameService service = open();
        EXPECT_TRUE(service.unlock(6));
        // A minute after START gives 09:31:00 for achievement 1 and the first score, while 6 keeps
        // 09:30:00.
        clock.now = TestClock::at(TestClock::START + 60);
        EXPECT_TRUE(service.unlock(1));
        EXPECT_TRUE(service.submit(1, 3));
        clock.now = TestClock::at(TestClock::START + 120);
        EXPECT_TRUE(service.submit(1, 2));  // lower than the best: only the latest
    }
    LocalGameService again = open();
    EXPECT_EQ(again.getUnlocked(), (std::map<int, std::string>{{1, "2025-06-01T09:31:00Z"},
                                                               {6, "2025-06-01T09:30:00Z"}}));
    const LocalGameService::Leaderboard* board = again.getLeaderboard(1);
    ASSERT_NE(board, nullptr);
    // The scores were 3 and then 2. The best stays 3 with its own time, 09:31:00, while the latest
    // moves on to 2 at 09:32:00.
    EXPECT_EQ(board->best.value, 3);
    EXPECT_EQ(board->best.time, "2025-06-01T09:31:00Z");
    EXPECT_EQ(board->latest.value, 2);
    EXPECT_EQ(board->latest.time, "2025-06-01T09:32:00Z");
    EXPECT_TRUE(again.isSignedIn());
}

TEST_F(LocalGameServiceTest, TheFileReadsAsDocumented) {
    {
        LocalGameService service = open();
        service.unlock(2);
        service.submit(1, 4);
        // Signing out comes last, because a signed-out service would refuse the unlock and the
        // score.
        service.setSignedIn(false);
    }
    const auto kept = nlohmann::json::parse(dir.read(FILE_NAME));
    // Both sides are parsed, so spacing and the order of members do not matter, but a missing or
    // additional member fails the test.
    EXPECT_EQ(kept, nlohmann::json::parse(R"({
        "signed_in": false,
        "achievements": [{"number": 2, "name": "TORATI", "time": "2025-06-01T09:30:00Z"}],
        "leaderboards": [{"number": 1,
                          "best": {"score": 4, "time": "2025-06-01T09:30:00Z"},
                          "latest": {"score": 4, "time": "2025-06-01T09:30:00Z"}}]
    })"));
    EXPECT_TRUE(otherFiles().empty());  // written in place, no temporary left behind
}

TEST_F(LocalGameServiceTest, UnlocksAndScoresOnlyWhileSignedIn) {
    LocalGameService service = open();
    service.setSignedIn(false);
    EXPECT_FALSE(service.unlock(4));
    EXPECT_FALSE(service.submit(1, 1));
    EXPECT_TRUE(service.getUnlocked().empty());
    EXPECT_EQ(service.getLeaderboard(1), nullptr);

    // The refused calls left nothing behind, so they are made once more after signing in.
    service.setSignedIn(true);
    EXPECT_TRUE(service.unlock(4));
    EXPECT_TRUE(service.submit(1, 1));
    EXPECT_EQ(unlockedNumbers(open()), (std::set<int>{4}));
}

TEST_F(LocalGameServiceTest, AnUnlockAgainKeepsTheFirstTime) {
    LocalGameService service = open();
    EXPECT_TRUE(service.unlock(9));
    clock.now = TestClock::at(TestClock::START + 3600);
    // Unlocking what is already unlocked still counts as success. The clock reads 10:30:00 by now,
    // yet the kept time must stay 09:30:00.
    EXPECT_TRUE(service.unlock(9));
    EXPECT_EQ(open().getUnlocked().at(9), "2025-06-01T09:30:00Z");
}

TEST_F(LocalGameServiceTest, RefusesWhatTheServiceDoesNotHave) {
    LocalGameService service = open();
    // Achievements run from 1 to 12: 0 and 13 lie just outside either end, the other two well
    // beyond.
    for (int number : {0, 13, -1, 1000}) {
        EXPECT_FALSE(service.unlock(number)) << number;
    }
    EXPECT_FALSE(service.submit(2, 5));   // only the Miravel leaderboard
    EXPECT_FALSE(service.submit(1, -1));  // a count is never negative
    EXPECT_TRUE(service.getUnlocked().empty());
    EXPECT_EQ(service.getLeaderboard(1), nullptr);
    EXPECT_EQ(service.getLeaderboard(2), nullptr);
}

TEST_F(LocalGameServiceTest, TheAchievementsScreenListsAllTwelveInOrder) {
    LocalGameService service = open();
    service.unlock(1);
    // Number 11 is the eleventh line, TRIPLE X3. With number 1 that makes the total of 2 in the
    // last line.
    service.unlock(11);
    const LocalGameService::Screen screen = service.getAchievementsScreen();
    EXPECT_EQ(screen.title, "ACHIEVEMENTS");
    EXPECT_EQ(screen.text,
              "FIRST STEP: UNLOCKED\n"
              "TORATI: LOCKED\n"
              "OUINGO: LOCKED\n"
              "VERECA: LOCKED\n"
              "TAMPAR: LOCKED\n"
              "MIRAVEL: LOCKED\n"
              "MIRAVEL X3: LOCKED\n"
              "SUPER: LOCKED\n"
              "AWESOME: LOCKED\n"
              "WHAT: LOCKED\n"
              "TRIPLE X3: UNLOCKED\n"
              "DOUBLE X5: LOCKED\n"
              "2 OF 12 UNLOCKED\n");
}

TEST_F(LocalGameServiceTest, TheLeaderboardScreenShowsTheBestAndTheLatest) {
    LocalGameService service = open();
    EXPECT_EQ(service.getLeaderboardScreen(1).title, "MIRAVEL LEADERBOARD");
    EXPECT_EQ(service.getLeaderboardScreen(1).text, "NO SCORE YET\n");
    service.submit(1, 5);
    service.submit(1, 4);
    EXPECT_EQ(service.getLeaderboardScreen(1).text, "BEST: 5\nLATEST: 4\n");
    // A board the service does not have still gets a screen, with a title made from its number, so
    // opening it needs no special case.
    EXPECT_EQ(service.getLeaderboardScreen(3).title, "LEADERBOARD 3");
    EXPECT_EQ(service.getLeaderboardScreen(3).text, "NO SCORE YET\n");
}

// Files the service never writes. Each gives a defined service: what is sound in it is kept,
// and a file that is no JSON object is moved aside, never overwritten.
struct HostileCase {
    const char* name;
    // The achievement numbers that must survive loading, without their times.
    std::set<int> unlocked;
    // True in all rows but one, since a file that is rejected, or has no usable "signed_in",
    // leaves the service signed in. The row with bytes that are no UTF-8 says false in its text
    // and still expects true, because that file is rejected as a whole.
    bool signedIn;
    // The best score expected on leaderboard 1, or nothing when the service should have no such
    // board. The latest is expected to be equal to it, so a row cannot describe two different
    // scores.
    std::optional<int> best;
    // Whether the file must end up under another name with its content unchanged, instead of being
    // read where it is.
    bool movedAside;
    std::string content;
};

// Names for the columns of the table, where a bare true or false would not say which question it
// answers.
constexpr bool MOVED_ASIDE = true;
constexpr bool READ_IN_PLACE = false;
constexpr std::nullopt_t NO_SCORE = std::nullopt;

// The brackets balance, so the trouble is the depth of 200000 levels: code that calls itself once
// per level could run out of stack on it.
std::string deepNesting() {
    return std::string(200000, '[') + std::string(200000, ']');
}

// clang-format off
const HostileCase HOSTILE_CASES[] = {
    {"cut short", {}, true, NO_SCORE, MOVED_ASIDE, R"({"achievements": [1, "x")"},
    {"an array", {}, true, NO_SCORE, MOVED_ASIDE, "[1, 2, 3]"},
    {"binary noise", {}, true, NO_SCORE, MOVED_ASIDE, std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
    {"bytes that are no UTF-8", {}, true, NO_SCORE, MOVED_ASIDE,
     "{\"signed_in\": false, \"x\": \"\xff\xfe\"}"},
    {"deep nesting", {}, true, NO_SCORE, MOVED_ASIDE, deepNesting()},
    {"larger than any file of ours", {}, true, NO_SCORE, MOVED_ASIDE,
     "{\"pad\": \"" + std::string(1 << 20, ' ') + "\"}"},
    {"empty", {}, true, NO_SCORE, READ_IN_PLACE, ""},
    {"members of the wrong types", {}, true, NO_SCORE, READ_IN_PLACE,
     R"({"signed_in": "no", "achievements": {"1": true}, "leaderboards": "high"})"},
    {"achievements out of range", {3, 4}, true, NO_SCORE, READ_IN_PLACE,
     R"({"achievements": [0, 13, -5, 99999999999, 1.5, {"number": "2"}, {"number": 3, "time": 7},
                          {"number": 4, "time": "2025-01-01T00:00:00Z"}, null, [5]]})"},
    {"scores out of range", {}, true, NO_SCORE, READ_IN_PLACE,
     R"({"leaderboards": [{"number": 1, "best": {"score": -3}},
                          {"number": 2, "best": {"score": 5}},
                          {"number": 1, "best": {"score": 4294967296}},
                          {"number": 1, "best": 7}, "x"]})"},
    {"the first form of the file", {1, 6}, false, 3, READ_IN_PLACE,
     R"({"signed_in": false, "achievements": [1, 6], "leaderboards": {"1": 3}})"},
    {"a best without a latest", {}, true, 8, READ_IN_PLACE,
     R"({"leaderboards": [{"number": 1, "best": {"score": 8, "time": "t"}}]})"},
};
// clang-format on

class HostileGameServiceFile : public LocalGameServiceTest,
                               public ::testing::WithParamInterface<HostileCase> {};

// The row's file is in place before the service opens. Then the loaded state is compared, then the
// directory, and at the end one more unlock shows that the service still works after such a start.
TEST_P(HostileGameServiceFile, KeepsWhatIsSoundAndNeverOverwritesTheRest) {
    const HostileCase& row = GetParam();
    dir.write(FILE_NAME, row.content);
    // Starts before open(), so that a message logged while loading is caught.
    LogCapture log;
    LocalGameService service = open();

    EXPECT_EQ(unlockedNumbers(service), row.unlocked);
    EXPECT_EQ(service.isSignedIn(), row.signedIn);
    const LocalGameService::Leaderboard* board = service.getLeaderboard(1);
    if (row.best) {
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->best.value, *row.best);
        // A file that gives just a best score, like the row with 8, makes it the latest as well,
        // so a loaded board has both values.
        EXPECT_EQ(board->latest.value, *row.best);
    } else {
        EXPECT_EQ(board, nullptr);
    }
    if (row.movedAside) {
        // The suffix is the test clock's time, 09:30:00 on 1 June 2025, which is why the whole
        // name can be compared.
        ASSERT_EQ(otherFiles(), (std::vector<std::string>{"game-service.json.damaged-"
                                                          "20250601T093000Z"}));
        EXPECT_EQ(dir.read(otherFiles()[0]), row.content);
        EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("is damaged")));
        // Loading does not put a fresh file in the old one's place; that waits until there is
        // something to keep.
        EXPECT_FALSE(std::filesystem::exists(dir.file(FILE_NAME)));
    } else {
        // Unsound members in a readable file are skipped without a copy being set aside, and an
        // empty file has nothing to save.
        EXPECT_TRUE(otherFiles().empty());
    }
    // The service goes on and keeps what comes next.
    EXPECT_EQ(service.unlock(12), row.signedIn);
    // No row expects 12 among its loaded achievements, so finding it in a new service proves that
    // the unlock above reached the disk. In the signed-out row that unlock was refused, and there
    // is nothing to look for.
    if (row.signedIn) {
        EXPECT_EQ(unlockedNumbers(open()).count(12), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileGameServiceFile, ::testing::ValuesIn(HOSTILE_CASES),
                         CaseName());

TEST_F(LocalGameServiceTest, ADamagedFileThatCannotBeMovedIsLeftAloneAllRun) {
    // This is no JSON, so loading tries to move the file aside. The clock fixes the target name,
    // which lets the test block it beforehand with a directory that is not empty, and a file
    // cannot be renamed onto a directory.
    dir.write(FILE_NAME, "not json");
    // Something already stands under the name it would be moved to.
    std::filesystem::create_directories(dir.path() / "game-service.json.damaged-20250601T093000Z" /
                                        "full");
    LogCapture log;
    LocalGameService service = open();
    EXPECT_THAT(log.lines(), testing::Contains(HasSubstr("cannot be moved aside")));
    EXPECT_TRUE(service.unlock(1));  // the game is told yes; the file is not touched
    // An unlock and a sign-out would each write the file in a normal run. Here that would destroy
    // the one copy of the damaged content, so the changes stay in memory.
    service.setSignedIn(false);
    EXPECT_EQ(dir.read(FILE_NAME), "not json");
}

}  // namespace
