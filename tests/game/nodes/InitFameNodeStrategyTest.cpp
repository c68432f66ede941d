/*
 * Checks where the effort marks stand on the fame strip once the start-up strategy has run. The
 * strategy places one mark for each type from 0 to 11 relative to the fame maximum in the root's
 * game state, so the maximum has to be set before handle is called. The marks stay at scale 0 at
 * this point. The last test boots a whole game and looks for the same marks there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestFixture.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/InitFameNodeStrategy.h"
#include "shell/RootNode.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"

using widget_test::WidgetTest;

namespace {

enum Slot { OUTER_LEFT, INNER_LEFT, CENTRE, INNER_RIGHT, OUTER_RIGHT };

// Asks FameNode for the coordinates, so the table of cases can name slots and stays valid when the
// strip's measurements change.
engine::Vec2 positionOf(Slot slot) {
    switch (slot) {
        case OUTER_LEFT:
            return FameNode::getOuterLeftEffortPosition();
        case INNER_LEFT:
            return FameNode::getInnerLeftEffortPosition();
        case CENTRE:
            return FameNode::getCenterEffortPosition();
        case INNER_RIGHT:
            return FameNode::getInnerRightEffortPosition();
        case OUTER_RIGHT:
            return FameNode::getOuterRightEffortPosition();
    }
    // Reached only by a value outside the enum.
    return {};
}

struct StartUp {
    const char* name;
    int max;
    std::vector<Slot> slots;  // of types 0 … 11
};

class InitFameNodeStrategyTest : public WidgetTest, public ::testing::WithParamInterface<StartUp> {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        root = RootNode::create();
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        strategy = InitFameNodeStrategy::create(root);
        ASSERT_NE(strategy, nullptr);
        // Beside the root, as under the action director: a strategy holds its root, so a
        // strategy inside the root would keep both alive for ever.
        scene->addChild(strategy);
    }

    FameNode* fame() const { return root->getGameStateNode()->getFameNode(); }

    RootNode* root = nullptr;
    InitFameNodeStrategy* strategy = nullptr;
};

TEST_P(InitFameNodeStrategyTest, EveryMarkStartsInTheSlotOfTheFameMaximum) {
    const StartUp& startUp = GetParam();
    root->getGameState()->getFame()->setMaxValue(startUp.max);
    EXPECT_TRUE(strategy->handle(nullptr, nullptr));
    for (int type = 0; type <= 11; ++type) {
        EffortNode* mark = fame()->getEffortNode(type);
        ASSERT_NE(mark, nullptr) << type;
        EXPECT_EQ(mark->getTag(), type);
        EXPECT_EQ(mark->getPosition(), positionOf(startUp.slots[static_cast<std::size_t>(type)]))
            << "type " << type;
        EXPECT_FLOAT_EQ(mark->getScale(), 0.0f) << "the fame rules show the marks";
    }
}

// The type equal to the maximum goes to the centre, the one just below it to inner right, lower
// ones to outer right and higher ones to outer left. With a maximum of 2, type 2 is in the centre,
// 1 at inner right, 0 at outer right and 3 to 11 at outer left.
INSTANTIATE_TEST_SUITE_P(
    Maximums, InitFameNodeStrategyTest,
    ::testing::Values(
        // Nothing below 0: no mark at inner right.
        StartUp{"Zero",
                0,
                {CENTRE, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT,
                 OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT}},
        StartUp{"FirstLevel",
                2,
                {OUTER_RIGHT, INNER_RIGHT, CENTRE, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT,
                 OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT, OUTER_LEFT}},
        // Nothing above the Miravel: nothing on the left at all.
        StartUp{"Miravel",
                11,
                {OUTER_RIGHT, OUTER_RIGHT, OUTER_RIGHT, OUTER_RIGHT, OUTER_RIGHT, OUTER_RIGHT,
                 OUTER_RIGHT, OUTER_RIGHT, OUTER_RIGHT, OUTER_RIGHT, INNER_RIGHT, CENTRE}}),
    CaseName());

// As a TEST_F this runs once and without a parameter, so GetParam() must not be called in it.
TEST_F(InitFameNodeStrategyTest, ASecondRunPutsTheSameMarksBack) {
    root->getGameState()->getFame()->setMaxValue(2);
    strategy->handle(nullptr, nullptr);
    EffortNode* first = fame()->getEffortNode(5);
    // The mark is moved away first, so that only a fresh placement can bring it back.
    first->setPosition(0.0f, 0.0f);
    EXPECT_TRUE(strategy->handle(nullptr, nullptr));
    EXPECT_EQ(fame()->getEffortNode(5), first);
    EXPECT_EQ(first->getPosition(), FameNode::getOuterLeftEffortPosition());
    // A second run that added new marks would leave 24 children here.
    EXPECT_EQ(fame()->getEffortLayer()->getChildrenCount(), 12u);
}

}  // namespace

namespace {

// The real start-up: the strategy is wired into the start-up step and finds the strip.
TEST(InitFameNodeStrategyStartUp, ABootedGameHasEveryMarkOnItsStrip) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.settle());
    FameNode* fame = game.getGameStateNode()->getFameNode();
    ASSERT_NE(fame, nullptr);
    const int max = game.getGameState()->getFame()->getMaxValue();
    for (int type = 0; type <= 11; ++type) {
        EffortNode* mark = fame->getEffortNode(type);
        ASSERT_NE(mark, nullptr) << type;
        // Only marks above the current maximum are tied to a slot here; the others just have to
        // exist.
        if (type > max) {
            EXPECT_EQ(mark->getPosition(), FameNode::getOuterLeftEffortPosition()) << type;
        }
    }
    EXPECT_EQ(fame->getEffortLayer()->getChildrenCount(), 12u);
}

}  // namespace
