#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CraftedGame.h"
#include "action/ActionStep.h"
#include "action/AnimationStep.h"
#include "action/DataKey.h"
#include "model/Statistic.h"
#include "support/CaseName.h"

namespace {

using Counts = std::map<int, int>;

class CollectStatisticTest : public CraftedGameTest {
protected:
    const Counts& statistic() const { return state()->getStatistic()->getGameDataMap(); }
    static int count(const Counts& counts, int key) {
        const auto found = counts.find(key);
        return found != counts.end() ? found->second : 0;
    }

    /// `before` with the deltas added (the keys a request should have touched).
    static Counts plus(Counts before, const Counts& deltas) {
        for (const auto& [key, delta] : deltas) {
            before[key] += delta;
        }
        return before;
    }
};

struct CountsRow {
    const char* name;
    Counts request;    // request data keys → values
    Counts collected;  // statistic keys → how much each rose
};

class CollectCountsTest : public CollectStatisticTest,
                          public ::testing::WithParamInterface<CountsRow> {};

// The collect step turns the request's counts into lifetime counters: moves under 1, merges
// under 2, a move of m > 1 merges under 500 + m, gems made of type t under 1000 + t. What the
// request did not count leaves its key alone, absent keys stay absent.
TEST_P(CollectCountsTest, AddsTheRequestsCountsToTheStatistic) {
    const CountsRow& row = GetParam();
    boot({.board = {"....", "....", "....", "3..."}});
    const Counts before = statistic();
    DataHolder* holder = DataHolder::create();
    for (const auto& [key, value] : row.request) {
        holder->setIntData(key, value);
    }
    ASSERT_TRUE(callStep(ActionStep::COLLECT, holder, {AnimationStep::BONUS_PROGRESS}));
    EXPECT_EQ(statistic(), plus(before, row.collected));
}

constexpr int MOVES = DataKey::MOVES;
constexpr int MERGES = DataKey::MERGES;
constexpr int MADE = DataKey::NEW_CRYSTAL_BASE;

INSTANTIATE_TEST_SUITE_P(
    Requests, CollectCountsTest,
    ::testing::Values(
        CountsRow{"move without merges", {{MOVES, 1}, {MADE + 0, 1}}, {{1, 1}, {1000, 1}}},
        CountsRow{"one merge has no multi merge key",
                  {{MOVES, 1}, {MERGES, 1}, {MADE + 3, 1}, {MADE + 1, 1}},
                  {{1, 1}, {2, 1}, {1003, 1}, {1001, 1}}},
        CountsRow{"two merges",
                  {{MOVES, 1}, {MERGES, 2}, {MADE + 4, 2}, {MADE + 0, 1}},
                  {{1, 1}, {2, 2}, {502, 1}, {1004, 2}, {1000, 1}}},
        CountsRow{"three merges of three types",
                  {{MOVES, 1}, {MERGES, 3}, {MADE + 6, 1}, {MADE + 2, 1}, {MADE + 3, 1}},
                  {{1, 1}, {2, 3}, {503, 1}, {1006, 1}, {1002, 1}, {1003, 1}}},
        CountsRow{"eight merges",
                  {{MOVES, 1}, {MERGES, 8}, {MADE + 1, 8}},
                  {{1, 1}, {2, 8}, {508, 1}, {1001, 8}}},
        CountsRow{
            "a Miravel", {{MOVES, 1}, {MERGES, 1}, {MADE + 11, 1}}, {{1, 1}, {2, 1}, {1011, 1}}},
        // A new board, an upgrade, a removal: gems but no move.
        CountsRow{"gems without a move", {{MADE + 0, 2}}, {{1000, 2}}},
        CountsRow{"nothing counted", {}, {}}),
    CaseName());

// The whole way: a swipe of two merges on the real board counts as one move, two merges, a
// double, two new type-3 gems and the gem that comes up after it.
TEST_F(CollectStatisticTest, ASwipeCountsItsMoveMergesAndGems) {
    boot({.board = {"....", "....", "....", "2222"}});
    const Counts before = statistic();
    game().swipe(150.0f, 0.0f);
    settleAll();
    ASSERT_EQ(board()[3], "..33");
    Counts after = statistic();
    // The new gem is of type 0 or 1: one of the two counters rose by one.
    EXPECT_EQ(count(after, 1000) - count(before, 1000) + count(after, 1001) - count(before, 1001),
              1);
    after.erase(1000);
    after.erase(1001);
    Counts expected = plus(before, {{1, 1}, {2, 2}, {502, 1}, {1003, 2}});
    expected.erase(1000);
    expected.erase(1001);
    EXPECT_EQ(after, expected);
}

// A new game's opening gems count as gems made, before any move.
TEST_F(CollectStatisticTest, ANewGameCountsItsOpeningGems) {
    GameHarness fresh;
    ASSERT_TRUE(fresh.boot());
    ASSERT_TRUE(fresh.settle());
    EXPECT_EQ(fresh.getGameState()->getStatistic()->getGameDataMap(), (Counts{{1000, 2}}));
}

}  // namespace
