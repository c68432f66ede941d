/*
 * Checks the helper that keeps the grid model and its picture in step. One addCrystal call has to
 * place the gem in the Grid and its node in the GridNode or, on a bad argument, touch neither.
 * Model and node are created separately here and meet only in that call.
 */
#include <gtest/gtest.h>

#include <array>

#include "BoardTestFixture.h"
#include "model/Crystal.h"
#include "model/Grid.h"
#include "model/GridHelper.h"
#include "nodes/CrystalNode.h"
#include "nodes/GridNode.h"

using board_test::BoardTest;

namespace {

TEST(GridHelperTraversal, WalksTowardsTheHighEndFirstOnlyForOne) {
    EXPECT_EQ(GridHelper::getTraversal(1), (std::array<int, 4>{3, 2, 1, 0}));
    EXPECT_EQ(GridHelper::getTraversal(0), (std::array<int, 4>{0, 1, 2, 3}));
    EXPECT_EQ(GridHelper::getTraversal(-1), (std::array<int, 4>{0, 1, 2, 3}));
}

class GridHelperTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        grid = Grid::create();
        gridNode = GridNode::create();
        scene->addChild(gridNode);
    }

    // The test owns the model through the RefPtr, while gridNode is held by the scene and only
    // borrowed here.
    engine::RefPtr<Grid> grid;
    GridNode* gridNode = nullptr;
};

TEST_F(GridHelperTest, AddingAGemPutsItInTheModelAndItsHiddenNodeOnTheCell) {
    engine::RefPtr<Crystal> crystal = Crystal::create(2);
    CrystalNode* node = GridHelper::addCrystal(grid.get(), gridNode, crystal.get(), {1, 2});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(grid->getCrystalAt({1, 2}), crystal.get());
    EXPECT_FALSE(grid->isPositionAvailable({1, 2}));
    EXPECT_EQ(gridNode->getCrystalNode(crystal->getId()), node);
    EXPECT_EQ(node->getPosition(), gridNode->convertToNodePosition({1, 2}));
    EXPECT_EQ(node->getScale(), 0.0f);
}

TEST_F(GridHelperTest, BadArgumentsChangeNothing) {
    engine::RefPtr<Crystal> crystal = Crystal::create(0);
    EXPECT_EQ(GridHelper::addCrystal(grid.get(), gridNode, crystal.get(), {4, 0}), nullptr);
    EXPECT_EQ(GridHelper::addCrystal(grid.get(), gridNode, nullptr, {0, 0}), nullptr);
    EXPECT_EQ(GridHelper::addCrystal(nullptr, gridNode, crystal.get(), {0, 0}), nullptr);
    EXPECT_EQ(GridHelper::addCrystal(grid.get(), nullptr, crystal.get(), {0, 0}), nullptr);
    // All 16 cells of the 4 × 4 grid are still free, which shows that no failed call wrote to the
    // model before giving up.
    EXPECT_EQ(grid->getFreePositions().size(), 16u);
    EXPECT_TRUE(gridNode->getCrystalLayer()->getChildren().empty());
    EXPECT_EQ(GridHelper::addRandomCrystal(nullptr), nullptr);
}

}  // namespace
