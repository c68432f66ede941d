/*
 * Checks that a new game state comes with its own complete set of sub-models at their starting
 * values, and how it tracks selected and disabled gems. The fixture makes a fresh state per test
 * and drops it before draining the pool. Ownership is the recurring theme: the state holds a
 * reference on its grid, while its target lists take none on the gems in them.
 */
#include <gtest/gtest.h>

#include "action/DataKey.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "model/GameState.h"

namespace {

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override { state = GameState::create(); }
    void TearDown() override {
        // Two holders can keep the state alive, this reference and the pool, so both are cleared.
        state = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    engine::RefPtr<GameState> state;
};

// Each sub-model is asserted non-null before it is used, so a missing one ends the test cleanly.
// The grid starts with all 16 cells of its 4 by 4 board free.
TEST_F(GameStateTest, NewStateIsANewGame) {
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getTutorialState(), 0);
    EXPECT_EQ(state->getBoardState(), 0);
    EXPECT_TRUE(state->isAudioEnabled());
    EXPECT_TRUE(state->getSelectTargets().empty());
    EXPECT_TRUE(state->getDisabledTargets().empty());
    EXPECT_EQ(state->getTargetsLimit(), 0);
    EXPECT_EQ(state->getTargetsModal(), 0);
    ASSERT_NE(state->getGrid(), nullptr);
    EXPECT_EQ(state->getGrid()->getFreePositions().size(), 16u);
    ASSERT_NE(state->getProgress(), nullptr);
    EXPECT_EQ(state->getProgress()->getCurrentLevelType(), 2);
    ASSERT_NE(state->getFame(), nullptr);
    EXPECT_EQ(state->getFame()->getCurrentValue(), -1);
    ASSERT_NE(state->getStatistic(), nullptr);
    EXPECT_TRUE(state->getStatistic()->getGameDataMap().empty());
    ASSERT_NE(state->getGameService(), nullptr);
    ASSERT_NE(state->getDeadEnd(), nullptr);
    EXPECT_FALSE(state->getDeadEnd()->isActive());
    ASSERT_NE(state->getCheatBonusGroup(), nullptr);
    ASSERT_NE(state->getUpgradeBonusGroup(), nullptr);
    ASSERT_NE(state->getPower(), nullptr);
    EXPECT_EQ(state->getPower()->getAmount(), 0);
    ASSERT_NE(state->getSessionData(), nullptr);
    // The second argument is the fallback for a missing key. Getting -1 back shows that no streak
    // is stored, which a fallback of 0 could not tell from a stored zero.
    EXPECT_EQ(state->getSessionData()->getIntData(DataKey::DOUBLE_STREAK, -1), -1);
    EXPECT_EQ(state->getSessionData()->getIntData(DataKey::TRIPLE_STREAK, -1), -1);
}

// Besides comparing pointers, the test writes to one state's session data and reads the other's,
// which would reveal storage shared behind separate objects.
TEST_F(GameStateTest, EachStateOwnsItsSubModels) {
    engine::RefPtr<GameState> other = GameState::create();
    EXPECT_NE(other->getGrid(), state->getGrid());
    EXPECT_NE(other->getSessionData(), state->getSessionData());
    state->getSessionData()->incIntData(DataKey::DOUBLE_STREAK, 1);
    EXPECT_EQ(other->getSessionData()->getIntData(DataKey::DOUBLE_STREAK, 0), 0);

    engine::AutoreleasePool::getInstance().drain();
    // After the drain only the game state holds its grid.
    EXPECT_EQ(state->getGrid()->getReferenceCount(), 1u);
}

TEST_F(GameStateTest, SelectTargetsHoldEachGemOnceWithoutReferences) {
    engine::RefPtr<Crystal> first = Crystal::create(1);
    engine::RefPtr<Crystal> second = Crystal::create(2);
    // Leaves each gem with the test's reference alone, so the count checked below would reveal one
    // taken by the list.
    engine::AutoreleasePool::getInstance().drain();

    state->addSelectTarget(first);
    state->addSelectTarget(first);
    state->addSelectTarget(second);
    // A null gem is ignored, as is the repeated one, so two entries remain in insertion order.
    state->addSelectTarget(nullptr);
    ASSERT_EQ(state->getSelectTargets().size(), 2u);
    EXPECT_EQ(state->getSelectTargets()[0], first.get());
    EXPECT_EQ(state->getSelectTargets()[1], second.get());
    // The list stores plain pointers: a gem must be erased or the list cleared before the gem
    // dies.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_TRUE(state->containSelectTarget(first));

    engine::RefPtr<Crystal> stranger = Crystal::create(3);
    // Erasing a gem that was not selected changes nothing.
    state->eraseSelectTarget(stranger);
    EXPECT_EQ(state->getSelectTargets().size(), 2u);
    state->eraseSelectTarget(first);
    EXPECT_FALSE(state->containSelectTarget(first));
    EXPECT_TRUE(state->containSelectTarget(second));
    state->clearSelectTargets();
    EXPECT_TRUE(state->getSelectTargets().empty());
}

// Disabling a gem does not select it, and a repeated add leaves a single entry here too.
TEST_F(GameStateTest, DisabledTargetsAreASeparateSet) {
    engine::RefPtr<Crystal> gem = Crystal::create(4);
    state->addDisabledTarget(gem);
    state->addDisabledTarget(gem);
    EXPECT_EQ(state->getDisabledTargets().size(), 1u);
    EXPECT_TRUE(state->containDisabledTarget(gem));
    EXPECT_FALSE(state->containSelectTarget(gem));
    state->clearDisabledTargets();
    EXPECT_FALSE(state->containDisabledTarget(gem));
}

}  // namespace
