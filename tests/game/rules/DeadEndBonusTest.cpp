#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BonusGame.h"
#include "modals/InitDeadEndNodeStrategy.h"
#include "model/DeadEnd.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr int BEST = InitDeadEndNodeStrategy::BEST_TAG;
constexpr int RANDOM = InitDeadEndNodeStrategy::RANDOM_TAG;

// Full boards on which no two neighbours match: a chequer of 0 and 1 with higher gems set in.

// --- remove best ------------------------------------------------------------------------

struct BestRow {
    const char* name;
    Board board;
    int level;
    int power;
    bool taken;  // whether the bonus goes through
    int after;   // power afterwards
    std::vector<std::string> flashes;
    Board left;  // the board afterwards
};

const BestRow BEST_ROWS[] = {
    {"type 5 best with 100 power",
     {"0101", "1010", "0151", "1010"},
     6,
     100,
     true,
     107,
     {"-5", "+12"},
     {"0101", "1010", "01.1", "1010"}},
    {"type 9 best with just its price",
     {"0191", "1010", "0101", "1010"},
     10,
     5,
     true,
     20,
     {"-5", "+20"},
     {"01.1", "1010", "0101", "1010"}},
    {"too little power",
     {"0101", "1010", "0151", "1010"},
     6,
     4,
     false,
     4,
     {},
     {"0101", "1010", "0151", "1010"}},
};

class RemoveBestTest : public BonusGameTest, public ::testing::WithParamInterface<BestRow> {};

