/*
 * Checks how the board node places its cells, keeps gems and marks apart and turns touches into
 * swipes. Cells become positions through convertToNodePosition and tags through convertToChildTag;
 * marks carry that tag, gems the id of their Crystal, and each kind is looked up in its own layer.
 * A touch that begins on the board posts one game_step when it ends, and the fixture's listener
 * collects the vectors in swipes.
 */
#include <gtest/gtest.h>

#include "BoardTestFixture.h"
#include "action/EventData.h"
#include "engine/events/EventCustom.h"
#include "model/Crystal.h"
#include "nodes/CrystalNode.h"
#include "nodes/DisablerNode.h"
#include "nodes/GridNode.h"
#include "nodes/SelectorNode.h"

using board_test::BoardTest;
using engine::Vec2;

namespace {

class GridNodeTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        grid = GridNode::create();
        ASSERT_NE(grid, nullptr);
        scene->addChild(grid);
        auto* listener =
            engine::EventListenerCustom::create("game_step", [this](engine::EventCustom* e) {
                // The user data carries no type, so the cast relies on game_step being posted with
                // an EventData<Vec2>.
                swipes.push_back(static_cast<EventData<Vec2>*>(e->getUserData())->getValue());
            });
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        listeners.emplace_back(listener);
    }

    GridNode* grid = nullptr;
    std::vector<Vec2> swipes;
};

TEST_F(GridNodeTest, BasePointAndBoxFollowTheVisibleArea) {
    // Visible area 450 × 800 from (0, 0): base x = 225 − 140, base y = 104.
    EXPECT_EQ(grid->getBasePoint(), (Vec2{85.0f, 104.0f}));
    EXPECT_EQ(grid->getContentSize(), (engine::Size{450.0f, 450.0f}));
    EXPECT_EQ(grid->getAnchorPoint(), (Vec2{0.0f, 0.0f}));
    // Board picture, selector layer, gem layer, disabler layer, in that drawing order.
    ASSERT_EQ(grid->getChildren().size(), 4u);
    EXPECT_EQ(grid->getChildren()[0]->getPosition(), (Vec2{223.0f, 260.0f}));
    EXPECT_EQ(grid->getChildren()[1], grid->getSelectorLayer());
    EXPECT_EQ(grid->getChildren()[2], grid->getCrystalLayer());
    EXPECT_EQ(grid->getChildren()[3], grid->getDisablerLayer());
}

struct CellCase {
    Vec2 cell;
    Vec2 offset;  // from the base point
    int tag;
};

// The key is x × 10 + y, and the offsets grow in uneven steps: 1, 93, 185, 278 along x and 3, 95,
// 185, 275 along y. Cell (2, 3) gives key 23 and the position (85 + 185, 104 + 275) = (270, 379).
TEST_F(GridNodeTest, CellsMapToTheUnevenOffsetsAndTheirKeys) {
    const CellCase cases[] = {
        {{0, 0}, {1, 3}, 0},   {{3, 3}, {278, 275}, 33}, {{2, 3}, {185, 275}, 23},
        {{1, 0}, {93, 3}, 10}, {{0, 2}, {1, 185}, 2},    {{3, 1}, {278, 95}, 31},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.cell.x << ", " << c.cell.y << ")");
        EXPECT_EQ(grid->convertToNodePosition(c.cell), grid->getBasePoint() + c.offset);
        EXPECT_EQ(GridNode::convertToChildTag(c.cell), c.tag);
    }
}

TEST_F(GridNodeTest, ACellOffTheBoardGivesTheBasePointInsteadOfReadingPastTheOffsets) {
    for (Vec2 cell : {Vec2{4, 0}, Vec2{0, 4}, Vec2{-1, 2}}) {
        EXPECT_EQ(grid->convertToNodePosition(cell), grid->getBasePoint());
    }
}

