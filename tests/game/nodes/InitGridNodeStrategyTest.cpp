/*
 * Checks how the board is filled under a full RootNode, where the grid model and the grid node
 * both come from the root. InitGridNodeStrategy gives each of the 16 cells a selector and a
 * disabler whose sprites start transparent and are faded by actions later. Gems enter through
 * GridHelper, which here takes the root alone and has to change model and node together.
 */
#include <gtest/gtest.h>

#include "BoardTestFixture.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/GridHelper.h"
#include "nodes/CrystalNode.h"
#include "nodes/DisablerNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/InitGridNodeStrategy.h"
#include "nodes/SelectorNode.h"
#include "shell/RootNode.h"

using board_test::BoardTest;
using engine::Vec2;

namespace {

// The three pointers are borrowed: the scene holds the root, and grid and gridNode are reached
// through it.
class RootBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        root = RootNode::create();
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        grid = root->getGameState()->getGrid();
        gridNode = root->getGameStateNode()->getGridNode();
    }

    RootNode* root = nullptr;
    Grid* grid = nullptr;
    GridNode* gridNode = nullptr;
};

TEST_F(RootBoardTest, FillingTheBoardPutsBothHiddenMarksOnEveryCell) {
    InitGridNodeStrategy* strategy = InitGridNodeStrategy::create(root);
    ASSERT_NE(strategy, nullptr);
    EXPECT_TRUE(strategy->handle(nullptr, nullptr));
    EXPECT_EQ(gridNode->getSelectorLayer()->getChildren().size(), 16u);
    EXPECT_EQ(gridNode->getDisablerLayer()->getChildren().size(), 16u);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const Vec2 cell{float(x), float(y)};
            // The same key as GridNode::convertToChildTag gives, written out so that the test does
            // not lean on that function.
            const int key = x * 10 + y;
            SCOPED_TRACE(key);
            SelectorNode* selector = gridNode->getSelectorNode(key);
            DisablerNode* disabler = gridNode->getDisablerNode(key);
            ASSERT_NE(selector, nullptr);
            ASSERT_NE(disabler, nullptr);
            EXPECT_EQ(selector->getPosition(), gridNode->convertToNodePosition(cell));
            EXPECT_EQ(disabler->getPosition(), gridNode->convertToNodePosition(cell));
            ASSERT_NE(selector->getSprite(), nullptr);
            EXPECT_EQ(selector->getSprite()->getOpacity(), 0);
            EXPECT_EQ(disabler->getSprite()->getOpacity(), 0);
        }
    }
    // Column-major order of arrival: (0, 0), (0, 1) …
    EXPECT_EQ(gridNode->getSelectorLayer()->getChildren()[1]->getTag(), 1);
    // With four cells to a column, the fifth arrival, at index 4, opens the next column: cell (1,
    // 0) has key 10.
    EXPECT_EQ(gridNode->getSelectorLayer()->getChildren()[4]->getTag(), 10);
}

TEST_F(RootBoardTest, MarksFadeInAndOutThroughTheirSprites) {
    // The strategy has to run first, as it puts the marks on the board that the lookups below rely
    // on. Key 12 is the cell (1, 2).
    InitGridNodeStrategy::create(root)->handle(nullptr, nullptr);
    SelectorNode* selector = gridNode->getSelectorNode(12);
    DisablerNode* disabler = gridNode->getDisablerNode(12);
    scene->runAction(SelectorNode::initAppearAction(selector));
    scene->runAction(disabler->initAppearAction());
    tick(13);
    EXPECT_EQ(selector->getSprite()->getOpacity(), 255);
    EXPECT_EQ(disabler->getSprite()->getOpacity(), 255);
    EXPECT_EQ(selector->getOpacity(), 255);  // the mark node itself is left alone
    scene->runAction(SelectorNode::initDisappearAction(selector));
    scene->runAction(disabler->initDisappearAction());
    tick(13);
    EXPECT_EQ(selector->getSprite()->getOpacity(), 0);
    EXPECT_EQ(disabler->getSprite()->getOpacity(), 0);
}

TEST_F(RootBoardTest, AGemAddedThroughTheRootLandsInItsGridAndOnItsBoard) {
    CrystalNode* node = GridHelper::addCrystal(root, {2, 1}, 3);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getCrystal()->getType(), 3);
    EXPECT_EQ(grid->getCrystalAt({2, 1}), node->getCrystal());
    // The node's tag serves as the gem's id in this lookup, not as a cell key.
    EXPECT_EQ(gridNode->getCrystalNode(node->getTag()), node);
    EXPECT_EQ(node->getPosition(), gridNode->convertToNodePosition({2, 1}));
}

TEST_F(RootBoardTest, RandomGemsTakeFreeCellsUntilNoneIsLeft) {
    // Sixteen additions fill the 4 × 4 grid only if each one picks a cell that is still free; a
    // cell picked twice would leave a gap and fail the check after the loop.
    for (int i = 0; i < 16; ++i) {
        CrystalNode* node = GridHelper::addRandomCrystal(root);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_LE(node->getCrystal()->getType(), 1);
    }
    EXPECT_FALSE(grid->hasAvailablePosition());
    EXPECT_EQ(gridNode->getCrystalLayer()->getChildren().size(), 16u);
    // A full board takes no more: nothing is replaced and no node is left without its gem.
    Crystal* first = grid->getCrystalAt({0, 0});
    // A full board gives null, so a caller has to be ready for no node at all.
    EXPECT_EQ(GridHelper::addRandomCrystal(root), nullptr);
    EXPECT_EQ(grid->getCrystalAt({0, 0}), first);
    EXPECT_EQ(gridNode->getCrystalLayer()->getChildren().size(), 16u);
}

}  // namespace
