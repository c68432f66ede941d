/*
 * Checks an action that carries its own node and plays an inner action on it, while a different
 * node is the one that runs it. The tests compare the two targets, step the wrapper like an
 * ordinary action and look at the node the inner action changes. They also follow the reference
 * the wrapper holds on its node, and what cloning, reversing and stopping do to the inner action.
 */
#include "ActionTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"

namespace engine::test {
namespace {

using TargetedActionTest = ActionTestFixture;

TEST_F(TargetedActionTest, PlaysOnItsOwnNodeWhicheverNodeRunsIt) {
    RefPtr<Node> gem = Node::create();
    gem->setPosition(Vec2{0, 0});
    gem->setScale(1.0f);
    node_->setPosition(Vec2{7, 7});
    // The win gem's rise: a spawn of move and scale bound to the gem, run by another node.
    TargetedAction* rise = start(TargetedAction::create(
        gem.get(),
        Spawn::create({MoveTo::create(0.3f, Vec2{225, 300}), ScaleTo::create(0.3f, 1.2f)})));
    // The wrapper reports the node that runs it as its target, and the bound node separately.
    EXPECT_EQ(rise->getTarget(), node_.get());
    EXPECT_EQ(rise->getForcedTarget(), gem.get());
    EXPECT_FLOAT_EQ(rise->getDuration(), 0.3f);
    EXPECT_EQ(stepsUntilDone(rise), 18);
    EXPECT_EQ(gem->getPosition(), (Vec2{225, 300}));
    EXPECT_EQ(gem->getScale(), 1.2f);
    // The running node keeps its position, so the move reached the gem alone.
    EXPECT_EQ(node_->getPosition(), (Vec2{7, 7}));
}

TEST_F(TargetedActionTest, AnInstantInsideFiresInTheSequencesStep) {
    RefPtr<Node> other = Node::create();
    Node* seen = nullptr;
    // The turn lasts six steps. The callback stores a pointer only to show when it ran, which must
    // be step 6 itself and not the one after.
    Sequence* sequence = start(Sequence::create(
        {RotateTo::create(0.1f, 20.0f),
         TargetedAction::create(other.get(), CallFunc::create([&] { seen = other.get(); }))}));
    steps(sequence, 5);
    EXPECT_EQ(seen, nullptr);
    steps(sequence, 1);
    EXPECT_EQ(seen, other.get());
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(TargetedActionTest, HoldsItsNodeAndReleasesItWhenDestroyed) {
    // A plain pointer on purpose: a `RefPtr` here would add a reference and spoil the count below.
    Node* gem = Node::create();
    RefPtr<TargetedAction> action = TargetedAction::create(gem, MoveBy::create(0.1f, Vec2{1, 0}));
    // Draining gives up the references the pool held for newly created objects. `action` survives
    // because a `RefPtr` holds it, and the gem because the action does.
    AutoreleasePool::getInstance().drain();
    ASSERT_EQ(gem->getReferenceCount(), 1u);  // only the action holds the node now
    action->startWithTarget(node_.get());
    steps(action.get(), 6);
    EXPECT_EQ(gem->getPosition().x, 1.0f);
    // Taken before the action goes, or the gem would be destroyed with it and the count below read
    // from freed memory. With the action's reference released, this is the one left.
    RefPtr<Node> watch(gem);
    action = nullptr;
    EXPECT_EQ(gem->getReferenceCount(), 1u);
}

TEST_F(TargetedActionTest, CloneAndReverseKeepTheNode) {
    RefPtr<Node> gem = Node::create();
    gem->setPosition(Vec2{0, 0});
    TargetedAction* forth = TargetedAction::create(gem.get(), MoveBy::create(0.1f, Vec2{10, 0}));
    TargetedAction* copy = start(forth->clone());
    // Both the clone and the reverse are made from an action that was never started.
    TargetedAction* back = forth->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(copy->getForcedTarget(), gem.get());
    EXPECT_EQ(back->getForcedTarget(), gem.get());
    EXPECT_NE(copy->getAction(), forth->getAction());
    steps(copy, 6);
    // Started only after the copy has moved the gem to x = 10, since a relative move begins where
    // its node is. It then brings the gem back to 0.
    start(back);
    steps(back, 6);
    EXPECT_NEAR(gem->getPosition().x, 0.0f, 1e-5);

    // Creation gives null without a node or without an inner action, so callers have to check the
    // result.
    EXPECT_EQ(TargetedAction::create(nullptr, MoveBy::create(0.1f, Vec2{})), nullptr);
    EXPECT_EQ(TargetedAction::create(gem.get(), nullptr), nullptr);
    // The wrapper can be reversed only if its inner action can.
    EXPECT_EQ(TargetedAction::create(gem.get(), MoveTo::create(0.1f, Vec2{}))->reverse(), nullptr);
}

TEST_F(TargetedActionTest, StopStopsTheInnerAction) {
    RefPtr<Node> gem = Node::create();
    MoveBy* inner = MoveBy::create(0.2f, Vec2{10, 0});
    TargetedAction* action = start(TargetedAction::create(gem.get(), inner));
    // Three of 12 steps, so the inner move is still playing and bound to the gem when the stop
    // comes.
    steps(action, 3);
    EXPECT_EQ(inner->getTarget(), gem.get());
    action->stop();
    EXPECT_EQ(inner->getTarget(), nullptr);
}

}  // namespace
}  // namespace engine::test