TEST_F(GridNodeTest, GemNodesAreFoundByIdUntilRemoved) {
    engine::RefPtr<Crystal> crystal = Crystal::create(3);
    CrystalNode* node = CrystalNode::create(crystal.get());
    grid->addCrystalNode(node, {120.0f, 130.0f});
    EXPECT_EQ(node->getParent(), grid->getCrystalLayer());
    EXPECT_EQ(node->getPosition(), (Vec2{120.0f, 130.0f}));
    EXPECT_EQ(grid->getCrystalNode(crystal->getId()), node);

    // Building the action removes nothing; the node goes when the action runs, so the lookup is
    // repeated only after the ticks.
    scene->runAction(CrystalNode::initRemoveAction(node));
    tick(2);
    EXPECT_EQ(grid->getCrystalNode(crystal->getId()), nullptr);
}

TEST_F(GridNodeTest, MarksAreFoundByCellKeyOnlyInTheirOwnLayer) {
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const Vec2 cell{float(x), float(y)};
            SelectorNode* selector = SelectorNode::create();
            DisablerNode* disabler = DisablerNode::create();
            selector->setTag(GridNode::convertToChildTag(cell));
            disabler->setTag(GridNode::convertToChildTag(cell));
            grid->addSelectorNode(selector, grid->convertToNodePosition(cell));
            grid->addDisablerNode(disabler, grid->convertToNodePosition(cell));
        }
    }
    ASSERT_NE(grid->getSelectorNode(23), nullptr);
    EXPECT_EQ(grid->getSelectorNode(23)->getPosition(), grid->convertToNodePosition({2, 3}));
    EXPECT_EQ(grid->getSelectorNode(23)->getLocalZOrder(), 1);
    ASSERT_NE(grid->getDisablerNode(0), nullptr);
    // Valid keys have both digits from 0 to 3; 4, 19 and 40 each break that in one digit.
    for (int notAKey : {4, 19, 40}) {
        EXPECT_EQ(grid->getSelectorNode(notAKey), nullptr) << notAKey;
        EXPECT_EQ(grid->getDisablerNode(notAKey), nullptr) << notAKey;
    }
    // A gem id that happens to equal a cell key is no mark, and a mark is no gem.
    EXPECT_EQ(grid->getCrystalNode(23), nullptr);
}

TEST_F(GridNodeTest, ASwipeOnTheBoardPostsOneStepWithItsVector) {
    touchBegan(1, 100.0f, 200.0f);
    touchMoved(1, 150.0f, 210.0f);
    // Moving posts nothing. The step comes with the end of the touch, as end minus start: (180 −
    // 100, 190 − 200) = (80, −10).
    EXPECT_TRUE(swipes.empty());
    touchEnded(1, 180.0f, 190.0f);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0], (Vec2{80.0f, -10.0f}));
}

// The board sends short vectors as well, so a listener cannot take every game_step for a real
// swipe.
TEST_F(GridNodeTest, ATapPostsAShortStepToo) {
    tap(1, 200.0f, 300.0f);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_LT(swipes[0].length(), 20.0f);
}

TEST_F(GridNodeTest, ATouchBeginningOutsideTheBoardIsNotClaimed) {
    touchBegan(1, 200.0f, 600.0f);  // above the board's 450 units
    touchMoved(1, 200.0f, 300.0f);
    // The place where a touch begins decides: this one crosses the board and ends on it, yet no
    // step is posted.
    touchEnded(1, 200.0f, 100.0f);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(GridNodeTest, AfterLeavingTheSceneTheBoardTakesNoTouches) {
    // The scene held the board, so grid is not used again after this line.
    grid->removeFromParent();
    tap(1, 200.0f, 300.0f);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(GridNodeTest, SlidingOutAndBackInReturnsToTheStartingX) {
    const float startX = grid->getPositionX();
    // Run by another node, as the animation queue would: the actions are bound to the board.
    scene->runAction(GridNode::initDisappearAction(grid));
    tick(40);
    EXPECT_NEAR(grid->getPositionX(), startX - 500.0f, 1e-3f);  // out of view after 0.6 s
    scene->runAction(GridNode::initAppearAction(grid));
    tick(40);
    EXPECT_NEAR(grid->getPositionX(), startX, 1e-3f);
    EXPECT_EQ(grid->getPositionY(), 0.0f);
}

}  // namespace
