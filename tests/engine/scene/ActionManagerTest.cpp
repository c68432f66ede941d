/*
 * Runs scripted actions through the manager and checks when they step, in what order, and when the
 * manager lets go of them and their targets. A StepAction finishes after a given number of steps
 * and calls back on each one, which lets a test add or remove actions in the middle of an update.
 * Raw action pointers stay readable after the manager drops them only while the autorelease pool
 * has not been drained.
 */
#include "engine/actions/ActionManager.h"

#include "SceneTestSupport.h"
#include "engine/base/RefPtr.h"

namespace engine::testing {
namespace {

class ActionManagerTest : public ::testing::Test {
protected:
    // The RefPtr locals of the test body are gone by now, so the manager may hold the last
    // reference to a node. Its actions go first, then the pool drops what is left.
    void TearDown() override {
        manager_.removeAllActions();
        AutoreleasePool::getInstance().drain();
    }
    ActionManager manager_;
    Log log_;
};

TEST_F(ActionManagerTest, StepsOncePerUpdateStartingWithTheNextAndDropsDoneActionsAtOnce) {
    RefPtr<Node> node(Node::create());
    std::vector<float> dts;
    auto* action = StepAction::create(3, [&](StepAction*, float dt) { dts.push_back(dt); });
    manager_.addAction(action, node.get(), false);
    EXPECT_EQ(action->getTarget(), node.get());
    manager_.update(0.5f);
    manager_.update(0.25f);
    EXPECT_EQ(manager_.getNumberOfRunningActionsInTarget(node.get()), 1u);
    manager_.update(0.125f);
    EXPECT_EQ(dts, (std::vector<float>{0.5f, 0.25f, 0.125f}));
    EXPECT_EQ(action->stops(), 1);
    EXPECT_EQ(manager_.getNumberOfRunningActionsInTarget(node.get()), 0u);
    EXPECT_EQ(action->getOriginalTarget(), node.get());
    // Completion clears the current target but keeps the original one. The action can still be
    // read here because the pool has not been drained since its creation.
    EXPECT_EQ(action->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, ActionAddedDuringAnUpdateStepsFromTheNextOne) {
    RefPtr<Node> node(Node::create());
    StepAction* late = nullptr;
    // This action finishes in the very update that adds the new one, so the manager must not
    // discard the node's entry as empty.
    manager_.addAction(StepAction::create(1,
                                          [&](StepAction*, float) {
                                              late = StepAction::create(5);
                                              manager_.addAction(late, node.get(), false);
                                          }),
                       node.get(), false);
    manager_.update(0.1f);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->taken(), 0);
    manager_.update(0.1f);
    EXPECT_EQ(late->taken(), 1);
}

TEST_F(ActionManagerTest, TargetsInOrderOfFirstAdditionActionsInOrderOfAddition) {
    RefPtr<Node> first(Node::create());
    RefPtr<Node> second(Node::create());
    auto logger = [this](const std::string& label) {
        // The label is captured by value because the step runs long after logger() has returned.
        return StepAction::create(1, [this, label](StepAction*, float) { log_.push_back(label); });
    };
    manager_.addAction(logger("second-1"), second.get(), false);
    manager_.addAction(logger("first-1"), first.get(), false);
    manager_.addAction(logger("second-2"), second.get(), false);
    manager_.addAction(logger("first-2"), first.get(), false);
    manager_.update(0.1f);
    // Actions are grouped by target: second-2 was added third but runs second, because its target
    // was the first one added.
    EXPECT_EQ(log_, (Log{"second-1", "second-2", "first-1", "first-2"}));
}

TEST_F(ActionManagerTest, RemovingTheTargetsActionsFromInsideAStepIsSafe) {
    RefPtr<Node> node(Node::create());
    StepAction* neighbour = StepAction::create(10);
    auto* wiper = StepAction::create(
        10, [&](StepAction*, float) { manager_.removeAllActionsFromTarget(node.get()); });
    manager_.addAction(wiper, node.get(), false);
    manager_.addAction(neighbour, node.get(), false);
    // The manager must therefore keep the wiper alive until its callback returns, though that
    // callback removes it. The drain also takes the pool's reference to the node, which leaves the
    // RefPtr as the single one in the final count.
    AutoreleasePool::getInstance().drain();  // only the manager holds the actions now
    manager_.update(0.1f);
    EXPECT_EQ(manager_.getNumberOfRunningActionsInTarget(node.get()), 0u);
    manager_.update(0.1f);
    // The target is let go once it has nothing left to run.
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(ActionManagerTest, TagsPauseAndCounts) {
    RefPtr<Node> node(Node::create());
    auto* tagged = StepAction::create(10);
    tagged->setTag(7);
    auto* other = StepAction::create(10);
    manager_.addAction(tagged, node.get(), true);
    // The paused argument counts only when a target is first added; passing false for a known
    // target does not resume it.
    manager_.addAction(other, node.get(), false);  // the target stays paused
    EXPECT_TRUE(manager_.isTargetPaused(node.get()));
    manager_.update(0.1f);
    EXPECT_EQ(tagged->taken(), 0);
    EXPECT_EQ(manager_.getActionByTag(7, node.get()), tagged);
    EXPECT_EQ(manager_.getNumberOfRunningActionsInTarget(node.get()), 2u);
    manager_.resumeTarget(node.get());
    manager_.update(0.1f);
    EXPECT_EQ(tagged->taken(), 1);
    manager_.removeActionByTag(7, node.get());
    EXPECT_EQ(manager_.getActionByTag(7, node.get()), nullptr);
    EXPECT_EQ(manager_.getNumberOfRunningActionsInTarget(node.get()), 1u);
    EXPECT_EQ(tagged->stops(), 0);  // removal is not completion
}

}  // namespace
}  // namespace engine::testing
