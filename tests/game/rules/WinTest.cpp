#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "CraftedGame.h"
#include "action/ActionStep.h"
#include "action/AnimationStep.h"
#include "action/DataKey.h"
#include "engine/nodes/Label.h"
#include "model/Fame.h"
#include "model/Level.h"
#include "model/Power.h"
#include "model/Progress.h"
#include "nodes/CongratulationNode.h"
#include "nodes/GridNode.h"
#include "nodes/LevelNode.h"
#include "nodes/PowerNode.h"
#include "nodes/ProgressNode.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// The animation steps of a swipe, in the order the director declares them.
const std::vector<int> SWIPE_STEPS = {
    AnimationStep::TUTORIAL_SWIPE,     AnimationStep::CRYSTALS_MOVE,
    AnimationStep::CRYSTALS_MERGE,     AnimationStep::FAME_UPDATE,
    AnimationStep::WIN_CRYSTAL_APPEAR, AnimationStep::FAME_CLEAR,
    AnimationStep::WIN_CRYSTAL_RISE,   AnimationStep::CONGRATULATION_APPEAR,
    AnimationStep::FIREWORK,           AnimationStep::CONGRATULATION_DISAPPEAR,
    AnimationStep::SHOW_PROGRESS,      AnimationStep::LEVEL_COMPLETE,
    AnimationStep::WIN_POWER,          AnimationStep::BONUS_PROGRESS,
    AnimationStep::PROGRESS_HOLD,      AnimationStep::SHOW_GAME,
    AnimationStep::START_DELAY,        AnimationStep::BOARD_APPEAR,
    AnimationStep::NEW_CRYSTAL_DELAY,  AnimationStep::NEW_CRYSTAL_APPEAR,
    AnimationStep::DEAD_END_OPEN,      AnimationStep::TUTORIAL_APPEAR};

bool isFireworkSound(const std::string& name) {
    return name == AudioEffect::FIREWORK_1 || name == AudioEffect::FIREWORK_2 ||
           name == AudioEffect::FIREWORK_3;
}

class WinTest : public CraftedGameTest {
protected:
    ProgressNode* track() const { return game().getGameStateNode()->getProgressNode(); }

    /// Steps until the board and the strip rest, noting how far left the level track came
    /// (it waits 500 to the right of the board, and stands at 0 while shown).
    float settleWatchingTrack() {
        float leftmost = track()->getPositionX();
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const bool busy = !game().getActionDirector()->canRunActions(
                                  game().getActionDirector()->getMainQueue()) ||
                              strip()->hasRunningActions();
            if (!busy) {
                break;
            }
            game().step();
            leftmost = std::min(leftmost, track()->getPositionX());
        }
        return leftmost;
    }

    /// The sounds asked for, without the fireworks' (their number is counted apart).
    std::vector<std::string> soundsBesideFireworks() const {
        std::vector<std::string> kept;
        std::copy_if(sounds().begin(), sounds().end(), std::back_inserter(kept),
                     [](const std::string& name) { return !isFireworkSound(name); });
        return kept;
    }
    long fireworks() const {
        return std::count_if(sounds().begin(), sounds().end(), isFireworkSound);
    }
};

