/*
 * Drives the board screen through its light, its fireworks, the win gem and the grey transition,
 * and checks the state each leaves behind. The screen's init methods return actions; a test runs
 * them on the scene and steps time with tick before it looks at the result. Events posted on the
 * way are read back through count and the events list. The fireworks share a flag with the touch
 * handling: while it is up, a touch ends the show instead of reaching the board. The light is a
 * singleton and is read directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestFixture.h"
#include "effects/IlluminatedSprite.h"
#include "effects/LightSpot.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Random.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "model/Crystal.h"
#include "nodes/CrystalNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/ProgressButtonNode.h"

using board_test::BoardTest;
using engine::Vec2;

namespace {

// No tick follows the creation of the screen in SetUp, so a test can look at it as creation left
// it, before the first update moves the light.
class GameStateNodeTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        screen = GameStateNode::create();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
    }

    void TearDown() override {
        // One of the tests seeds the shared generator; the reset keeps its seeded sequence out of
        // the tests that follow.
        engine::Random::reset();
        BoardTest::TearDown();
    }

    int fireworksOnScreen() const {
        int n = 0;
        for (engine::Node* child : screen->getChildren()) {
            n += dynamic_cast<engine::ParticleSystemQuad*>(child) ? 1 : 0;
        }
        return n;
    }

    /// The parts of a sequence bound to the screen, as `initFireworkAction` builds it.
    static const engine::Sequence* showOf(engine::FiniteTimeAction* action) {
        // Either cast may fail, and both failures give null, so a caller has to check the result
        // before using it.
        auto* targeted = dynamic_cast<engine::TargetedAction*>(action);
        return targeted ? dynamic_cast<const engine::Sequence*>(targeted->getAction()) : nullptr;
    }

    GameStateNode* screen = nullptr;
};

TEST_F(GameStateNodeTest, TheScreenHoldsTheBoardAndAHiddenWinGem) {
    ASSERT_NE(screen->getGridNode(), nullptr);
    EXPECT_EQ(screen->getGridNode()->getParent(), screen);
    EXPECT_EQ(screen->getGridNode()->getPosition(), (Vec2{0.0f, 0.0f}));
    CrystalNode* win = screen->getWinCrystalNode();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getParent(), screen);
    EXPECT_EQ(win->getTag(), win->getCrystal()->getId());
    EXPECT_EQ(win->getScale(), 0.0f);
    // The win gem is a CrystalNode but not one of the board's: looking up its id in the grid node
    // finds nothing.
    EXPECT_EQ(screen->getGridNode()->getCrystalNode(win->getTag()), nullptr);
    // The widgets stand on the screen too (their layout has its own test).
    ASSERT_NE(screen->getFameNode(), nullptr);
    EXPECT_EQ(screen->getFameNode()->getParent(), screen);
    ASSERT_NE(screen->getCheatBonusNode(), nullptr);
    EXPECT_EQ(screen->getCheatBonusNode()->getParent(), screen);
    EXPECT_FALSE(screen->isActive());
    // With -1 as the fallback, a uniform that was never set cannot pass for 0.
    EXPECT_FLOAT_EQ(
        screen->getRenderSprite()->getGLProgramState()->getUniformFloat("u_step", -1.0f), 0.0f);
}

TEST_F(GameStateNodeTest, TheLightIsSetUpAtCreationAndHeldByTheScreen) {
    LightSpot* light = LightSpot::getInstance();
    EXPECT_EQ(light->getLightPos().x, 475.0f);
    EXPECT_EQ(light->getLightPos().y, 500.0f);
    EXPECT_EQ(light->getLightPos().z, 500.0f);
    EXPECT_EQ(light->getLightCutoffRadius(), 1000.0f);
    EXPECT_EQ(light->getBrightness(), 2.0f);
    EXPECT_EQ(light->getLightHalfRadius(), 0.5f);
}

// Only a frame with time in it moves the light. Placed on its circle at 3.14 it would stand near x
// 225, so 475 shows that the position set at creation is untouched.
TEST_F(GameStateNodeTest, AFrameOfNoTimeLeavesTheLightWhereItIs) {
    tick(1, 0.0f);
    EXPECT_EQ(LightSpot::getInstance()->getLightPos().x, 475.0f);
    EXPECT_EQ(screen->getLightAngle(), 3.14f);
}

// The angle grows by a quarter of the elapsed seconds: 3.14 + 0.04 × 0.25 = 3.15. The light then
// lies on a circle of radius 300 around (225, 250), here almost straight below the centre, and its
// z drops from 500 to 150.
TEST_F(GameStateNodeTest, TheLightCirclesTheBoardFromTheStartingAngle) {
    tick(1, 0.04f);
    EXPECT_NEAR(screen->getLightAngle(), 3.15f, 1e-5f);
    const engine::Vec3 position = LightSpot::getInstance()->getLightPos();
    EXPECT_NEAR(position.x, 225.0f + std::sin(3.15) * 300.0, 1e-3);
    EXPECT_NEAR(position.y, 250.0f + std::cos(3.15) * 300.0, 1e-3);
    EXPECT_NEAR(position.x, 222.5f, 0.1f);
    EXPECT_NEAR(position.y, -50.0f, 0.1f);
    EXPECT_EQ(position.z, 150.0f);
}

TEST_F(GameStateNodeTest, TheLightAngleWrapsAtSixPointTwoEight) {
    tick(1, 12.56f);  // 3.14 + 3.14 = 6.28 wraps to 0
    EXPECT_NEAR(screen->getLightAngle(), 0.0f, 1e-4f);
    // Four seconds add 1.0, so the count goes on from 0 after the wrap.
    tick(1, 4.0f);
    EXPECT_NEAR(screen->getLightAngle(), 1.0f, 1e-4f);
}

// With no pause between them, the call that raises the flag and the one that lowers it take no
// time at all, so the flag is down again when the test looks.
TEST_F(GameStateNodeTest, AShowOfNoFireworksIsOnlyTheTwoFlagCalls) {
    engine::FiniteTimeAction* show = screen->initFireworkAction(0);
    const engine::Sequence* sequence = showOf(show);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->getDuration(), 0.0f);
    scene->runAction(show);
    tick(2);
    EXPECT_EQ(count("play_audio"), 0);
    EXPECT_EQ(fireworksOnScreen(), 0);
    EXPECT_FALSE(screen->isFireworksRunning());
}

// Nothing is run here, only getDuration is read, so the same seed can give the same length only if
// the pauses are drawn while the action is being built.
TEST_F(GameStateNodeTest, TheFireworksAreDrawnWhenTheShowIsBuilt) {
    engine::Random::seed(7);
    const float first = screen->initFireworkAction(6)->getDuration();
    engine::Random::seed(7);
    const float again = screen->initFireworkAction(6)->getDuration();
    EXPECT_EQ(first, again);
    // Six pauses of 0.5 … 1.5 s each.
    EXPECT_GE(first, 3.0f - 1e-4f);
    EXPECT_LE(first, 9.0f + 1e-4f);
}

TEST_F(GameStateNodeTest, EachFireworkPlaysASoundAndAddsABurstOverTheBoard) {
    scene->runAction(screen->initFireworkAction(2));
    // The first sound and burst come before the first pause, so a single tick is enough to see
    // them.
    tick(1);
    EXPECT_TRUE(screen->isFireworksRunning());
    EXPECT_EQ(count("play_audio"), 1);
    ASSERT_EQ(fireworksOnScreen(), 1);
    for (engine::Node* child : screen->getChildren()) {
        if (dynamic_cast<engine::ParticleSystemQuad*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), 10);
            EXPECT_GE(child->getPositionX(), 100.0f);
            EXPECT_LE(child->getPositionX(), 350.0f);
            EXPECT_GE(child->getPositionY(), 300.0f);
            EXPECT_LE(child->getPositionY(), 500.0f);
        }
    }
    // Two pauses take at most 3 s together, and the flag falls only after the second one.
    tick(200);  // both pauses are over
    EXPECT_EQ(count("play_audio"), 2);
    EXPECT_FALSE(screen->isFireworksRunning());
}

TEST_F(GameStateNodeTest, WithoutFireworksATouchPassesOnToTheBoard) {
    tap(1, 200.0f, 300.0f);
    EXPECT_EQ(count("remove_running_action"), 0);
    EXPECT_EQ(count("game_step"), 1);
}

// The tap lowers the flag and posts remove_running_action, and the board gets no game_step from
// it.
TEST_F(GameStateNodeTest, TheFirstTouchOfAShowCutsItShortAndIsSwallowed) {
    scene->runAction(screen->initFireworkAction(3));
    tick(1);
    ASSERT_TRUE(screen->isFireworksRunning());
    tap(1, 200.0f, 300.0f);
    EXPECT_EQ(count("remove_running_action"), 1);
    EXPECT_EQ(count("game_step"), 0);
    EXPECT_FALSE(screen->isFireworksRunning());
    // The flag is down now, so the next touch of the same show reaches the board.
    tap(2, 200.0f, 300.0f);
    EXPECT_EQ(count("remove_running_action"), 1);
    EXPECT_EQ(count("game_step"), 1);
}

TEST_F(GameStateNodeTest, PauseAndResumeActionsPostTheirEvents) {
    scene->runAction(
        engine::Sequence::create({screen->initGamePauseAction(), screen->initGameResumeAction()}));
    tick(1);
    EXPECT_EQ(events, (std::vector<std::string>{"game_suspend", "game_resume"}));
}

TEST_F(GameStateNodeTest, TheWinGemAppearsAtOnceThenMovesGrowsShakesAndVanishes) {
    CrystalNode* win = screen->getWinCrystalNode();
    scene->runAction(screen->initWinCrystalAppearAction(11, {150.0f, 250.0f}));
    tick(1);
    EXPECT_EQ(win->getCrystal()->getType(), 11);
    // Frame names count from 1 while types count from 0, so type 11 shows the picture of
    // crystal/12.
    EXPECT_EQ(win->getPicture()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("crystal/12/crystal"));
    EXPECT_EQ(win->getPosition(), (Vec2{150.0f, 250.0f}));
    EXPECT_EQ(win->getScale(), 1.0f);

    // Each action is started only after the ticks have finished the one before it, as all of them
    // work on the same node.
    scene->runAction(screen->initWinCrystalMoveAndScaleAction(0.3f, {225.0f, 300.0f}, 1.2f));
    tick(19);
    EXPECT_EQ(win->getPosition(), (Vec2{225.0f, 300.0f}));
    EXPECT_FLOAT_EQ(win->getScale(), 1.2f);

    scene->runAction(screen->initWinCrystalShakeAction());
    tick(2);
    EXPECT_GT(win->getRotation(), 0.0f);  // turning towards 20°
    tick(12);
    EXPECT_NEAR(win->getRotation(), 0.0f, 1e-3f);
    scene->runAction(screen->initWinCrystalDisappearAction());
    tick(1);
    EXPECT_EQ(win->getScale(), 0.0f);
}

TEST_F(GameStateNodeTest, TheGreyTransitionsActivateAndDeactivateAroundTheStep) {
    scene->runAction(screen->initBackgroundAction());
    tick(1);
    EXPECT_TRUE(screen->isActive());
    EXPECT_EQ(screen->getRenderSprite()->getParent(), screen);
    tick(40);
    // The state pointer is kept across both transitions. The render sprite outlives its removal
    // from the screen, as the last check still reads it.
    engine::GLProgramState* state = screen->getRenderSprite()->getGLProgramState();
    EXPECT_FLOAT_EQ(state->getUniformFloat("u_step"), 1.0f);

    scene->runAction(screen->initForegroundAction());
    tick(20);
    // On the way back the screen has to stay active while u_step is above 0; it is deactivated and
    // the render sprite detached only when the step has reached 0.
    EXPECT_TRUE(screen->isActive());
    EXPECT_GT(state->getUniformFloat("u_step"), 0.0f);
    tick(20);
    EXPECT_FLOAT_EQ(state->getUniformFloat("u_step"), 0.0f);
    EXPECT_FALSE(screen->isActive());
    EXPECT_EQ(screen->getRenderSprite()->getParent(), nullptr);
}

}  // namespace
