#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "action/ActionStep.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/RefPtr.h"
#include "game/rules/CraftedGame.h"
#include "model/GameService.h"
#include "model/GameState.h"
#include "model/Progress.h"
#include "model/Statistic.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"

namespace {

constexpr int MIRAVEL_STATISTIC = Statistic::CRYSTAL_BASE + 11;
constexpr int MIRAVELS_NOW = DataKey::NEW_CRYSTAL_BASE + 11;

/// An open board at level 5, where no merge of small gems wins anything.
const SavedGame OPEN_BOARD = {.board = {"....", "....", "....", "1..."}, .level = 5};

class AchievementTest : public CraftedGameTest {
protected:
    FakePlatformBackend& platform() const { return *game().getFakeBackend(); }

    /// The achievement numbers asked of the platform, in order.
    std::vector<int> unlockCalls() const {
        std::vector<int> numbers;
        for (const auto& call : platform().getCalls("unlockAchievement")) {
            numbers.push_back(std::stoi(call.arguments.at(0)));
        }
        return numbers;
    }

    /// The achievement events reported, in order.
    std::vector<std::string> achievementReports() const {
        std::vector<std::string> events;
        for (const auto& call : platform().getCalls("logEvent")) {
            if (call.arguments.at(0) == "ACHIEVEMENT") {
                events.push_back(call.arguments.at(1));
            }
        }
        return events;
    }

    std::vector<std::vector<std::string>> leaderboardCalls() const {
        std::vector<std::vector<std::string>> calls;
        for (const auto& call : platform().getCalls("submitLeaderboardScore")) {
            calls.push_back(call.arguments);
        }
        return calls;
    }

    std::set<int> achieved() const {
        std::set<int> numbers;
        for (int n = GameService::FIRST_ACHIEVEMENT; n <= GameService::LAST_ACHIEVEMENT; ++n) {
            if (state()->getGameService()->isAchieved(n)) {
                numbers.insert(n);
            }
        }
        return numbers;
    }

    /// One request that collects, as a bonus or a swipe would, having made `merges` merges.
    void collect(int merges) {
        engine::RefPtr<DataHolder> holder(DataHolder::create());
        holder->setIntData(DataKey::MERGES, merges);
        EXPECT_TRUE(callStep(ActionStep::COLLECT, holder.get(), {AnimationStep::BONUS_PROGRESS}));
    }

    /// The level step after a won level: `level` is being played now, `before` Miravels were
    /// made in earlier requests and `now` in this one.
    void checkLevel(int level, int before, int now) {
        state()->getProgress()->setCurrentLevel(level);
        if (before > 0) {
            state()->getStatistic()->setGameData(MIRAVEL_STATISTIC, before);
        }
        engine::RefPtr<DataHolder> holder(DataHolder::create());
        if (now > 0) {
            holder->setIntData(MIRAVELS_NOW, now);
        }
        EXPECT_TRUE(callStep(ActionStep::CHECK_LEVEL, holder.get(), {AnimationStep::WIN_POWER}));
    }
};

// --- merges and streaks (the collecting step) ------------------------------------------------

struct CollectRow {
    const char* name;
    std::vector<int> merges;    // one collecting request each
    std::vector<bool> answers;  // the platform's answer per request (default: takes it)
    std::vector<std::pair<int, int>> unlocks;  // (request, achievement) asked of the platform
    std::set<int> achieved;                    // afterwards
};

class CollectAchievementTest : public AchievementTest,
                               public ::testing::WithParamInterface<CollectRow> {};

TEST_P(CollectAchievementTest, UnlocksWhatTheRequestsEarned) {
    const CollectRow& row = GetParam();
    boot(OPEN_BOARD);
    platform().clearCalls();

    std::vector<std::pair<int, int>> unlocks;
    for (std::size_t i = 0; i < row.merges.size(); ++i) {
        platform().unlockAnswer = i < row.answers.size() ? row.answers[i] : true;
        const std::size_t before = unlockCalls().size();
        collect(row.merges[i]);
        const std::vector<int> calls = unlockCalls();
        for (std::size_t c = before; c < calls.size(); ++c) {
            unlocks.emplace_back(static_cast<int>(i), calls[c]);
        }
    }
    EXPECT_EQ(unlocks, row.unlocks);
    EXPECT_EQ(achieved(), row.achieved);
    // Only what the platform took is reported, once each.
    EXPECT_EQ(achievementReports().size(), row.achieved.size());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CollectAchievementTest,
    ::testing::Values(
        CollectRow{"four merges unlock SUPER once", {4, 4}, {}, {{0, 8}}, {8}},
        CollectRow{"five merges unlock AWESOME", {5}, {}, {{0, 9}}, {9}},
        CollectRow{"six merges unlock WHAT", {6}, {}, {{0, 10}}, {10}},
        CollectRow{"three or seven merges unlock nothing alone", {3, 7, 0, 1}, {}, {}, {}},
        CollectRow{"three triples in a row unlock TRIPLE X3", {3, 3, 3}, {}, {{2, 11}}, {11}},
        CollectRow{
            "a request without merges breaks the triple streak", {3, 3, 0, 3, 3}, {}, {}, {}},
        CollectRow{"a broken triple streak counts again from the start",
                   {3, 2, 3, 3, 3},
                   {},
                   {{4, 11}},
                   {11}},
        CollectRow{"five doubles in a row unlock DOUBLE X5", {2, 2, 2, 2, 2}, {}, {{4, 12}}, {12}},
        CollectRow{"one merge in between restarts the double streak",
                   {2, 2, 2, 2, 1, 2, 2, 2, 2},
                   {},
                   {},
                   {}},
        CollectRow{"four merges unlock SUPER and break the double streak",
                   {2, 2, 4, 2, 2, 2, 2, 2},
                   {},
                   {{2, 8}, {7, 12}},
                   {8, 12}},
        CollectRow{"a refused SUPER is asked for again at the next four merges",
                   {4, 1, 4},
                   {false, true, true},
                   {{0, 8}, {2, 8}},
                   {8}},
        CollectRow{"a refused DOUBLE X5 waits until the streak is built again",
                   {2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2},
                   {true, true, true, true, false},
                   {{4, 12}, {11, 12}},
                   {12}}),
    CaseName());

// An achievement the platform took reports its event with the game-state parameters.
TEST_F(AchievementTest, ATakenUnlockIsReportedWithTheGameState) {
    boot({.board = OPEN_BOARD.board, .level = 5, .power = 42});
    platform().clearCalls();
    collect(5);
    const auto reports = platform().getCalls("logEvent");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arguments, (std::vector<std::string>{"ACHIEVEMENT", "UNLOCK_AWESOME"}));
    const std::map<std::string, std::string> parameters = {
        {"LEVEL_NUMBER", "4"},
        {"POWER_COUNT", "42"},
        {"POWER_BOOSTED", "TRUE"},
        {"POWER_REDUCED", "TRUE"},
    };
    EXPECT_EQ(reports[0].parameters, parameters);
}