// Level 2's first win, the whole way from the swipe: the two type-1 gems merge into the
// first type 2; the congratulation names it, the win sound plays with 9 fireworks, the gem
// visits its level on the track, the power runs up by 18, and the next board plays level 3
// with the strip grown by slot 3.
TEST_F(WinTest, FirstWinAtLevelTwo) {
    boot({.board = {"....", "....", "....", "11.."}, .level = 2});
    game().getFakeBackend()->clearCalls();
    game().swipe(-150.0f, 0.0f);

    // The model is ahead of the screen: everything is decided by the end of the swipe.
    Progress* progress = state()->getProgress();
    EXPECT_EQ(progress->getCurrentLevelType(), 3);
    EXPECT_TRUE(progress->getLevel(2)->isCompleted());
    EXPECT_EQ(state()->getPower()->getAmount(), 18);
    EXPECT_EQ(state()->getGrid()->getCrystals().size(), 2u) << "a fresh board of two gems";
    const std::vector<FakePlatformBackend::Call> reports =
        game().getFakeBackend()->getCalls("logEvent");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0].arguments, ElementsAre("LEVEL", "COMPLETE_LEVEL_01"));
    EXPECT_EQ(reports[0].parameters.at("LEVEL_NUMBER"), "1") << "reported before moving on";
    // Level 2 is the first of the track: its first win earns the first achievement.
    EXPECT_THAT(reports[1].arguments, ElementsAre("ACHIEVEMENT", "UNLOCK_FIRST_STEP"));

    EXPECT_LT(settleWatchingTrack(), 1.0f) << "the view swapped to the level track";

    CongratulationNode* congratulation = game().getGameStateNode()->getCongratulationNode();
    ASSERT_NE(congratulation->getTextLabel(), nullptr);
    EXPECT_EQ(congratulation->getTextLabel()->getString(), "ALLOWI!");
    EXPECT_THAT(soundsBesideFireworks(),
                ElementsAre(AudioEffect::CRYSTAL_MOVE_2, AudioEffect::CRYSTAL_MERGE_2,
                            AudioEffect::WIN_APPEAR_1, AudioEffect::CRYSTAL_COMPLETE,
                            AudioEffect::POWER_UP_1, AudioEffect::CRYSTAL_APPEAR_1))
        << "the move's sound set is the seeded draw's";
    EXPECT_EQ(fireworks(), 9);
    EXPECT_EQ(game().getGameStateNode()->getPowerNode()->getAmountLabel()->getString(), "18");

    // Everything is back in the game view; the level's mark shows its gem.
    EXPECT_EQ(track()->getPositionX(), 500.0f);
    EXPECT_EQ(game().getGameStateNode()->getGridNode()->getPositionX(), 0.0f);
    EXPECT_EQ(strip()->getPosition(), (engine::Vec2{0.0f, 515.0f}));
    EXPECT_EQ(track()->getLevelNode(2)->getCrystalNode()->getScale(), 1.0f);
    EXPECT_EQ(game().getGameStateNode()->getWinCrystalNode()->getScale(), 0.0f);

    // The strip reaches level 3's target now and follows the new board's best gem.
    const Fame* fame = state()->getFame();
    const int best = state()->getGrid()->getBestCrystal()->getType();
    EXPECT_EQ(fame->getMaxValue(), 3);
    EXPECT_EQ(fame->getCurrentValue(), best);
    EXPECT_EQ(strip()->getCurrentType(), best);
    EXPECT_EQ(effort(3)->getScale(), 1.0f);
    EXPECT_EQ(effort(4)->getScale(), 0.0f);
    EXPECT_EQ(effort(best)->getPosition(), FameNode::getCenterEffortPosition());
    for (int type = 0; type <= 3; ++type) {
        EXPECT_EQ(isTaken(type), type <= best) << "mark of type " << type;
    }
}

struct WinRow {
    const char* name;
    SavedGame saved;
    bool wins;
    int reward;         // power gained
    int nextLevel;      // current level afterwards
    bool firstWin;      // the level's first win: the gem visits the track
    std::string sound;  // the win sound
};

class WinRowsTest : public WinTest, public ::testing::WithParamInterface<WinRow> {};

