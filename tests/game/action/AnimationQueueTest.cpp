/*
 * Checks how animations gathered under step ids become groups and how a queue plays those groups
 * one after another. AnimationBuilder sorts actions by the position of their step, and build()
 * returns one action per position in use, in which different nodes play side by side and one
 * node's actions in order. ActionQueueNode plays such a list behind whatever it already holds, and
 * can be paused by events, skipped, or destroyed while playing. The fixture steps a running scene
 * frame by frame, and mark() records name and frame, so tests can compare order as well as timing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "action/ActionQueueNode.h"
#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/EventType.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Drives a running scene on the fixed 1/60 s clock and records which marks were played at
// which frame.
class AnimationQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // One frame passes first, so nodes and queues join a scene that is already running.
        tick(1);
        nodeA = addNode();
        nodeB = addNode();
    }

    void TearDown() override {
        // The fixture's own references go first, so that the purge and the drain can free the
        // nodes now and not in the middle of the next test.
        nodeA = nullptr;
        nodeB = nullptr;
        scene = nullptr;
        director->purge();
        engine::AutoreleasePool::getInstance().drain();
    }

    void tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the loop runs, so a mark carries the number of the frame that plays
            // it. SetUp() uses up frame 1.
            ++frame;
            director->mainLoop(FRAME);
        }
    }

    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    // The scene holds the queue; the returned pointer is good until the queue is removed from it.
    ActionQueueNode* addQueue(bool pausable) {
        ActionQueueNode* queue = ActionQueueNode::create(pausable);
        scene->addChild(queue);
        return queue;
    }

    // A call that takes no time. The name is copied into it, while `frame` is read when it plays
    // and not when it is made.
    engine::FiniteTimeAction* mark(const std::string& name) {
        return engine::CallFunc::create([this, name] { marks.emplace_back(name, frame); });
    }

    engine::FiniteTimeAction* delay(float seconds) { return engine::DelayTime::create(seconds); }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& [name, at] : marks) {
            result.push_back(name);
        }
        return result;
    }

    // Gives the first mark of that name, or -1 if it has not played; real frames start at 1, so
    // the two cannot be confused.
    int frameOf(const std::string& name) const {
        for (const auto& [mark, at] : marks) {
            if (mark == name) {
                return at;
            }
        }
        return -1;
    }

    void post(const std::string& event) {
        director->getEventDispatcher()->dispatchCustomEvent(event);
    }

    engine::Director* director = nullptr;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Node> nodeA;
    engine::RefPtr<engine::Node> nodeB;
    int frame = 0;
    std::vector<std::pair<std::string, int>> marks;
};

TEST_F(AnimationQueueTest, GroupsPlayByPositionAndUndeclaredStepsJoinTheFirst) {
    engine::RefPtr<AnimationBuilder> builder = AnimationBuilder::create();
    builder->addStep(AnimationStep::CRYSTALS_MOVE, 1)->addStep(AnimationStep::CRYSTALS_MERGE, 0);
    builder->addAction(AnimationStep::CRYSTALS_MOVE, nodeA, mark("move"));
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeA, mark("merge"));
    // Has no addStep(), so it falls to position 0 and lands behind the merge on the same node.
    // That makes two groups: merge with fame, then move.
    builder->addAction(AnimationStep::FAME_UPDATE, nodeA, mark("fame"));

    const ActionList groups = builder->build();
    EXPECT_EQ(groups.size(), 2u);
    ActionQueueNode* queue = addQueue(true);
    queue->runOrQueueActions(groups);
    tick(10);
    EXPECT_EQ(names(), (std::vector<std::string>{"merge", "fame", "move"}));
}

TEST_F(AnimationQueueTest, TheFirstDeclarationOfAPositionWins) {
    engine::RefPtr<AnimationBuilder> builder = AnimationBuilder::create();
    builder->addStep(AnimationStep::SHOW_PROGRESS, 2);
    builder->addStep(AnimationStep::SHOW_GAME, 2);  // ignored: falls back to position 0
    builder->addStep(AnimationStep::WIN_POWER, 1);
    builder->addAction(AnimationStep::SHOW_PROGRESS, nodeA, mark("progress"));
    builder->addAction(AnimationStep::WIN_POWER, nodeA, mark("power"));
    builder->addAction(AnimationStep::SHOW_GAME, nodeA, mark("game"));

    ActionQueueNode* queue = addQueue(true);
    queue->runOrQueueActions(builder->build());
    tick(10);
    // The order comes from positions 0, 1 and 2, not from the order in which the actions were
    // added.
    EXPECT_EQ(names(), (std::vector<std::string>{"game", "power", "progress"}));
}

TEST_F(AnimationQueueTest, AGroupLastsAsLongAsItsLongestNodeSequence) {
    engine::RefPtr<AnimationBuilder> builder = AnimationBuilder::create();
    builder->addStep(AnimationStep::CRYSTALS_MOVE, 0)->addStep(AnimationStep::CRYSTALS_MERGE, 1);
    builder->addAction(AnimationStep::CRYSTALS_MOVE, nodeA, delay(0.3f));
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeA, delay(0.2f));
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeA, delay(0.1f));
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeB, delay(0.25f));
    builder->addStep(AnimationStep::FAME_UPDATE, 5);  // declared, but nothing comes

    const ActionList groups = builder->build();
    // The list has entries for positions that received actions and no gap for the empty 5, so an
    // index counts groups, not positions. The lines below index into it, hence the assert.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_FLOAT_EQ(groups[0]->getDuration(), 0.3f);  // one node, one action
    EXPECT_FLOAT_EQ(groups[1]->getDuration(), 0.3f);  // 0.2 + 0.1 beside 0.25
}

TEST_F(AnimationQueueTest, DifferentNodesPlaySideBySideAndOneNodeInOrder) {
    engine::RefPtr<AnimationBuilder> builder = AnimationBuilder::create();
    builder->addStep(AnimationStep::CRYSTALS_MERGE, 0);
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeA, mark("a1"));
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeA, delay(0.2f));
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeA, mark("a2"));
    builder->addAction(AnimationStep::CRYSTALS_MERGE, nodeB, mark("b"));

    ActionQueueNode* queue = addQueue(true);
    queue->runOrQueueActions(builder->build());
    tick(30);
    // Unless all three have played, frameOf() gives -1 and the differences below mean nothing.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(frameOf("a1"), frameOf("b"));
    // The 0.2 s pause between the two marks ends on the 12th step of the sequence.
    EXPECT_GE(frameOf("a2") - frameOf("a1"), 11);
    EXPECT_LE(frameOf("a2") - frameOf("a1"), 12);
}

TEST_F(AnimationQueueTest, BuildEmptiesTheBuilder) {
    engine::RefPtr<AnimationBuilder> builder = AnimationBuilder::create();
    EXPECT_TRUE(builder->build().empty());

    builder->addStep(AnimationStep::START_DELAY, 0);
    builder->addAction(AnimationStep::START_DELAY, nodeA, delay(1.0f));
    EXPECT_EQ(builder->build().size(), 1u);
    // The first build took the actions along, so a second one has nothing to return.
    EXPECT_TRUE(builder->build().empty());

    // Positions are forgotten too: a step declared before the build is undeclared after it.
    builder->addStep(AnimationStep::BOARD_APPEAR, 1);
    builder->addAction(AnimationStep::START_DELAY, nodeA, mark("start"));
    builder->addAction(AnimationStep::BOARD_APPEAR, nodeA, mark("board"));
    ActionQueueNode* queue = addQueue(true);
    queue->runOrQueueActions(builder->build());
    tick(5);
    EXPECT_EQ(names(), (std::vector<std::string>{"start", "board"}));
}

TEST_F(AnimationQueueTest, TheBuilderHoldsItsActionsPastTheFrame) {
    engine::RefPtr<AnimationBuilder> builder = AnimationBuilder::create();
    // Apart from the builder nothing owns this action, so the builder needs a reference of its own
    // to still have it after two frames.
    builder->addAction(AnimationStep::BOARD_APPEAR, nodeA, mark("kept"));
    tick(2);  // each frame drains the autorelease pool
    ActionQueueNode* queue = addQueue(true);
    queue->runOrQueueActions(builder->build());
    tick(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"kept"}));
}

TEST_F(AnimationQueueTest, AnEmptyRequestLeavesTheQueueIdle) {
    ActionQueueNode* queue = addQueue(true);
    engine::RefPtr<AnimationBuilder> builder = AnimationBuilder::create();
    builder->addStep(AnimationStep::FAME_UPDATE, 0);
    // A declared step without actions gives an empty list, and the queue must not count that as
    // work, or it would look busy with nothing to end it.
    queue->runOrQueueActions(builder->build());
    EXPECT_FALSE(queue->hasRunningActions());
    tick(2);
    EXPECT_FALSE(queue->hasRunningActions());
}

TEST_F(AnimationQueueTest, ALaterRequestWaitsForEveryGroupOfTheEarlierOne) {
    ActionQueueNode* queue = addQueue(true);
    ActionList first;
    // Each group puts its mark before a delay of 0.2 s, so the mark shows the start of the group
    // and not its end.
    first.emplace_back(engine::Sequence::createWithTwoActions(mark("first-1"), delay(0.2f)));
    first.emplace_back(engine::Sequence::createWithTwoActions(mark("first-2"), delay(0.2f)));
    queue->runOrQueueActions(first);
    tick(3);
    EXPECT_TRUE(queue->hasRunningActions());

    ActionList second;
    second.emplace_back(mark("second"));
    queue->runOrQueueActions(second);
    queue->runOrQueueAction(mark("third"));
    // first-1 is playing and no longer counts as pending; first-2, second and third do.
    EXPECT_EQ(queue->getPendingCount(), 3u);
    tick(40);
    EXPECT_EQ(names(), (std::vector<std::string>{"first-1", "first-2", "second", "third"}));
    // 0.2 s is 12 frames: the later request waits for the whole last group, not just for its mark.
    EXPECT_GE(frameOf("second") - frameOf("first-2"), 12);
    EXPECT_FALSE(queue->hasRunningActions());
}

TEST_F(AnimationQueueTest, SkippingWhileIdlePlaysTheHalfSecondPause) {
    ActionQueueNode* queue = addQueue(true);
    queue->stopCurrentAction();
    EXPECT_TRUE(queue->hasRunningActions());
    // The pause of 0.5 s is 30 frames and is checked from both sides: still running after 29, over
    // after 32.
    tick(29);
    EXPECT_TRUE(queue->hasRunningActions());
    tick(3);
    EXPECT_FALSE(queue->hasRunningActions());
}

TEST_F(AnimationQueueTest, SkippingCutsThePlayingGroupAndTheNextFollowsThePause) {
    ActionQueueNode* queue = addQueue(true);
    ActionList groups;
    // The mark sits behind a delay of 60 frames, so a skip after 10 has to keep it from playing.
    groups.emplace_back(engine::Sequence::createWithTwoActions(delay(1.0f), mark("cut")));
    groups.emplace_back(mark("next"));
    queue->runOrQueueActions(groups);
    tick(10);

    queue->stopCurrentAction();
    const int stoppedAt = frame;
    // Long enough for the cut group to have reached its mark, 10 + 60 frames against 60, so the
    // missing mark is no matter of time.
    tick(60);
    EXPECT_EQ(names(), (std::vector<std::string>{"next"}));
    // The next group starts after the pause of 30 frames that follows a skip, with up to two
    // frames for the change of groups.
    EXPECT_GE(frameOf("next") - stoppedAt, 30);
    EXPECT_LE(frameOf("next") - stoppedAt, 32);
    EXPECT_FALSE(queue->hasRunningActions());
}

TEST_F(AnimationQueueTest, PausingHoldsThePlayingGroupWhichStillCountsAsRunning) {
    ActionQueueNode* queue = addQueue(true);
    ActionList groups;
    groups.emplace_back(engine::Sequence::createWithTwoActions(delay(0.5f), mark("done")));
    queue->runOrQueueActions(groups);
    // Plays 10 of the 30 frames, which leaves 20 for after the resume.
    tick(10);

    post(EventType::GAME_PAUSE);
    tick(120);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(queue->hasRunningActions());

    post(EventType::GAME_RESUME);
    // 19 of the remaining 20 frames: no mark yet shows that the 120 paused frames did not count.
    // The 4 after that carry it over the end.
    tick(19);
    EXPECT_TRUE(marks.empty());
    tick(4);
    EXPECT_EQ(names(), (std::vector<std::string>{"done"}));
    tick(1);
    EXPECT_FALSE(queue->hasRunningActions());
}

TEST_F(AnimationQueueTest, WhatArrivesDuringThePauseWaitsForTheResume) {
    ActionQueueNode* queue = addQueue(true);
    post(EventType::GAME_PAUSE);
    ActionList groups;
    groups.emplace_back(mark("late"));
    queue->runOrQueueActions(groups);
    tick(30);
    EXPECT_TRUE(marks.empty());
    // Held back, but still counted as running, so a caller asking whether the queue is idle gets
    // no for an answer.
    EXPECT_TRUE(queue->hasRunningActions());

    post(EventType::GAME_RESUME);
    tick(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"late"}));
    EXPECT_FALSE(queue->hasRunningActions());
}

TEST_F(AnimationQueueTest, AQueueThatIsNotPausableIgnoresThePause) {
    ActionQueueNode* queue = addQueue(false);
    EXPECT_FALSE(queue->isPausable());
    ActionList groups;
    groups.emplace_back(engine::Sequence::createWithTwoActions(delay(0.1f), mark("done")));
    queue->runOrQueueActions(groups);
    post(EventType::GAME_PAUSE);
    // 0.1 s is 6 frames, so the mark is due well within these 10 if the pause is ignored.
    tick(10);
    EXPECT_EQ(names(), (std::vector<std::string>{"done"}));
    post(EventType::GAME_RESUME);
}

TEST_F(AnimationQueueTest, AQueueStopsListeningWhenItLeavesTheScene) {
    {
        // The block keeps the raw pointer from being used after the queue has gone.
        ActionQueueNode* queue = addQueue(true);
        queue->runOrQueueAction(delay(1.0f));
        tick(1);
        queue->removeFromParent();
    }
    // Lets go of what the pool may still hold, so that the events below would meet a destroyed
    // listener if leaving the scene had not unregistered it.
    engine::AutoreleasePool::getInstance().drain();
    // The queue is gone; posting the pause events must not reach it.
    post(EventType::GAME_PAUSE);
    post(EventType::GAME_RESUME);
    tick(1);

    // A queue that re-enters listens again.
    engine::RefPtr<ActionQueueNode> queue = addQueue(true);
    queue->removeFromParent();
    scene->addChild(queue);
    ActionList groups;
    groups.emplace_back(engine::Sequence::createWithTwoActions(delay(0.1f), mark("done")));
    queue->runOrQueueActions(groups);
    post(EventType::GAME_PAUSE);
    // More than three times the 6 frames the group needs: a queue that had not started listening
    // again would have played its mark by now.
    tick(20);
    EXPECT_TRUE(marks.empty());
    post(EventType::GAME_RESUME);
    tick(10);
    EXPECT_EQ(names(), (std::vector<std::string>{"done"}));
}

TEST_F(AnimationQueueTest, AQueueDestroyedWhilePlayingStopsItsRunner) {
    ActionQueueNode* queue = addQueue(true);
    ActionList groups;
    groups.emplace_back(engine::Sequence::createWithTwoActions(delay(0.1f), mark("orphan")));
    groups.emplace_back(mark("pending"));
    queue->runOrQueueActions(groups);
    // Starts the first group and lets the frame drain the pool, which leaves the scene as the
    // queue's last owner.
    tick(1);
    // With false the node's cleanup is left out, so stopping the runner falls to the queue's own
    // destruction.
    queue->removeFromParentAndCleanup(false);  // the last reference: the queue dies here
    // Nothing of it is left on the clock, so no closing call can reach the dead queue.
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
    // Runs past the 6 frames of the first group, so both the playing and the pending mark would
    // have shown.
    tick(20);
    EXPECT_TRUE(marks.empty());
}

TEST_F(AnimationQueueTest, BackgroundActionsPlayOnTheWidgetQueueWithoutHoldingUpTheRequest) {
    ActionQueueNode* mainQueue = addQueue(true);
    ActionQueueNode* widget = addQueue(true);
    ActionList groups;
    // A background action hands its content to the widget's queue and ends at once. The sequence
    // therefore reaches "handed" without waiting for the scroll of 0.5 s, and the main queue moves
    // on to its next group.
    groups.emplace_back(engine::Sequence::create(
        {widget->initBackgroundAction(
             engine::Sequence::createWithTwoActions(delay(0.5f), mark("scroll"))),
         widget->initBackgroundAction(mark("marks")), mark("handed")}));
    groups.emplace_back(mark("next group"));
    mainQueue->runOrQueueActions(groups);

    tick(5);
    EXPECT_EQ(names(), (std::vector<std::string>{"handed", "next group"}));
    EXPECT_TRUE(widget->hasRunningActions());
    EXPECT_FALSE(mainQueue->hasRunningActions());
    // With the 5 frames before, this covers the scroll's 30. "marks" takes no time but comes after
    // "scroll", because the widget's queue plays what it is handed in order.
    tick(40);
    EXPECT_EQ(names(), (std::vector<std::string>{"handed", "next group", "scroll", "marks"}));
}

}  // namespace
