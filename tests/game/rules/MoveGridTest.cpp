/*
 * Checks the board rules by laying out gems as text, swiping, and reading the board back as text.
 * Some tests call a single action step through `move()` or the action director and read the counts
 * it leaves in a data holder. Others send a real swipe and settle the game, so the whole turn
 * runs, including the new gem and the tutorial's own checks. A fresh game starts in the tutorial,
 * which refuses some swipes, so tests of the ordinary rules mark it finished before they set up a
 * board.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "action/ActionDirector.h"
#include "action/ActionStep.h"
#include "action/AnimationBuilder.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/GridHelper.h"
#include "model/Progress.h"
#include "nodes/CrystalNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "shell/RootNode.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"

namespace {

/// A board written as text, top row first: '.' is free, a digit or letter a gem type
/// ('a' = 10, 'b' = 11).
using Board = std::vector<std::string>;

class RulesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests can rely on a booted game
    // that has come to rest.
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        ASSERT_TRUE(game.settle());
    }

    Grid* grid() const { return game.getGameState()->getGrid(); }

    /// A tap on the sky above the board, where no button is: it moves the tutorial on.
    void tapAboveTheBoard() {
        game.tap(225.0f, 750.0f);
        game.settle();
    }

    /// Replaces the board, in the model and on screen.
    void setBoard(const Board& rows) {
        GridNode* gridNode = game.getGameStateNode()->getGridNode();
        auto crystals = grid()->getCrystals();  // a copy: removing while walking
        for (const auto& [key, crystal] : crystals) {
            // The screen node is looked up by the gem's id, so this comes before the gem leaves
            // the model. A gem without a node is only taken out of the model.
            if (auto* node = gridNode->getCrystalNode(crystal->getId())) {
                node->removeFromParentAndCleanup(true);
            }
            grid()->removeCrystal(crystal.get(), Grid::convertToPosition(key));
        }
        // Needs four rows of four characters, as nothing here checks the size. Text row 0 is the
        // top of the board, which is y = 3 in the grid, hence the `3 - row` below.
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 4; ++x) {
                const char c = rows[row][x];
                if (c == '.') {
                    continue;
                }
                // '7' gives type 7 and 'b' gives 10 + 1 = 11. Other characters are not rejected,
                // they just turn into odd type numbers.
                const int type = c >= 'a' ? 10 + (c - 'a') : c - '0';
                GridHelper::addCrystal(game.getRootNode(), {float(x), float(3 - row)}, type);
            }
        }
    }

    Board board() const {
        // Starts with every cell free, so only the occupied ones need writing.
        Board rows(4, "....");
        for (const auto& [key, crystal] : grid()->getCrystals()) {
            const engine::Vec2 cell = Grid::convertToPosition(key);
            const int type = crystal->getType();
            // The reverse of `setBoard()`: a gem of type 11 at x = 2, y = 0 becomes 'b' in
            // `rows[3][2]`.
            rows[3 - int(cell.y)][int(cell.x)] = char(type < 10 ? '0' + type : 'a' + type - 10);
        }
        return rows;
    }

    /// Runs the move step alone, as a swipe's request would, and keeps its data holder.
    bool move(float dx, float dy) {
        // Each call starts a new holder, so the counts a test reads belong to its latest move
        // alone.
        holder = DataHolder::create();
        engine::Vec2 swipe{dx, dy};
        // The result tells whether the swipe was accepted. No frames are stepped and no new gem is
        // added, so `board()` right afterwards shows just the slide and its merges.
        return game.getActionDirector()->callActionHandlers<engine::Vec2>(
            AnimationBuilder::create(), ActionStep::MOVE_GRID, &swipe, holder);
    }

    GameHarness game;
    // Null until the first `move()`, and a plain pointer that does not keep the holder alive. Read
    // it straight after the move, before stepping any frames.
    DataHolder* holder = nullptr;
};

// One swipe and what the move step alone makes of it, so `after` holds no newly dealt gem.
struct SwipeRow {
    const char* name;
    Board before;
    // Positive dx is to the right, positive dy is up.
    float dx, dy;
    Board after;
    int merges;
    std::map<int, int> madeByType;  // NEW_CRYSTAL_BASE + type → count
};

class SwipeRowsTest : public RulesTest, public ::testing::WithParamInterface<SwipeRow> {};

// Every row must be a swipe that is accepted, since the move is asserted and one move is expected
// in the holder.
TEST_P(SwipeRowsTest, SlidesAndMerges) {
    const SwipeRow& row = GetParam();
    game.getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    setBoard(row.before);
    ASSERT_TRUE(move(row.dx, row.dy));
    EXPECT_EQ(board(), row.after);
    EXPECT_EQ(holder->getIntData(DataKey::MERGES, 0), row.merges);
    // Counts the swipe, not the gems: it is 1 whether four gems move or one.
    EXPECT_EQ(holder->getIntData(DataKey::MOVES, 0), 1);
    // The same 20 is expected with no merge, one merge or two.
    EXPECT_EQ(holder->getIntData(DataKey::UPGRADE_PROGRESS, 0), 20);
    // Goes through all twelve types, not just those in the map, so a gem counted under the wrong
    // type fails too. A type missing from the map must count 0.
    for (int type = 0; type < 12; ++type) {
        auto found = row.madeByType.find(type);
        EXPECT_EQ(holder->getIntData(DataKey::NEW_CRYSTAL_BASE + type, 0),
                  found == row.madeByType.end() ? 0 : found->second)
            << "type " << type;
    }
    // Rows without any merge are included, so a plain slide has to choose a sound as well.
    EXPECT_FALSE(holder->getStringData(DataKey::APPEAR_SOUND, "").empty());
}

// Merging starts at the edge the gems move towards, and a gem made in this swipe stays out of
// further merges. So "2222" to the right gives two 3s and not a 4, and "223." ends as "..33" with
// its new 3 resting beside the old one. In ColumnUpThree the upper two 0s join and the last slides
// up beneath them. A swipe is horizontal only if dx is larger than dy in size: 30 against 30 is
// vertical, -30 against 29 horizontal. 3e9 is above the largest 32-bit int, 2147483647, so the
// direction must be worked out without squeezing it into one.
INSTANTIATE_TEST_SUITE_P(Rows, SwipeRowsTest,
                         ::testing::Values(SwipeRow{"FourEqualPairUp",
                                                    {"....", "....", "....", "2222"},
                                                    100,
                                                    0,
                                                    {"....", "....", "....", "..33"},
                                                    2,
                                                    {{3, 2}}},
                                           SwipeRow{"NewGemDoesNotMergeAgain",
                                                    {"....", "....", "....", "223."},
                                                    100,
                                                    0,
                                                    {"....", "....", "....", "..33"},
                                                    1,
                                                    {{3, 1}}},
                                           SwipeRow{"SlidesOverFreeCellsToMerge",
                                                    {"....", "....", "....", "2..2"},
                                                    -100,
                                                    0,
                                                    {"....", "....", "....", "3..."},
                                                    1,
                                                    {{3, 1}}},
                                           SwipeRow{"ColumnUp",
                                                    {"....", ".0..", "....", ".0.."},
                                                    0,
                                                    100,
                                                    {".1..", "....", "....", "...."},
                                                    1,
                                                    {{1, 1}}},
                                           SwipeRow{"ColumnUpThree",
                                                    {".0..", "....", ".0..", ".0.."},
                                                    0,
                                                    100,
                                                    {".1..", ".0..", "....", "...."},
                                                    1,
                                                    {{1, 1}}},
                                           SwipeRow{"DiagonalCountsAsVertical",
                                                    {"....", "....", "....", "1..."},
                                                    30,
                                                    30,
                                                    {"1...", "....", "....", "...."},
                                                    0,
                                                    {}},
                                           SwipeRow{"NearlyDiagonalIsHorizontal",
                                                    {"....", "....", "....", "...1"},
                                                    -30,
                                                    29,
                                                    {"....", "....", "....", "1..."},
                                                    0,
                                                    {}},
                                           // Components far beyond the int range.
                                           SwipeRow{"HugeRightIsRight",
                                                    {"....", "....", "....", "1..."},
                                                    3e9f,
                                                    0,
                                                    {"....", "....", "....", "...1"},
                                                    0,
                                                    {}},
                                           SwipeRow{"HugeLeftIsLeft",
                                                    {"....", "....", "....", "...1"},
                                                    -3e9f,
                                                    0,
                                                    {"....", "....", "....", "1..."},
                                                    0,
                                                    {}},
                                           SwipeRow{"HugeDownIsDown",
                                                    {"1...", "....", "....", "...."},
                                                    5,
                                                    -1e30f,
                                                    {"....", "....", "....", "1..."},
                                                    0,
                                                    {}}),
                         CaseName());

// Pins the shortest swipe that counts: 19.9 is refused and leaves the board alone, exactly 20 is
// accepted.
TEST_F(RulesTest, ShortSwipesMoveNothing) {
    game.getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    setBoard({"....", "....", "....", "...1"});
    EXPECT_FALSE(move(-19.9f, 0));
    EXPECT_EQ(board(), (Board{"....", "....", "....", "...1"}));
    EXPECT_TRUE(move(-20.0f, 0));
    EXPECT_EQ(board(), (Board{"....", "....", "....", "1..."}));
}

// The whole way from a touch: a drag far off the screen still moves the gems its own way.
TEST_F(RulesTest, HugeSwipeMovesItsOwnWay) {
    game.getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    setBoard({"....", "....", "....", "1..."});
    game.swipe(3e9f, 0);
    game.settle();
    // Looks at single cells instead of the whole board, because a full turn also deals a new gem.
    EXPECT_EQ(board()[3][3], '1');
    EXPECT_EQ(board()[3][0], '.');
}

// On this chequer no cell is free and no neighbours are equal, so no direction can slide or merge
// anything. The full turn is run each time to show that a refused swipe brings no gem either.
TEST_F(RulesTest, FullBoardWithoutEqualNeighboursRefusesEverySwipeAndGetsNoGem) {
    game.getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    const Board full{"0101", "1010", "0101", "1010"};
    setBoard(full);
    for (auto [dx, dy] :
         std::vector<std::pair<float, float>>{{100, 0}, {-100, 0}, {0, 100}, {0, -100}}) {
        game.swipe(dx, dy);
        game.settle();
        EXPECT_EQ(board(), full);
    }
}

TEST_F(RulesTest, TutorialOpensOnItsOwnBoardAndAsksForAHorizontalSwipe) {
    // A new player: the opening board is the tutorial's, under its greeting.
    EXPECT_EQ(game.getGameState()->getTutorialState(), GameState::TUTORIAL_NEW);
    EXPECT_EQ(board(), (Board{"....", ".00.", "....", "...."}));
    tapAboveTheBoard();  // the greeting gives way to the screen that asks for the swipe

    game.swipe(0, 150);  // vertical: refused, nothing moves
    game.settle();
    EXPECT_EQ(board(), (Board{"....", ".00.", "....", "...."}));
    EXPECT_EQ(game.getGameState()->getTutorialState(), GameState::TUTORIAL_NEW);

    game.swipe(-150, 0);  // the swipe it asks for: the gems merge, the tutorial gem follows
    game.settle();
    EXPECT_EQ(game.getGameState()->getTutorialState(), GameState::TUTORIAL_SWIPED_LEFT);
    // The two 0s became the 1 in the upper of these rows. The tutorial's gem is another 1 right
    // below it, which sets up the vertical merge asked for next.
    EXPECT_EQ(board(), (Board{"....", "1...", "1...", "...."}));
    for (int screen = 0; screen < 3; ++screen) {
        tapAboveTheBoard();  // joined, the new gem, the fame strip: then the vertical swipe
    }

    game.swipe(100, 0);  // now only a vertical one will do
    game.settle();
    // A refused horizontal swipe leaves both 1s in place, so the upward swipe below still has its
    // pair.
    EXPECT_EQ(board(), (Board{"....", "1...", "1...", "...."}));
    game.swipe(0, 100);
    game.settle();
    EXPECT_EQ(game.getGameState()->getTutorialState(), GameState::TUTORIAL_SWIPED_VERTICAL);
    // The vertical merge makes the first type-2 gem: level 2 is won, the board dealt again.
    EXPECT_EQ(game.getGameState()->getProgress()->getCurrentLevelType(), 3);
    EXPECT_EQ(grid()->getCrystals().size(), 2u);
}

// The mirror of the left swipe: the merged gem and the tutorial's gem stand in the right column,
// still one above the other, and the state records which side was chosen.
TEST_F(RulesTest, RightSwipeInTheTutorialRemembersTheSide) {
    tapAboveTheBoard();
    game.swipe(150, 0);
    game.settle();
    EXPECT_EQ(game.getGameState()->getTutorialState(), GameState::TUTORIAL_SWIPED_RIGHT);
    EXPECT_EQ(board(), (Board{"....", "...1", "...1", "...."}));
}

TEST_F(RulesTest, LastFreeCellGetsTheNewGem) {
    game.getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    // In "23.2" the last 2 stays, the 3 moves to x = 2 and the first 2 to x = 1. That leaves
    // ".232" with x = 0 as the only free cell on the board.
    setBoard({"0123", "4567", "8901", "23.2"});
    game.swipe(100, 0);  // the bottom row's 3 slides right, freeing only its own cell
    game.settle();
    const Board after = board();
    EXPECT_EQ(after[3].substr(1), "232");
    // The new gem's type is left open, only that the cell is filled.
    EXPECT_NE(after[3][0], '.');
    EXPECT_TRUE(grid()->getFreePositions().empty());
}

TEST_F(RulesTest, NewLevelBoardHasTwoGemsOnTwoCells) {
    game.getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    // Repeated because the dealt gems can differ from round to round. Each round clears the board
    // first, so the count of two covers only that deal.
    for (int round = 0; round < 20; ++round) {
        setBoard({"....", "....", "....", "...."});
        // Hides the fixture's member of the same name, which stays untouched here.
        auto* holder = DataHolder::create();
        ASSERT_TRUE(game.getActionDirector()->callActionHandlers(AnimationBuilder::create(),
                                                                 ActionStep::INIT_GRID, holder));
        ASSERT_EQ(grid()->getCrystals().size(), 2u);
        int zeros = 0, ones = 0;
        for (const auto& [key, crystal] : grid()->getCrystals()) {
            // Must hold before the count below, which would take any type other than 0 for a 1.
            ASSERT_LE(crystal->getType(), 1);
            (crystal->getType() == 0 ? zeros : ones)++;
        }
        // The holder has to agree with the board: a deal of one 0 and one 1 must leave 1 under
        // each key, two 0s must leave 2 and 0.
        EXPECT_EQ(holder->getIntData(DataKey::NEW_CRYSTAL_BASE + 0, 0), zeros);
        EXPECT_EQ(holder->getIntData(DataKey::NEW_CRYSTAL_BASE + 1, 0), ones);
    }
}

// Both checks come right after the post, with no settling in between, so the flag has to change
// while the event is being handled.
TEST_F(RulesTest, SoundSwitchFlipsTheFlag) {
    ASSERT_TRUE(game.getGameState()->isAudioEnabled());
    game.post("audio_switch");
    EXPECT_FALSE(game.getGameState()->isAudioEnabled());
    game.settle();
    game.post("audio_switch");
    EXPECT_TRUE(game.getGameState()->isAudioEnabled());
}

}  // namespace