// The win test of one turn, on boards of every kind: only the best gem's type counts, a
// repeated win pays without the visit to the track, and the last level stays current.
TEST_P(WinRowsTest, ChecksTheBestGemAgainstTheLevel) {
    const WinRow& row = GetParam();
    boot(row.saved);
    const int powerBefore = state()->getPower()->getAmount();
    const Board before = board();
    engine::RefPtr<DataHolder> holder(DataHolder::create());

    EXPECT_EQ(callStep(ActionStep::CHECK_WIN, holder.get(), SWIPE_STEPS), row.wins);
    const int t = row.wins ? state()->getGrid()->getBestCrystal()->getType() : 0;
    const float leftmost = settleWatchingTrack();

    EXPECT_EQ(state()->getPower()->getAmount(), powerBefore + row.reward);
    EXPECT_EQ(state()->getProgress()->getCurrentLevelType(), row.nextLevel);
    EXPECT_EQ(board(), before) << "the win test itself leaves the board alone";
    if (!row.wins) {
        EXPECT_EQ(holder->getIntData(DataKey::UPGRADE_PROGRESS, 0), 0);
        EXPECT_TRUE(sounds().empty());
        return;
    }
    EXPECT_EQ(holder->getIntData(DataKey::UPGRADE_PROGRESS, 0), 20 * t + 20);
    EXPECT_TRUE(state()->getProgress()->getLevel(row.saved.level)->isCompleted());
    EXPECT_EQ(fireworks(), 3 * t + 3);
    const std::vector<std::string> others = soundsBesideFireworks();
    ASSERT_FALSE(others.empty());
    EXPECT_EQ(others.front(), row.sound);
    const bool completeSound =
        std::find(others.begin(), others.end(), AudioEffect::CRYSTAL_COMPLETE) != others.end();
    EXPECT_EQ(completeSound, row.firstWin);
    EXPECT_EQ(leftmost < 1.0f, row.firstWin) << "the track showed (leftmost " << leftmost << ")";
    EXPECT_EQ(track()->getPositionX(), 500.0f);
}

std::vector<int> levelsUpTo(int last) {
    std::vector<int> levels;
    for (int type = 2; type <= last; ++type) {
        levels.push_back(type);
    }
    return levels;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WinRowsTest,
    ::testing::Values(
        WinRow{"level 2 first win",
               {.board = {"....", "....", "....", "2.1."}, .level = 2},
               true,
               18,
               3,
               true,
               AudioEffect::WIN_APPEAR_1},
        WinRow{"level 5 won by a best gem of type 5",
               {.board = {"....", "....", ".3..", "5.1."}, .level = 5, .completed = levelsUpTo(4)},
               true,
               36,
               6,
               true,
               AudioEffect::WIN_APPEAR_2},
        WinRow{"level 5 not won beside a type 6",
               {.board = {"....", "....", ".5..", "6.1."},
                .level = 5,
                .completed = levelsUpTo(4),
                .fameMax = 6},
               false,
               0,
               5,
               false,
               ""},
        WinRow{"level 4 won a second time",
               {.board = {"....", "....", "....", "4.1."}, .level = 4, .completed = levelsUpTo(4)},
               true,
               30,
               5,
               false,
               AudioEffect::WIN_APPEAR_1},
        WinRow{
            "level 11 first Miravel",
            {.board = {"....", "....", "....", "b.1."}, .level = 11, .completed = levelsUpTo(10)},
            true,
            72,
            11,
            true,
            AudioEffect::WIN_APPEAR_4},
        WinRow{
            "level 11 kept after another Miravel",
            {.board = {"....", "....", "....", "b.1."}, .level = 11, .completed = levelsUpTo(11)},
            true,
            72,
            11,
            false,
            AudioEffect::WIN_APPEAR_4}),
    CaseName());

// A reward past the int range stops at its top: the amount never wraps to a debt.
TEST_F(WinTest, RewardSaturatesAtTheTopOfThePowerRange) {
    boot({.board = {"....", "....", "....", "2.1."}, .level = 2});
    state()->getPower()->setAmount(std::numeric_limits<int>::max() - 5);
    engine::RefPtr<DataHolder> holder(DataHolder::create());

    EXPECT_TRUE(callStep(ActionStep::CHECK_WIN, holder.get(), SWIPE_STEPS));
    EXPECT_EQ(state()->getPower()->getAmount(), std::numeric_limits<int>::max());
}