// A refused unlock marks nothing and reports nothing.
TEST_F(AchievementTest, ARefusedUnlockIsNeitherMarkedNorReported) {
    boot(OPEN_BOARD);
    platform().clearCalls();
    platform().unlockAnswer = false;
    collect(6);
    EXPECT_EQ(unlockCalls(), std::vector<int>{10});
    EXPECT_TRUE(achieved().empty());
    EXPECT_TRUE(achievementReports().empty());
}

// A swipe with four merges unlocks SUPER in the same request, and the save keeps it.
TEST_F(AchievementTest, ASwipeWithFourMergesUnlocksSuperAndTheSaveKeepsIt) {
    boot({.board = {"....", "....", "0000", "0000"}, .level = 5});
    platform().clearCalls();
    game().swipe(-150.0f, 0.0f);
    ASSERT_TRUE(game().settle());
    EXPECT_EQ(unlockCalls(), std::vector<int>{8});
    EXPECT_EQ(achievementReports(), std::vector<std::string>{"UNLOCK_SUPER"});
    EXPECT_EQ(game().dump()["achievements"], nlohmann::json::array({8}));

    GameStateMessage saved;
    ASSERT_TRUE(saved.ParseFromString(SaveGameFixture::scramble(readSaveBytes(), DEVICE)));
    bool kept = false;
    for (const auto& entry : saved.gameservice().achievements()) {
        kept = kept || (entry.type() == 8 && entry.achieved());
    }
    EXPECT_TRUE(kept) << "the unlock is in the save written by the swipe";
}

// The streaks live for the running game only: a restart starts them again at zero.
TEST_F(AchievementTest, StreaksStartAgainAfterARestart) {
    boot(OPEN_BOARD);
    for (int i = 0; i < 4; ++i) {
        collect(2);
    }
    ASSERT_EQ(state()->getSessionData()->getIntData(DataKey::DOUBLE_STREAK, 0), 4);
    game().shutDown();
    ASSERT_TRUE(game().boot());
    ASSERT_TRUE(game().settle());
    EXPECT_EQ(state()->getSessionData()->getIntData(DataKey::DOUBLE_STREAK, 0), 0);
    platform().clearCalls();
    collect(2);
    EXPECT_TRUE(unlockCalls().empty()) << "the fifth double after a restart is the first";
}

// --- won levels and the leaderboard (the level step) ----------------------------------------

struct LevelRow {
    const char* name;
    int level;   // the level played after the win
    int before;  // Miravels made earlier (B)
    int now;     // Miravels made by this request (M)
    std::vector<int> unlocks;
    std::vector<std::vector<std::string>> scores;
};

class LevelAchievementTest : public AchievementTest,
                             public ::testing::WithParamInterface<LevelRow> {};

