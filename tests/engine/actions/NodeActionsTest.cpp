/*
 * Checks actions as they run on nodes in a live scene, where the director's main loop drives the
 * action manager. Each test attaches actions to nodes, advances whole frames and reads positions,
 * running counts and a log of when calls fired. The frame numbers in that log fix the timing
 * between actions. The later tests cover changes made while actions are playing, such as starting,
 * removing or stopping them from within a call or between frames.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

// At this step 0.05 s takes 3 frames, 0.1 s takes 6 and 0.2 s takes 12, which is where the frame
// counts below come from.
constexpr float FRAME = 1.0f / 60.0f;

/// Actions run the way the game runs them: nodes in the running scene, the director's
/// action manager, one main-loop frame per fixed step.
class NodeActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        director_ = Director::getInstance();
        director_->runWithScene(Scene::create());
        director_->mainLoop(0.0f);  // the scene becomes the running one
        // Ends the set-up here if no scene is running, before the pointer is used to add the node.
        ASSERT_NE(director_->getRunningScene(), nullptr);
        node_ = Node::create();
        node_->setPosition(Vec2{0, 0});
        director_->getRunningScene()->addChild(node_.get());
    }
    // The director is one shared instance, so it is purged after each test to keep scenes and
    // actions from reaching the next one. The fixture gives up its own node reference first.
    void TearDown() override {
        node_ = nullptr;
        director_->purge();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the loop runs, so a call fired in the first frame is logged as frame
            // 1 and not 0.
            ++frame_;
            director_->mainLoop(FRAME);
        }
    }
    // Makes a call that logs its id with the frame in which it fires, not the frame in which it
    // was created.
    CallFunc* note(int id) {
        return CallFunc::create([this, id] { log_.push_back({id, frame_}); });
    }

    Director* director_ = nullptr;
    RefPtr<Node> node_;
    int frame_ = 0;
    std::vector<std::pair<int, int>> log_;  // (call, frame)
};

TEST_F(NodeActionsTest, ARunActionTakesItsFirstStepInTheNextFrameAndEndsOnTheTwelfth) {
    node_->runAction(MoveBy::create(0.2f, Vec2{120, 0}));
    EXPECT_EQ(node_->getPosition().x, 0.0f);  // starting is not stepping
    // One frame covers a twelfth of the way, 120 / 12 = 10. After eleven frames the action still
    // counts as running, and the twelfth both lands it and takes it off the node.
    frames(1);
    EXPECT_NEAR(node_->getPosition().x, 10.0f, 1e-3);
    frames(10);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getPosition().x, 120.0f);
}

TEST_F(NodeActionsTest, ADelayedCallFiresOnTheSixthFrame) {
    node_->runAction(Sequence::create({DelayTime::create(0.1f), note(1)}));
    frames(5);
    EXPECT_TRUE(log_.empty());
    frames(1);
    // The call takes no time of its own, so it fires in the same frame in which the wait ends.
    EXPECT_EQ(log_, (std::vector<std::pair<int, int>>{{1, 6}}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeActionsTest, PausedActionsStandStillAndGoOnWhereTheyStood) {
    // The reference keeps the action readable after the manager has dropped it at its end.
    RefPtr<Action> move = node_->runAction(MoveBy::create(0.2f, Vec2{120, 0}));
    frames(6);
    EXPECT_NEAR(node_->getPosition().x, 60.0f, 1e-3);
    node_->pause();
    frames(30);
    EXPECT_NEAR(node_->getPosition().x, 60.0f, 1e-3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);  // paused actions still count
    node_->resume();
    frames(5);
    EXPECT_FALSE(move->isDone());
    frames(1);
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(node_->getPosition().x, 120.0f);

    // The same through the manager directly, as a queue's runner is paused.
    ActionManager* manager = director_->getActionManager();
    node_->runAction(Sequence::create({DelayTime::create(0.1f), note(2)}));
    // Three frames before the pause and three after add up to the six of the wait; the ten paused
    // ones count for nothing.
    frames(3);
    manager->pauseTarget(node_.get());
    frames(10);
    EXPECT_TRUE(log_.empty());
    manager->resumeTarget(node_.get());
    frames(2);
    EXPECT_TRUE(log_.empty());
    frames(1);
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(NodeActionsTest, AnActionRunFromACallStartsInTheNextFrame) {
    // How a queue plays its groups: the call at the end of one starts the next.
    node_->runAction(Sequence::create(
        {MoveBy::create(0.1f, Vec2{10, 0}), CallFunc::create([this] {
             node_->runAction(Sequence::create({MoveBy::create(0.1f, Vec2{10, 0}), note(1)}));
         })}));
    frames(6);
    EXPECT_EQ(node_->getPosition().x, 10.0f);
    // The one action counted here is the new sequence; the finished outer one is already gone.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    frames(6);
    EXPECT_EQ(node_->getPosition().x, 20.0f);
    EXPECT_EQ(log_, (std::vector<std::pair<int, int>>{{1, 12}}));
}

TEST_F(NodeActionsTest, ANodeThatRemovesItselfPlaysNothingMoreOfItsSequence) {
    // Held by reference because the node is still read after it has left the scene.
    RefPtr<Node> gem = Node::create();
    gem->setPosition(Vec2{0, 0});
    director_->getRunningScene()->addChild(gem.get());
    gem->runAction(Sequence::create({ScaleTo::create(0.05f, 0.0f), RemoveSelf::create(),
                                     MoveBy::create(0.1f, Vec2{5, 0}), note(1)}));
    node_->runAction(Sequence::create({DelayTime::create(0.2f), note(2)}));
    // The shrink takes three frames and the removal follows within the third. Removal also ends
    // the node's actions, so the move and the note behind it must not play.
    frames(3);
    EXPECT_EQ(gem->getParent(), nullptr);
    EXPECT_EQ(gem->getNumberOfRunningActions(), 0u);
    frames(20);
    EXPECT_NEAR(gem->getPosition().x, 0.0f, 1e-4);  // the move never got a step of its own
    EXPECT_EQ(log_, (std::vector<std::pair<int, int>>{{2, 12}}));  // other nodes carry on
}

TEST_F(NodeActionsTest, ACallThatRemovesItsOwnNodeInsideASpawnIsSafe) {
    Node* gem = Node::create();
    director_->getRunningScene()->addChild(gem);
    // The call removes the node in the middle of its own step, so this reference keeps it alive
    // for the checks below.
    RefPtr<Node> watch(gem);
    gem->runAction(Spawn::create({CallFunc::create([gem] { gem->removeFromParent(); }),
                                  MoveBy::create(0.1f, Vec2{5, 0}),
                                  Sequence::create({DelayTime::create(0.05f), note(1)})}));
    frames(1);
    EXPECT_EQ(gem->getParent(), nullptr);
    // Read after the first frame and not assumed to be 0: the test only asks that nothing moves
    // the node from then on.
    const float x = gem->getPosition().x;
    frames(10);
    EXPECT_EQ(gem->getPosition().x, x);
    EXPECT_TRUE(log_.empty());
}

TEST_F(NodeActionsTest, StoppingARunnerEndsAGroupWhereItStands) {
    // A queue skipping the playing group: the runner's actions stop; the parts bound to other
    // nodes stay where they are, neither played on nor completed.
    RefPtr<Node> gem = Node::create();
    gem->setPosition(Vec2{0, 0});
    director_->getRunningScene()->addChild(gem.get());
    // The group belongs to node_, although its move acts on gem. That is why stopping node_ halts
    // the move after 6 of 12 frames, at 60, and why gem itself counts no running actions. The
    // one-second wait keeps the spawn open, so the note is still to come when it stops.
    node_->runAction(Sequence::create(
        {Spawn::create({TargetedAction::create(gem.get(), MoveBy::create(0.2f, Vec2{120, 0})),
                        DelayTime::create(1.0f)}),
         note(1)}));
    frames(6);
    node_->stopAllActions();
    frames(60);
    EXPECT_NEAR(gem->getPosition().x, 60.0f, 1e-3);
    EXPECT_EQ(gem->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace engine::test
