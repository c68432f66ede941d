/*
 * Runs several actions side by side in one spawn and checks that each keeps its own length while
 * the spawn lasts as long as the longest. The tests step a spawn by hand and look at the node, at
 * call counters and at the parts' targets between steps. A default step is a sixtieth of a second,
 * so 0.1 s is six steps. Reversing, cloning, stopping and nested sequences are checked against the
 * same step counts.
 */
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"

namespace engine::test {
namespace {

using SpawnTest = ActionTestFixture;

// The parts last 6, 18 and 12 steps, and the call takes no time. The checks after steps 1, 6, 12,
// 17 and 18 look at the point where each part ends and at the step just before the spawn does.
TEST_F(SpawnTest, LastsAsLongAsItsLongestPartAndCompletesTheShorterOnesOnTime) {
    node_->setPosition(Vec2{0, 0});
    node_->setScale(1.0f);
    node_->setOpacity(255);
    int calls = 0;
    Spawn* spawn =
        start(Spawn::create({MoveTo::create(0.1f, Vec2{30, 30}), ScaleTo::create(0.3f, 2.0f),
                             FadeOut::create(0.2f), CallFunc::create([&calls] { ++calls; })}));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.3f);
    steps(spawn, 1);
    EXPECT_EQ(calls, 1);  // an instant part plays on the first step
    steps(spawn, 5);
    EXPECT_EQ(node_->getPosition(), (Vec2{30, 30}));  // exactly, on its own 6th step
    // The scale has played 6 of its 18 steps, a third of the way from 1 to 2.
    EXPECT_NEAR(node_->getScale(), 1.0f + 6.0f / 18.0f, 1e-5);
    // If the finished move were still updated, it would pull the node back to (30, 30) in the next
    // steps.
    node_->setPosition(Vec2{-5, -5});  // a completed part no longer touches the node
    steps(spawn, 6);
    EXPECT_EQ(node_->getOpacity(), 0);
    EXPECT_EQ(node_->getPosition(), (Vec2{-5, -5}));
    steps(spawn, 5);
    EXPECT_FALSE(spawn->isDone());
    steps(spawn, 1);
    EXPECT_TRUE(spawn->isDone());
    EXPECT_EQ(node_->getScale(), 2.0f);
    // The later steps must not repeat the instant part.
    EXPECT_EQ(calls, 1);
}

TEST_F(SpawnTest, AStepPastEveryEndCompletesEveryPart) {
    node_->setPosition(Vec2{0, 0});
    node_->setScale(1.0f);
    Spawn* spawn = start(Spawn::createWithTwoActions(MoveBy::create(0.1f, Vec2{10, 0}),
                                                     ScaleTo::create(0.2f, 0.0f)));
    // One second is far past both ends, yet each part stops at its own end value and does not
    // overshoot.
    spawn->step(1.0f);
    EXPECT_TRUE(spawn->isDone());
    EXPECT_EQ(node_->getPosition(), (Vec2{10, 0}));
    EXPECT_EQ(node_->getScale(), 0.0f);
}

TEST_F(SpawnTest, StopStopsOnlyThePartsStillPlaying) {
    MoveBy* shortMove = MoveBy::create(0.1f, Vec2{10, 0});
    MoveBy* longMove = MoveBy::create(0.3f, Vec2{0, 10});
    Spawn* spawn = start(Spawn::create({shortMove, longMove}));
    // Nine steps lie between the end of the short move at 6 and that of the long one at 18, so one
    // part is finished and the other still plays.
    steps(spawn, 9);
    EXPECT_EQ(shortMove->getTarget(), nullptr);  // completed and stopped at its end
    EXPECT_EQ(longMove->getTarget(), node_.get());
    spawn->stop();
    EXPECT_EQ(longMove->getTarget(), nullptr);
}

// Forward, the short move fills the first half of the spawn. Reversed, it has to fill the second
// half, so that the spawn undoes its changes in mirrored order.
TEST_F(SpawnTest, ReverseEndsEveryPartTogether) {
    node_->setPosition(Vec2{0, 0});
    node_->setScale(1.0f);
    Spawn* forth =
        start(Spawn::create({MoveBy::create(0.1f, Vec2{12, 0}), ScaleBy::create(0.2f, 2.0f)}));
    steps(forth, 12);
    Spawn* back = start(forth->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.2f);
    // The scale goes from 2 back to 1 over 12 steps and is at 1.5 after six. The reversed move
    // lasts only six steps, so it waits through these.
    steps(back, 6);
    EXPECT_EQ(node_->getPosition().x, 12.0f);  // the short part waits for its turn
    EXPECT_NEAR(node_->getScale(), 1.5f, 1e-5);
    // After nine steps the move has played three of its six and has brought x from 12 to 6.
    steps(back, 3);
    EXPECT_NEAR(node_->getPosition().x, 6.0f, 1e-3);
    steps(back, 3);
    EXPECT_TRUE(back->isDone());
    EXPECT_NEAR(node_->getPosition().x, 0.0f, 1e-4);
    EXPECT_NEAR(node_->getScale(), 1.0f, 1e-5);

    // A part without a reverse, here the `ScaleTo`, makes the reverse of the whole spawn null.
    EXPECT_EQ(Spawn::create({MoveBy::create(0.1f, Vec2{}), ScaleTo::create(0.1f, 1.0f)})->reverse(),
              nullptr);
}

TEST_F(SpawnTest, CloneCopiesEveryPart) {
    // The null entry is dropped, which leaves two parts. The longer one sets the length of 0.4 s,
    // or 24 steps.
    Spawn* forth =
        start(Spawn::create({nullptr, DelayTime::create(0.1f), DelayTime::create(0.4f)}));
    EXPECT_EQ(forth->getActionCount(), 2u);
    Spawn* copy = start(forth->clone());
    EXPECT_EQ(copy->getActionCount(), 2u);
    EXPECT_NE(copy->getActionAt(0), forth->getActionAt(0));
    EXPECT_EQ(stepsUntilDone(copy), 24);

    // With no parts there is nothing to wait for, so the spawn is done after its first step.
    Spawn* empty = start(Spawn::create(std::vector<FiniteTimeAction*>{}));
    EXPECT_EQ(stepsUntilDone(empty), 1);
}

TEST_F(SpawnTest, AGroupOfSequencesForDifferentPartsKeepsEachOnesClock) {
    // How a queued group plays: side by side, each node's actions one after another.
    std::vector<int> order;
    // The first sequence calls at 0.05 s and 0.15 s, steps 3 and 9, and the second at 0.1 s, step
    // 6. The numbers therefore come in order only if the two clocks run side by side. The
    // callbacks hold `order` by reference, so it must outlive the steps.
    Spawn* group = start(Spawn::create(
        {Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] { order.push_back(1); }),
                           DelayTime::create(0.1f), CallFunc::create([&] { order.push_back(3); })}),
         Sequence::create(
             {DelayTime::create(0.1f), CallFunc::create([&] { order.push_back(2); })})}));
    steps(group, 3);
    EXPECT_EQ(order, (std::vector<int>{1}));
    steps(group, 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Step 8 is one short of the last call, so the group must still be running although its second
    // sequence ended in step 6.
    steps(group, 2);
    EXPECT_FALSE(group->isDone());
    steps(group, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(group->isDone());
}

}  // namespace
}  // namespace engine::test