// The best gem goes: the price is paid first, then the gem's cell lights up, the gem vanishes
// with the first remove sound and twice its type + 1 comes back. A bonus the player cannot
// pay for does nothing at all.
TEST_P(RemoveBestTest, PaysThenGivesTheGemsPowerBack) {
    const BestRow& row = GetParam();
    boot({.board = row.board, .level = row.level, .power = row.power, .deadEnd = true});
    ASSERT_EQ(currentPanel(), panel(ModalId::DEAD_END));
    game().getFakeBackend()->clearCalls();
    clearSounds();

    tapNode(button(ModalId::DEAD_END, BEST));
    EXPECT_EQ(power(), row.after) << "the model is ahead of the screen";
    const std::vector<std::string> flashes = settleWatchingCounter();

    EXPECT_EQ(board(), row.left);
    EXPECT_EQ(power(), row.after);
    EXPECT_THAT(flashes, ElementsAreArray(row.flashes));
    EXPECT_THAT(counterAmounts(), ::testing::Each(std::to_string(row.after)))
        << "all four counters show the amount";
    EXPECT_EQ(state()->getDeadEnd()->isActive(), !row.taken);
    EXPECT_EQ(currentPanel(), row.taken ? nullptr : panel(ModalId::DEAD_END));
    EXPECT_EQ(saved().power().amount(), row.after);
    EXPECT_EQ(saved().dead_end().active(), !row.taken);
    if (row.taken) {
        EXPECT_THAT(soundsBesideClicks(),
                    ElementsAre(AudioEffect::POWER_DOWN, AudioEffect::CRYSTAL_REMOVE_1,
                                AudioEffect::POWER_UP_1));
        EXPECT_THAT(reports("BONUS"), ElementsAre("USE_BEST"));
        EXPECT_EQ(state()->getCheatBonusGroup()->getProgress(), 5)
            << "the price fills the thriftbox";
    } else {
        EXPECT_THAT(soundsBesideClicks(), IsEmpty());
        EXPECT_THAT(reports("BONUS"), IsEmpty());
        EXPECT_EQ(state()->getCheatBonusGroup()->getProgress(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RemoveBestTest, ::testing::ValuesIn(BEST_ROWS), CaseName());

// --- remove random -------------------------------------------------------------------------

struct RandomRow {
    const char* name;
    Board board;  // the best gem is a 5: the candidates are the 2s, 3s and 4s
    int removed;
    int after;  // from 100 power; -1 where it depends on which gems were drawn
};

const RandomRow RANDOM_ROWS[] = {
    {"five candidates three go", {"0121", "1030", "0141", "1352"}, 3, -1},
    {"three candidates", {"0121", "1030", "0141", "1050"}, 3, 100 - 30 + 6 + 8 + 10},
    {"two candidates", {"0121", "1030", "0101", "1050"}, 2, 100 - 30 + 6 + 8},
    {"one candidate", {"0121", "1010", "0101", "1050"}, 1, 100 - 30 + 6},
    {"no candidate", {"0101", "1010", "0101", "1050"}, 0, 100},
};

class RemoveRandomTest : public BonusGameTest, public ::testing::WithParamInterface<RandomRow> {
protected:
    /// The gems strictly between type 1 and the best type 5, by cell.
    static std::vector<std::pair<int, int>> candidates(const Board& board) {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 4; ++x) {
                const int type = typeOf(board[row][x]);
                if (board[row][x] != '.' && type > 1 && type < 5) {
                    cells.emplace_back(x, 3 - row);
                }
            }
        }
        return cells;
    }
};

// Up to three gems between type 1 and the fame's type vanish one after another, each with its
// own remove sound and refund. With fewer candidates the ones there are go; with none the
// panel shows the button greyed and a tap on it changes nothing.
TEST_P(RemoveRandomTest, TakesTheCandidatesThereAre) {
    const RandomRow& row = GetParam();
    boot({.board = row.board, .level = 6, .power = 100, .deadEnd = true});
    ASSERT_EQ(state()->getFame()->getCurrentValue(), 5);
    BonusNode* random = button(ModalId::DEAD_END, RANDOM);
    EXPECT_EQ(random->isEnabled(), row.removed > 0);
    EXPECT_EQ(random->getShadowBorder()->isVisible(), row.removed == 0);
    game().getFakeBackend()->clearCalls();
    clearSounds();

    tapNode(random);
    if (row.removed == 0) {
        // Not through the greyed button either: the rule itself refuses.
        game().post(EventType::REMOVE_RANDOM_CRYSTAL, random);
    }
    const std::vector<std::string> flashes = settleWatchingCounter();

    int gone = 0;
    int refunds = 0;
    for (const auto& [x, y] : candidates(row.board)) {
        if (!gemAt(x, y)) {
            ++gone;
            refunds += 2 * (typeOf(row.board[3 - y][x]) + 1);
        }
        EXPECT_EQ(selectorOpacity(x, y), 0) << "every mark faded again";
    }
    EXPECT_EQ(gone, row.removed);
    EXPECT_EQ(static_cast<int>(state()->getGrid()->getCrystals().size()), 16 - row.removed)
        << "only candidates go";
    const int after = row.removed == 0 ? 100 : 100 - 30 + refunds;
    if (row.after >= 0) {
        EXPECT_EQ(after, row.after);
    }
    EXPECT_EQ(power(), after);
    EXPECT_EQ(saved().power().amount(), after);
    EXPECT_EQ(state()->getDeadEnd()->isActive(), row.removed == 0);
    EXPECT_EQ(currentPanel(), row.removed == 0 ? panel(ModalId::DEAD_END) : nullptr);

    static const std::string removes[] = {AudioEffect::CRYSTAL_REMOVE_1,
                                          AudioEffect::CRYSTAL_REMOVE_2,
                                          AudioEffect::CRYSTAL_REMOVE_3};
    static const std::string gains[] = {AudioEffect::POWER_UP_1, AudioEffect::POWER_UP_2,
                                        AudioEffect::POWER_UP_3};
    std::vector<std::string> expected;
    if (row.removed > 0) {
        expected.push_back(AudioEffect::POWER_DOWN);
        EXPECT_EQ(flashes.front(), "-30");
    }
    for (int i = 0; i < row.removed; ++i) {
        expected.push_back(removes[i]);
        expected.push_back(gains[i]);
    }
    EXPECT_THAT(soundsBesideClicks(), ElementsAreArray(expected));
    EXPECT_EQ(flashes.size(), static_cast<std::size_t>(row.removed == 0 ? 0 : row.removed + 1));
    EXPECT_EQ(reports("BONUS"), row.removed == 0 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"USE_RANDOM"});
}

INSTANTIATE_TEST_SUITE_P(Rows, RemoveRandomTest, ::testing::ValuesIn(RANDOM_ROWS), CaseName());

// The same board and seed take the same gems in the same order, run after run.
TEST_F(BonusGameTest, SeededRandomRemovalReplays) {
    const Board blocked = {"0121", "1030", "0141", "1352"};
    std::vector<Board> results;
    for (int run = 0; run < 2; ++run) {
        boot({.board = blocked, .level = 6, .power = 100, .deadEnd = true}, 5);
        tapNode(button(ModalId::DEAD_END, RANDOM));
        settleAll();
        results.push_back(board());
    }
    EXPECT_EQ(results[0], results[1]);
}

}  // namespace