// After a win the board empties: the model at once, the screen two gems at a time in a random
// order, an odd last gem alone.
TEST_F(WinTest, ClearingFiveGemsVanishesInTwoPairsAndOne) {
    boot({.board = {"....", ".3..", "..1.", "2.01"}, .level = 3});
    GridNode* gridNode = game().getGameStateNode()->getGridNode();
    ASSERT_EQ(gridNode->getCrystalLayer()->getChildrenCount(), 5u);
    engine::RefPtr<DataHolder> holder(DataHolder::create());

    EXPECT_TRUE(callStep(ActionStep::CLEAR_GRID, holder.get(), SWIPE_STEPS));
    EXPECT_TRUE(state()->getGrid()->getCrystals().empty());
    EXPECT_EQ(state()->getGrid()->getFreePositions().size(), 16u);
    EXPECT_EQ(state()->getFame()->getCurrentValue(), -1);

    std::vector<std::size_t> counts{gridNode->getCrystalLayer()->getChildrenCount()};
    for (int frame = 0; frame < 600 && counts.back() > 0; ++frame) {
        game().step();
        const std::size_t now = gridNode->getCrystalLayer()->getChildrenCount();
        if (now != counts.back()) {
            counts.push_back(now);
        }
    }
    EXPECT_THAT(counts, ElementsAre(5u, 3u, 1u, 0u));
    settleAll();
    for (int type = 0; type <= 3; ++type) {
        EXPECT_FALSE(isTaken(type)) << "mark of type " << type;
    }
}

// A seeded game replays exactly, a win included: the same dumps, and the board cleared in
// the same order, since the clearing shuffles with the game's own random source. Other seeds
// clear in other orders.
TEST_F(WinTest, SeededWinReplaysExactly) {
    const SavedGame saved{.board = {"0..1", "1...", "0...", "11.."}, .level = 2};
    struct Run {
        nlohmann::json dump;
        std::vector<std::vector<engine::Vec2>> cleared;  // positions vanishing, frame by frame
    };
    const auto play = [&](std::uint32_t seed) {
        Run run;
        boot(saved, seed);
        game().swipe(-150.0f, 0.0f);
        engine::Node* layer = game().getGameStateNode()->getGridNode()->getCrystalLayer();
        std::map<engine::Node*, engine::Vec2> shown;
        for (int frame = 0; frame < 60 * 60 && !game().getActionDirector()->canRunActions(
                                                   game().getActionDirector()->getMainQueue());
             ++frame) {
            std::map<engine::Node*, engine::Vec2> now;
            for (engine::Node* child : layer->getChildren()) {
                now[child] = child->getPosition();
            }
            std::vector<engine::Vec2> gone;
            for (const auto& [node, position] : shown) {
                if (!now.count(node)) {
                    gone.push_back(position);
                }
            }
            if (!gone.empty()) {
                std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) {
                    return a.x != b.x ? a.x < b.x : a.y < b.y;
                });
                run.cleared.push_back(gone);
            }
            shown = now;
            game().step();
        }
        settleAll();
        run.dump = game().dump();
        return run;
    };

    const Run first = play(7);
    const Run second = play(7);
    EXPECT_EQ(first.dump, second.dump);
    EXPECT_EQ(first.dump["current_level"], 3) << "the swipe won level 2";
    // The gem merged away first; then the five left vanish as two pairs and one.
    ASSERT_EQ(first.cleared.size(), 4u);
    EXPECT_EQ(first.cleared[1].size(), 2u);
    EXPECT_EQ(first.cleared[2].size(), 2u);
    EXPECT_EQ(first.cleared[3].size(), 1u);
    EXPECT_EQ(first.cleared, second.cleared);

    bool anotherOrder = false;
    for (std::uint32_t seed = 1; seed <= 6 && !anotherOrder; ++seed) {
        anotherOrder = play(seed).cleared != first.cleared;
    }
    EXPECT_TRUE(anotherOrder) << "the clearing order never changed with the seed";
}

}  // namespace
