/*
 * Checks the 4 by 4 board: placing, moving, merging and removing gems, and the searches over them.
 * The grid keeps two records in step, the gems by cell and an ordered list of free cells; most
 * operations are judged by both. Taking a cell preserves the order of the other free cells, while
 * a freed cell goes to the end. A gem on the board is kept alive by the grid's reference, so
 * several tests drain the pool first to expose wrong counts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "model/Crystal.h"
#include "model/Grid.h"
#include "support/CaseName.h"

namespace {

using engine::Vec2;

// The free list's starting order: x outside, y inside, so cell (x, y) has index x * 4 + y.
std::vector<Vec2> columnMajor() {
    std::vector<Vec2> cells;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            cells.push_back(Vec2{static_cast<float>(x), static_cast<float>(y)});
        }
    }
    return cells;
}

// Order matters here: the same cells in another sequence are not equal. Exact float comparison is
// fine because the cells are whole numbers.
bool sameCells(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y) {
            return false;
        }
    }
    return true;
}

class GridTest : public ::testing::Test {
protected:
    void SetUp() override { grid = Grid::create(); }
    void TearDown() override {
        grid = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    // Returns the gem even if the grid refuses the cell. The pointer is not owned by the caller:
    // after a drain it is valid only while something else, such as the grid, holds the gem.
    Crystal* place(int type, float x, float y) {
        Crystal* crystal = Crystal::create(type);
        grid->addCrystal(crystal, Vec2{x, y});
        return crystal;
    }

    engine::RefPtr<Grid> grid;
};

// A key is x * 10 + y, so (1, 2) becomes 12 and 33 turns back into (3, 3).
TEST(GridKeyTest, KeysAndCellsConvertBothWays) {
    struct Case {
        Vec2 cell;
        int key;
    };
    const Case cases[] = {{{0, 0}, 0}, {{0, 3}, 3}, {{1, 2}, 12}, {{3, 0}, 30}, {{3, 3}, 33}};
    for (const Case& c : cases) {
        EXPECT_EQ(Grid::convertToKey(c.cell), c.key);
        const Vec2 back = Grid::convertToPosition(c.key);
        EXPECT_EQ(back.x, c.cell.x);
        EXPECT_EQ(back.y, c.cell.y);
    }
}

// A coordinate is in bounds from 0 up to but not including 4. The test does not ask for whole
// numbers, so 3.9 passes although it names no cell.
TEST(GridKeyTest, BoundsAreHalfOpenFloatTests) {
    EXPECT_TRUE(Grid::isPositionInBound(Vec2{0, 0}));
    EXPECT_TRUE(Grid::isPositionInBound(Vec2{3.9f, 3}));
    EXPECT_FALSE(Grid::isPositionInBound(Vec2{4, 0}));
    EXPECT_FALSE(Grid::isPositionInBound(Vec2{0, -0.1f}));
    EXPECT_FALSE(Grid::isPositionInBound(Vec2{-1, 2}));
}

TEST_F(GridTest, FreshGridHasEveryCellFreeInColumnMajorOrder) {
    EXPECT_TRUE(sameCells(grid->getFreePositions(), columnMajor()));
    EXPECT_TRUE(grid->getCrystals().empty());
    EXPECT_TRUE(grid->hasAvailablePosition());
    EXPECT_EQ(grid->getBestCrystal(), nullptr);
    EXPECT_FALSE(grid->hasAvailableMerge());
}

TEST_F(GridTest, PlacingKeepsTheOrderAndFreeingAppends) {
    Crystal* crystal = place(0, 1, 2);
    std::vector<Vec2> expected = columnMajor();
    // Index 1 * 4 + 2 = 6; the cells after it keep their order.
    expected.erase(expected.begin() + 6);  // (1, 2)
    EXPECT_TRUE(sameCells(grid->getFreePositions(), expected));
    EXPECT_FALSE(grid->isPositionAvailable(Vec2{1, 2}));
    EXPECT_EQ(grid->getCrystalAt(Vec2{1, 2}), crystal);

    grid->removeCrystal(crystal, Vec2{1, 2});
    expected.push_back(Vec2{1, 2});
    EXPECT_TRUE(sameCells(grid->getFreePositions(), expected));
    EXPECT_EQ(grid->getCrystalAt(Vec2{1, 2}), nullptr);
}

TEST_F(GridTest, RemoveErasesByCellWhateverGemIsNamed) {
    place(2, 0, 0);
    Crystal* stranger = Crystal::create(2);
    // The gem passed in is not the one on the cell, yet the cell is emptied: the position decides.
    grid->removeCrystal(stranger, Vec2{0, 0});
    EXPECT_EQ(grid->getCrystalAt(Vec2{0, 0}), nullptr);
    EXPECT_EQ(grid->getFreePositions().back().x, 0.0f);
    EXPECT_EQ(grid->getFreePositions().back().y, 0.0f);
}

// A duplicate entry would make the cell count twice in the number of free cells.
TEST_F(GridTest, FreeingAFreeCellDoesNotListItTwice) {
    grid->removeCrystal(nullptr, Vec2{2, 2});
    EXPECT_TRUE(sameCells(grid->getFreePositions(), columnMajor()));
}

TEST_F(GridTest, ReplacingAGemReleasesTheOldOne) {
    engine::RefPtr<Crystal> old = Crystal::create(1);
    grid->addCrystal(old, Vec2{2, 3});
    engine::AutoreleasePool::getInstance().drain();
    // One reference is the test's, the other the grid's.
    EXPECT_EQ(old->getReferenceCount(), 2u);

    Crystal* replacement = place(4, 2, 3);
    EXPECT_EQ(old->getReferenceCount(), 1u);
    EXPECT_EQ(grid->getCrystalAt(Vec2{2, 3}), replacement);
    // The cell was already taken, so replacing its gem must not remove another free cell.
    EXPECT_EQ(grid->getFreePositions().size(), 15u);
}

// Placing and removing are both tried on each bad cell, and neither may touch the gems or the free
// list. (1.5, 2) lies within the bounds but between cells, so the bounds test alone is not enough
// to reject it.
TEST_F(GridTest, BadPlacementsAreIgnored) {
    struct Case {
        const char* what;
        Vec2 cell;
    };
    const Case cases[] = {{"left of the board", {-1, 0}},
                          {"above the board", {0, 4}},
                          {"far away", {7, 9}},
                          {"between cells", {1.5f, 2}}};
    for (const Case& c : cases) {
        grid->addCrystal(Crystal::create(0), c.cell);
        EXPECT_TRUE(grid->getCrystals().empty()) << c.what;
        EXPECT_TRUE(sameCells(grid->getFreePositions(), columnMajor())) << c.what;
        grid->removeCrystal(nullptr, c.cell);
        EXPECT_TRUE(sameCells(grid->getFreePositions(), columnMajor())) << c.what;
    }
    grid->addCrystal(nullptr, Vec2{1, 1});
    EXPECT_TRUE(grid->getCrystals().empty());
    EXPECT_TRUE(grid->isPositionAvailable(Vec2{1, 1}));
}

TEST_F(GridTest, MoveKeepsTheOnlyReferencedGemAlive) {
    Crystal* crystal = place(3, 0, 1);
    engine::AutoreleasePool::getInstance().drain();
    ASSERT_EQ(crystal->getReferenceCount(), 1u);  // held by the map alone

    // The grid's reference is the last one, so a move that dropped it before storing the gem again
    // would destroy the gem midway. The free list loses (0, 3) and gains (0, 1) at its end,
    // leaving 15.
    grid->moveCrystal(crystal, Vec2{0, 1}, Vec2{0, 3});
    ASSERT_EQ(grid->getCrystalAt(Vec2{0, 3}), crystal);
    EXPECT_EQ(crystal->getType(), 3);
    EXPECT_EQ(grid->getCrystalAt(Vec2{0, 1}), nullptr);
    EXPECT_EQ(grid->getFreePositions().back().y, 1.0f);
    EXPECT_EQ(grid->getFreePositions().size(), 15u);
}

// The target survives as the same object with the same id and goes from type 3 to 4. The moving
// gem leaves the board with its type unchanged, and its old cell is appended to the free list.
TEST_F(GridTest, MergeRaisesTheTargetAndFreesTheMovingCellLast) {
    engine::RefPtr<Crystal> moving = place(3, 0, 2);
    Crystal* target = place(3, 3, 2);
    const int targetId = target->getId();

    grid->mergeCrystals(moving, Vec2{0, 2}, target, Vec2{3, 2});
    EXPECT_EQ(grid->getCrystals().size(), 1u);
    Crystal* merged = grid->getCrystalAt(Vec2{3, 2});
    ASSERT_EQ(merged, target);
    EXPECT_EQ(merged->getId(), targetId);
    EXPECT_EQ(merged->getType(), 4);
    EXPECT_EQ(grid->getCrystalAt(Vec2{0, 2}), nullptr);
    EXPECT_EQ(grid->getFreePositions().back().x, 0.0f);
    EXPECT_EQ(grid->getFreePositions().back().y, 2.0f);
    EXPECT_EQ(moving->getType(), 3);  // the moving gem leaves the model untouched
}

TEST_F(GridTest, CrystalAtIsNullOffTheBoardAndOnFreeCells) {
    place(1, 0, 0);
    place(1, 3, 3);
    // Four cells lie one step outside each edge; (1, 1) is on the board but free. All give null.
    for (const Vec2 cell : {Vec2{-1, 0}, Vec2{0, -1}, Vec2{4, 3}, Vec2{3, 4}, Vec2{1, 1}}) {
        EXPECT_EQ(grid->getCrystalAt(cell), nullptr) << cell.x << "," << cell.y;
    }
    EXPECT_NE(grid->getCrystalAt(Vec2{3, 3}), nullptr);
}

TEST_F(GridTest, PositionOfAGemNotOnTheBoardIsTheOrigin) {
    Crystal* placed = place(2, 2, 1);
    const Vec2 cell = grid->getPosition(placed);
    EXPECT_EQ(cell.x, 2.0f);
    EXPECT_EQ(cell.y, 1.0f);
    // (0, 0) is also a real cell, so the result alone cannot tell a missing gem from one at the
    // origin.
    const Vec2 none = grid->getPosition(Crystal::create(2));
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

struct FarthestCase {
    const char* what;
    std::vector<Vec2> gems;
    Vec2 start;
    Vec2 direction;
    Vec2 expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's description
// where it would otherwise dump the struct's bytes.
void PrintTo(const FarthestCase& c, std::ostream* os) {
    *os << c.what;
}

class FarthestTest : public GridTest, public ::testing::WithParamInterface<FarthestCase> {};

// The search walks from the start one step at a time and returns the last free cell before a gem
// or wall. If the first step is blocked, the start itself comes back.
TEST_P(FarthestTest, StopsAtTheWallOrTheFirstGem) {
    const FarthestCase& c = GetParam();
    for (const Vec2& cell : c.gems) {
        place(0, cell.x, cell.y);
    }
    const Vec2 result = grid->findFartherestPosition(c.start, c.direction);
    EXPECT_EQ(result.x, c.expected.x);
    EXPECT_EQ(result.y, c.expected.y);
}

// In "down never jumps" the gem at (2, 1) stops the walk at (2, 2), although (2, 0) beyond it is
// free. A zero direction must end at the start instead of stepping forever.
INSTANTIATE_TEST_SUITE_P(
    Cases, FarthestTest,
    ::testing::Values(FarthestCase{"free row to the wall", {{0, 2}}, {0, 2}, {1, 0}, {3, 2}},
                      FarthestCase{"stops before a gem", {{0, 2}, {2, 2}}, {0, 2}, {1, 0}, {1, 2}},
                      FarthestCase{"blocked at once", {{0, 2}, {1, 2}}, {0, 2}, {1, 0}, {0, 2}},
                      FarthestCase{"at the wall already", {{3, 1}}, {3, 1}, {1, 0}, {3, 1}},
                      FarthestCase{"up a column", {{1, 0}}, {1, 0}, {0, 1}, {1, 3}},
                      FarthestCase{"down never jumps", {{2, 3}, {2, 1}}, {2, 3}, {0, -1}, {2, 2}},
                      FarthestCase{"zero direction", {}, {1, 1}, {0, 0}, {1, 1}}),
    [](const auto& info) { return CaseName::from(info.param.what); });

TEST_F(GridTest, AlternatingFullBoardHasNoMergeUntilTwoNeighboursMatch) {
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // A checkerboard of types 0 and 1: neighbours differ in x + y by one, so no two match.
            place((x + y) % 2, static_cast<float>(x), static_cast<float>(y));
        }
    }
    EXPECT_FALSE(grid->hasAvailablePosition());
    EXPECT_FALSE(grid->hasAvailableMerge());

    // The board stays full; giving two vertical neighbours the same type is what creates the
    // merge.
    grid->getCrystalAt(Vec2{2, 0})->setType(5);
    grid->getCrystalAt(Vec2{2, 1})->setType(5);
    EXPECT_TRUE(grid->hasAvailableMerge());
}

TEST_F(GridTest, EqualGemsApartOrDiagonalAreNoMerge) {
    place(2, 0, 0);
    place(2, 1, 1);
    place(2, 3, 0);
    EXPECT_FALSE(grid->hasAvailableMerge());
    // (0, 1) touches both (0, 0) and (1, 1), turning a diagonal pair into real neighbours.
    place(2, 0, 1);
    EXPECT_TRUE(grid->hasAvailableMerge());
}

// Ties go to the lowest key, not to the gem placed first: (0, 3) has key 3 and beats (3, 0) with
// key 30. A higher type wins from any cell, even from the last key, 33.
TEST_F(GridTest, BestGemIsTheFirstOfTheHighestTypeInKeyOrder) {
    place(5, 3, 0);
    Crystal* first = place(5, 0, 3);
    place(4, 1, 1);
    EXPECT_EQ(grid->getBestCrystal(), first);
    Crystal* higher = place(6, 3, 3);
    EXPECT_EQ(grid->getBestCrystal(), higher);
}

// The later placed gem comes first because its key is 2 against 31. A type with no gems gives an
// empty list.
TEST_F(GridTest, GemsByTypeComeInKeyOrder) {
    Crystal* late = place(1, 3, 1);
    Crystal* early = place(1, 0, 2);
    place(2, 1, 0);
    const std::vector<Crystal*> found = grid->getCrystalsByType(1);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], early);
    EXPECT_EQ(found[1], late);
    EXPECT_TRUE(grid->getCrystalsByType(7).empty());
}

// Types 0 to 5 are on the board, but a pick between 0 and 3 may return only 1 or 2. The 300 draws
// let the set show that both are reached.
TEST_F(GridTest, RandomInTypeExcludesBothBounds) {
    for (int type = 0; type < 6; ++type) {
        place(type, static_cast<float>(type % 4), static_cast<float>(type / 4));
    }
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        Crystal* picked = grid->getRandomInType(0, 3);
        ASSERT_NE(picked, nullptr);
        seen.insert(picked->getType());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(GridTest, RandomPicksWithoutCandidatesDoNotCrash) {
    EXPECT_EQ(grid->getRandomInType(0, 3), nullptr);
    place(0, 0, 0);
    place(3, 0, 1);
    // Only the two excluded bounds are on the board, so nothing qualifies; with equal bounds no
    // type lies between them at all.
    EXPECT_EQ(grid->getRandomInType(0, 3), nullptr);
    EXPECT_EQ(grid->getRandomInType(2, 2), nullptr);

    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Skips occupied cells so that the two gems placed above are not replaced.
            if (!grid->getCrystalAt(Vec2{static_cast<float>(x), static_cast<float>(y)})) {
                place(x, static_cast<float>(x), static_cast<float>(y));
            }
        }
    }
    // A full board gives the origin, which is occupied here, so callers need
    // hasAvailablePosition() to know whether the cell can be used.
    const Vec2 none = grid->getRandomAvailablePosition();
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

TEST_F(GridTest, RandomFreeCellIsAlwaysFree) {
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            // Leaves (2, 3) as the single free cell, so each pick has one possible answer.
            if (!(x == 2 && y == 3)) {
                place(0, static_cast<float>(x), static_cast<float>(y));
            }
        }
    }
    for (int i = 0; i < 20; ++i) {
        const Vec2 cell = grid->getRandomAvailablePosition();
        EXPECT_EQ(cell.x, 2.0f);
        EXPECT_EQ(cell.y, 3.0f);
    }

    grid->removeCrystal(nullptr, Vec2{0, 0});
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const Vec2 cell = grid->getRandomAvailablePosition();
        ASSERT_TRUE(grid->isPositionAvailable(cell));
        seen.insert(Grid::convertToKey(cell));
    }
    // Keys 0 and 23 stand for (0, 0) and (2, 3): both the newly freed cell and the older one get
    // picked.
    EXPECT_EQ(seen, (std::set<int>{0, 23}));
}

}  // namespace
