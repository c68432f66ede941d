/*
 * Checks repeating an inner action a fixed number of times or without end. Most tests use a round
 * that moves the node and then logs the step in which it ended, so the list of step numbers shows
 * whether rounds follow each other without losing time. Long steps, instant inner actions,
 * stopping, cloning and reversing are covered on top of that.
 */
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"

namespace engine::test {
namespace {

class RepeatTest : public ActionTestFixture {
protected:
    /// A move of 10 to the right over 0.1 s that notes the step of each round's end.
    FiniteTimeAction* round() {
        // The call is the last part of the sequence, so it logs in the same step in which the move
        // completes.
        return Sequence::create({MoveBy::create(0.1f, Vec2{10, 0}),
                                 CallFunc::create([this] { ends_.push_back(step_); })});
    }
    // Steps an action while counting, with a step length the caller can choose. The count goes up
    // before the step so that logged numbers begin at 1.
    void tick(Action* action, int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) {
            ++step_;
            action->step(dt);
        }
    }
    // One entry per finished round, holding the step number; a step that finishes several rounds
    // appears several times.
    std::vector<int> ends_;
    int step_ = 0;
};

TEST_F(RepeatTest, RestartsItsInnerActionEachRound) {
    node_->setPosition(Vec2{0, 0});
    Repeat* repeat = start(Repeat::create(round(), 3));
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.3f);
    // Nine steps are one full round of six and half of the next: 10 + 5 = 15. A round that started
    // again from the first position would give 5.
    tick(repeat, 9);
    EXPECT_NEAR(node_->getPosition().x, 15.0f, 1e-3);  // the second round moves on from 10
    tick(repeat, 8);
    EXPECT_FALSE(repeat->isDone());
    tick(repeat, 1);
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(ends_, (std::vector<int>{6, 12, 18}));
    EXPECT_NEAR(node_->getPosition().x, 30.0f, 1e-4);
}

TEST_F(RepeatTest, RoundsEndingInOneStepAllPlayInIt) {
    node_->setPosition(Vec2{0, 0});
    Repeat* repeat = start(Repeat::create(round(), 4));
    // A step of 0.25 s covers two rounds of 0.1 s and half of the third, so two ends are logged
    // and x is 25. The second step brings the total to 0.5 s, beyond the 0.4 s needed, and
    // finishes the other two.
    tick(repeat, 1, 0.25f);
    EXPECT_EQ(ends_, (std::vector<int>{1, 1}));
    EXPECT_NEAR(node_->getPosition().x, 25.0f, 1e-3);
    tick(repeat, 1, 0.25f);
    EXPECT_EQ(ends_, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_TRUE(repeat->isDone());

    int calls = 0;
    // Five rounds of no length all fit into a single step, but each must still make its call.
    Repeat* instant = start(Repeat::create(CallFunc::create([&calls] { ++calls; }), 5));
    EXPECT_EQ(stepsUntilDone(instant), 1);
    EXPECT_EQ(calls, 5);

    // Zero repeats is allowed: the action is done after one step and the inner call never runs, so
    // the count stays at 5.
    Repeat* never = start(Repeat::create(CallFunc::create([&calls] { ++calls; }), 0));
    EXPECT_EQ(stepsUntilDone(never), 1);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
}

TEST_F(RepeatTest, StopStopsTheRoundPlaying) {
    Repeat* repeat = start(Repeat::create(round(), 3));
    // Eight steps finish the first round and go two into the second. After the stop further steps
    // must change nothing, so the second end is never logged.
    tick(repeat, 8);
    repeat->stop();
    tick(repeat, 30);
    EXPECT_EQ(ends_, (std::vector<int>{6}));
}

TEST_F(RepeatTest, ForeverKeepsTheClockAndIsNeverDone) {
    RepeatForever* forever = start(RepeatForever::create(round()));
    tick(forever, 60);
    EXPECT_FALSE(forever->isDone());
    // Sixty steps give ten ends, each six steps apart. Time left over at the end of a round has to
    // carry into the next, or the gaps would slowly grow.
    EXPECT_EQ(ends_, (std::vector<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    ends_.clear();
    tick(forever, 1, 1.0f);  // a long frame plays every round it covers
    EXPECT_EQ(ends_.size(), 10u);
    forever->stop();
    tick(forever, 12);
    EXPECT_EQ(ends_.size(), 10u);
}

TEST_F(RepeatTest, ForeverPlaysAnInstantOncePerStep) {
    int calls = 0;
    RepeatForever* forever = start(RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    // A round of no length never uses up any time, so playing rounds until the step is spent would
    // not end. It plays once per step instead, even for a step of 5 s.
    tick(forever, 7, 5.0f);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(RepeatTest, CloneAndReverse) {
    node_->setPosition(Vec2{0, 0});
    Repeat* forth = start(Repeat::create(MoveBy::create(0.1f, Vec2{0, 5}), 2));
    tick(forth, 12);
    EXPECT_EQ(node_->getPosition().y, 10.0f);
    // The reverse repeats the reversed move equally often: two rounds of -5 bring y from 10 back
    // to 0.
    Repeat* back = start(forth->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getTimes(), 2u);
    tick(back, 12);
    EXPECT_NEAR(node_->getPosition().y, 0.0f, 1e-4);
    Repeat* copy = start(forth->clone());
    EXPECT_NE(copy->getInnerAction(), forth->getInnerAction());
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.2f);
    // Without a reversible inner action there is nothing to repeat backwards, so the result is
    // null for both kinds of repeat.
    EXPECT_EQ(Repeat::create(MoveTo::create(0.1f, Vec2{}), 2)->reverse(), nullptr);

    RepeatForever* spin = start(RepeatForever::create(RotateTo::create(0.1f, 90.0f)));
    EXPECT_EQ(spin->reverse(), nullptr);
    RepeatForever* spinCopy = start(spin->clone());
    EXPECT_NE(spinCopy->getInnerAction(), spin->getInnerAction());
    RepeatForever* bob = start(RepeatForever::create(MoveBy::create(0.1f, Vec2{1, 0}))->reverse());
    ASSERT_NE(bob, nullptr);
    node_->setPosition(Vec2{0, 0});
    // Started again after the position was reset, so that it plays from x = 0. Twelve steps are
    // two rounds of -1 each.
    bob->startWithTarget(node_.get());
    tick(bob, 12);
    EXPECT_NEAR(node_->getPosition().x, -2.0f, 1e-4);
}

}  // namespace
}  // namespace engine::test