TEST_P(LevelAchievementTest, UnlocksAndSubmitsWhatTheWinEarned) {
    const LevelRow& row = GetParam();
    boot(OPEN_BOARD);
    platform().clearCalls();
    checkLevel(row.level, row.before, row.now);
    EXPECT_EQ(unlockCalls(), row.unlocks);
    EXPECT_EQ(leaderboardCalls(), row.scores);
    EXPECT_EQ(achieved(), std::set<int>(row.unlocks.begin(), row.unlocks.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Wins, LevelAchievementTest,
    ::testing::Values(
        LevelRow{"level 2 won unlocks FIRST STEP", 3, 0, 0, {1}, {}},
        LevelRow{"level 3 won unlocks nothing", 4, 0, 0, {}, {}},
        LevelRow{"TORATI level won", 8, 0, 0, {2}, {}},
        LevelRow{"level 8 won unlocks OUINGO", 9, 0, 0, {3}, {}},
        LevelRow{"level 9 won unlocks VERECA", 10, 0, 0, {4}, {}},
        LevelRow{"level 10 won unlocks TAMPAR and submits no score", 11, 0, 0, {5}, {}},
        LevelRow{"the first Miravel", 11, 0, 1, {6}, {{"1", "1", "1"}}},
        LevelRow{"the second Miravel unlocks nothing", 11, 1, 1, {}, {{"1", "1", "2"}}},
        LevelRow{"the third Miravel", 11, 2, 1, {7}, {{"1", "1", "3"}}},
        LevelRow{"two Miravels at once make the third", 11, 1, 2, {7}, {{"1", "2", "3"}}},
        LevelRow{"a later Miravel submits the lifetime total", 11, 40, 1, {}, {{"1", "1", "41"}}},
        LevelRow{"a lifetime count at the int range's top is held there",
                 11,
                 2147483647,
                 1,
                 {},
                 {{"1", "1", "2147483647"}}}),
    CaseName());

// The same, the whole way from a winning swipe: the win moves the level on before the level
// step runs, and the Miravels of the swipe are not yet in the lifetime count.
struct WinRow {
    const char* name;
    SavedGame saved;
    int before;  // the lifetime Miravel count before the swipe
    std::vector<int> unlocks;
    std::vector<std::vector<std::string>> scores;
};

class WinAchievementTest : public AchievementTest, public ::testing::WithParamInterface<WinRow> {};

TEST_P(WinAchievementTest, AWinningSwipeUnlocksAndSubmits) {
    const WinRow& row = GetParam();
    boot(row.saved);
    if (row.before > 0) {
        state()->getStatistic()->setGameData(MIRAVEL_STATISTIC, row.before);
    }
    platform().clearCalls();
    game().swipe(-150.0f, 0.0f);
    ASSERT_TRUE(game().getFakeBackend()->countCalls("logEvent") > 0) << "the level was won";
    EXPECT_EQ(unlockCalls(), row.unlocks);
    EXPECT_EQ(leaderboardCalls(), row.scores);
    ASSERT_TRUE(game().settle());
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, WinAchievementTest,
    ::testing::Values(
        WinRow{"level 2 won", {.board = {"....", "....", "....", "11.."}, .level = 2}, 0, {1}, {}},
        WinRow{"level 3 won", {.board = {"....", "....", "....", "22.."}, .level = 3}, 0, {}, {}},
        WinRow{
            "level 10 won", {.board = {"....", "....", "....", "99.."}, .level = 10}, 0, {5}, {}},
        WinRow{"the first Miravel",
               {.board = {"....", "....", "....", "aa.."}, .level = 11},
               0,
               {6},
               {{"1", "1", "1"}}},
        WinRow{"the third Miravel",
               {.board = {"....", "....", "....", "aa.."}, .level = 11},
               2,
               {7},
               {{"1", "1", "3"}}}),
    CaseName());

// Confirmed achievements are not asked for again; the leaderboard still gets the score.
TEST_F(AchievementTest, ConfirmedAchievementsAreNotAskedForAgain) {
    boot(OPEN_BOARD);
    state()->getGameService()->setAchieved(6, true);
    platform().clearCalls();
    checkLevel(11, 0, 1);
    EXPECT_TRUE(unlockCalls().empty());
    EXPECT_EQ(leaderboardCalls(), (std::vector<std::vector<std::string>>{{"1", "1", "1"}}));
}

// A refused level unlock is asked for again when its condition holds again, and the
// leaderboard's answer changes nothing.
TEST_F(AchievementTest, ARefusedLevelUnlockIsAskedForAgainAtItsNextOccasion) {
    boot(OPEN_BOARD);
    platform().unlockAnswer = false;
    platform().leaderboardAnswer = false;
    checkLevel(11, 0, 1);
    EXPECT_TRUE(achieved().empty());
    platform().clearCalls();
    platform().unlockAnswer = true;
    checkLevel(11, 0, 1);
    EXPECT_EQ(unlockCalls(), std::vector<int>{6});
    EXPECT_EQ(achieved(), std::set<int>{6});
}

}  // namespace
