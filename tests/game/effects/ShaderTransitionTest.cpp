/*
 * Checks a node that shows its render texture through a shaded sprite, and the two timed actions
 * that drive that sprite's "u_step" uniform in opposite directions. The fixture builds one
 * inactive node and borrows its sprite and program state. The actions are started on the sprite
 * and stepped by hand through update(), and the result is read back from the state, so nothing has
 * to be drawn.
 */
#include <gtest/gtest.h>

#include "effects/ShaderBackward.h"
#include "effects/ShaderForward.h"
#include "effects/ShaderNode.h"
#include "effects/ShaderStorage.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramState.h"
#include "engine/scene/Director.h"

namespace {

class ShaderTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->purge();
        node = ShaderNode::create(ShaderStorage::GRAYSCALE);
        ASSERT_NE(node, nullptr);
        sprite = node->getRenderSprite();
        state = sprite->getGLProgramState();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use state
        // without checking it again.
        ASSERT_NE(state, nullptr);
    }
    void TearDown() override {
        node = nullptr;
        engine::Director::getInstance()->purge();
        engine::AutoreleasePool::getInstance().drain();
    }

    engine::RefPtr<ShaderNode> node;
    // Borrowed pointers with no counted reference of their own; they are used only while node is
    // held.
    engine::Sprite* sprite = nullptr;
    engine::GLProgramState* state = nullptr;
};

TEST_F(ShaderTransitionTest, TheRenderSpriteCoversTheVisibleAreaFromTheBottomLeft) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(sprite->getContentSize(), visible);
    EXPECT_EQ(sprite->getAnchorPoint(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(sprite->getPosition(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getTexture(), node->getRenderTexture()->getTexture());
    EXPECT_EQ(state->getGLProgram()->getFragmentSource(), ShaderStorage::GRAYSCALE);
}

// Both calls can be repeated: a second activation must not add the sprite again, and the last line
// deactivates a node that is already inactive.
TEST_F(ShaderTransitionTest, ActivatingAddsTheRenderSpriteOnceAndDeactivatingRemovesIt) {
    EXPECT_FALSE(node->isActive());
    node->setActive(true);
    node->setActive(true);
    EXPECT_TRUE(node->isActive());
    EXPECT_EQ(node->getChildren().size(), 1u);
    EXPECT_EQ(sprite->getParent(), node.get());
    node->setActive(false);
    EXPECT_FALSE(node->isActive());
    EXPECT_TRUE(node->getChildren().empty());
    node->setActive(false);
}

// t is the fraction of the action completed, not seconds; the other two are the step each action
// should write at that point.
struct StepCase {
    float t;
    float forward;
    float backward;
};

// Forward writes t and backward writes 1 - t: at t = 0.25 they give 0.25 and 0.75, whatever the
// 0.6 s duration.
TEST_F(ShaderTransitionTest, ForwardRaisesTheStepAndBackwardLowersIt) {
    engine::RefPtr<ShaderForward> forward = ShaderForward::create(0.6f);
    engine::RefPtr<ShaderBackward> backward = ShaderBackward::create(0.6f);
    for (StepCase c :
         {StepCase{0.0f, 0.0f, 1.0f}, StepCase{0.25f, 0.25f, 0.75f}, StepCase{1.0f, 1.0f, 0.0f}}) {
        forward->startWithTarget(sprite);
        forward->update(c.t);
        // Both actions write the same uniform, so this must be read before backward runs and
        // overwrites it.
        EXPECT_FLOAT_EQ(state->getUniformFloat("u_step", -1.0f), c.forward) << c.t;
        backward->startWithTarget(sprite);
        backward->update(c.t);
        EXPECT_FLOAT_EQ(state->getUniformFloat("u_step", -1.0f), c.backward) << c.t;
    }
}

TEST_F(ShaderTransitionTest, WithoutATargetTheTransitionsDoNothing) {
    // 0.4 is a value none of the updates below would write (they would give 1, 0 and 0.5), so any
    // stray write shows up.
    state->setUniformFloat("u_step", 0.4f);
    engine::RefPtr<ShaderForward> forward = ShaderForward::create(0.6f);
    engine::RefPtr<ShaderBackward> backward = ShaderBackward::create(0.6f);
    forward->update(1.0f);
    backward->update(1.0f);
    // A plain node carries no program state either.
    engine::RefPtr<engine::Node> plain = engine::Node::create();
    forward->startWithTarget(plain.get());
    forward->update(0.5f);
    EXPECT_FLOAT_EQ(state->getUniformFloat("u_step"), 0.4f);
}

TEST_F(ShaderTransitionTest, EachReversesIntoTheOtherAndClonesItsOwnKind) {
    engine::RefPtr<ShaderForward> forward = ShaderForward::create(0.6f);
    engine::RefPtr<engine::ActionInterval> back = forward->reverse();
    // reverse() returns the base type, so the cast is what reveals which kind of action was made.
    EXPECT_NE(dynamic_cast<ShaderBackward*>(back.get()), nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.6f);
    engine::RefPtr<engine::ActionInterval> forth = back->reverse();
    EXPECT_NE(dynamic_cast<ShaderForward*>(forth.get()), nullptr);
    engine::RefPtr<ShaderForward> copy = forward->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.6f);
    engine::RefPtr<ShaderBackward> backCopy = ShaderBackward::create(0.3f)->clone();
    EXPECT_FLOAT_EQ(backCopy->getDuration(), 0.3f);
}

}  // namespace
