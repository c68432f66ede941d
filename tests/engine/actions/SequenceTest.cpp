/*
 * Steps actions by hand on a shared test node and checks in which step each part of a sequence
 * runs and what it leaves on the node. Instant parts write their name and the current step number
 * into a log, so a test can compare both order and timing. `tick` moves the step counter and the
 * action together, which keeps the log in line with the action's clock. Six default steps make up
 * 0.1 s, and the expected step numbers follow from that. The cases cover leftover time passing
 * between parts, nesting, stopping, null parts, cloning and reversing.
 */
#include <string>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

namespace engine::test {
namespace {

class SequenceTest : public ActionTestFixture {
protected:
    /// A call that notes its name and the step in which it ran.
    CallFunc* note(const std::string& name) {
        // The lambda reads `step_` when it runs, not when it is created, so the entry shows the
        // step of the call. It holds `this`, so the fixture must outlive the action.
        return CallFunc::create(
            [this, name] { log_.push_back(name + "@" + std::to_string(step_)); });
    }
    /// Steps like the game clock, numbering the steps for `note`.
    void tick(Action* action, int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step runs, so a call made during the first step is logged as 1
            // and not 0.
            ++step_;
            action->step(dt);
        }
    }

    std::vector<std::string> log_;
    int step_ = 0;
};

TEST_F(SequenceTest, ACallAfterADelayFiresInTheStepTheDelayEnds) {
    Sequence* sequence = start(Sequence::create({DelayTime::create(0.1f), note("call")}));
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.1f);
    // 0.1 s lasts six steps, so five leave the delay unfinished and the call waiting.
    tick(sequence, 5);
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(sequence->isDone());
    tick(sequence, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"call@6"}));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(SequenceTest, InstantsAfterAMoveRunInOrderInTheStepTheMoveEnds) {
    node_->setPosition(Vec2{0, 0});
    // The 0.2 s move lasts 12 steps of 5 units. `first` takes no time, so the move gets the whole
    // of step 1 and the node is already at x = 5 afterwards.
    Sequence* sequence = start(Sequence::create({note("first"), MoveBy::create(0.2f, Vec2{60, 0}),
                                                 note("a"), note("b"), Place::create(Vec2{-1, -1}),
                                                 MoveBy::create(0.0f, Vec2{1, 1}), note("c")}));
    tick(sequence, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first@1"}));
    EXPECT_NEAR(node_->getPosition().x, 5, 1e-4);  // the move already had this step's time
    tick(sequence, 10);
    EXPECT_EQ(log_.size(), 1u);
    tick(sequence, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"first@1", "a@12", "b@12", "c@12"}));
    // The move ends at (60, 0), `Place` puts the node at (-1, -1), and the zero-length move adds
    // (1, 1). The origin is reached only if these run in this order within step 12.
    EXPECT_EQ(node_->getPosition(), (Vec2{0, 0}));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(SequenceTest, TheRestOfAStepGoesOnIntoTheNextPart) {
    node_->setPosition(Vec2{0, 0});
    // At 0.05 s steps the delay ends a quarter into the second step.
    Sequence* sequence = start(Sequence::create(
        {DelayTime::create(0.075f), MoveBy::create(0.1f, Vec2{100, 0}), note("end")}));
    // Step 2 ends at 0.1 s, so 0.025 s is left over for the 0.1 s move, which gives x = 25. Step 3
    // adds 0.05 s and gives 75. Step 4 would reach 125 but stops at the end value 100, and the
    // call runs in that same step. Dropping the leftover at the boundary would give 0 in step 2.
    const float expected[] = {0, 25, 75, 100};
    for (float x : expected) {
        tick(sequence, 1, 0.05f);
        EXPECT_NEAR(node_->getPosition().x, x, 1e-3) << "step " << step_;
    }
    EXPECT_EQ(log_, (std::vector<std::string>{"end@4"}));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(SequenceTest, AStepLongerThanSeveralPartsPlaysThemAll) {
    node_->setPosition(Vec2{0, 0});
    Sequence* sequence = start(Sequence::create({MoveBy::create(0.1f, Vec2{10, 0}), note("a"),
                                                 MoveBy::create(0.1f, Vec2{0, 10}), note("b"),
                                                 MoveBy::create(0.2f, Vec2{10, 0})}));
    // The 0.25 s are used up as 0.1 s for each of the first two moves, with both calls on the way,
    // and 0.05 s for the last one. That is a quarter of its 0.2 s, so x is 10 + 2.5.
    tick(sequence, 1, 0.25f);
    EXPECT_EQ(log_, (std::vector<std::string>{"a@1", "b@1"}));
    EXPECT_NEAR(node_->getPosition().x, 12.5f, 1e-3);
    EXPECT_EQ(node_->getPosition().y, 10.0f);
    // Only 0.15 s remain, so this step overshoots the end. The node must still stop exactly at the
    // final position.
    tick(sequence, 1, 0.25f);
    EXPECT_TRUE(sequence->isDone());
    EXPECT_EQ(node_->getPosition(), (Vec2{20, 10}));
}

TEST_F(SequenceTest, EachPartStartsFromWhereThePreviousEnded) {
    node_->setPosition(Vec2{0, 0});
    node_->setScale(1.0f);
    Sequence* sequence =
        start(Sequence::create({MoveTo::create(0.1f, Vec2{50, 50}),
                                MoveBy::create(0.1f, Vec2{10, 0}), ScaleTo::create(0.1f, 3.0f)}));
    // Three of six steps cover half the way from 40 to 50, which is 45. A start position taken
    // before this line would give 25 instead.
    node_->setPosition(Vec2{40, 40});  // before the first step: the first part starts here
    tick(sequence, 3);
    EXPECT_NEAR(node_->getPosition().x, 45, 1e-3);
    // Steps 4 to 18 finish three parts of six steps each. The relative move adds its 10 to the 50
    // where the first part ended, giving x = 60.
    tick(sequence, 15);
    EXPECT_TRUE(sequence->isDone());
    EXPECT_EQ(node_->getPosition(), (Vec2{60, 50}));
    EXPECT_EQ(node_->getScale(), 3.0f);
}

TEST_F(SequenceTest, NestedSequencesKeepTheClock) {
    Sequence* sequence = start(Sequence::create(
        {Sequence::create({DelayTime::create(0.1f), note("inner")}), DelayTime::create(0.1f),
         Sequence::create({note("second"), DelayTime::create(0.05f)}), note("outer")}));
    // The inner delay ends in step 6 and the middle one in step 12, where the next nested sequence
    // starts and logs at once. Its own 0.05 s take three more steps, so `outer` follows in step
    // 15. Losing a step at a nesting boundary would shift the later numbers.
    tick(sequence, 15);
    EXPECT_EQ(log_, (std::vector<std::string>{"inner@6", "second@12", "outer@15"}));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(SequenceTest, StopStopsThePlayingPartAndNothingAfterItStarts) {
    node_->setPosition(Vec2{0, 0});
    // Kept as a separate pointer so that the test can look at the part's target after the sequence
    // has been stopped.
    MoveBy* move = MoveBy::create(0.2f, Vec2{100, 0});
    Sequence* sequence = start(Sequence::create({note("a"), move, note("b")}));
    tick(sequence, 6);
    sequence->stop();
    EXPECT_EQ(move->getTarget(), nullptr);
    // Six of 12 steps had brought the node to x = 50. Further steps on the stopped sequence must
    // neither move it nor reach `b`.
    tick(sequence, 20);
    EXPECT_EQ(log_, (std::vector<std::string>{"a@1"}));
    EXPECT_NEAR(node_->getPosition().x, 50, 1e-3);
}

TEST_F(SequenceTest, NullPartsAreSkippedAndAnEmptySequenceEndsAtOnce) {
    Sequence* sequence = start(Sequence::create({nullptr, note("a"), nullptr}));
    EXPECT_EQ(sequence->getActionCount(), 1u);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(sequence->getActionAt(5), nullptr);
    tick(sequence, 1);
    EXPECT_TRUE(sequence->isDone());
    EXPECT_EQ(log_, (std::vector<std::string>{"a@1"}));

    Sequence* empty = start(Sequence::create(std::vector<FiniteTimeAction*>{}));
    EXPECT_EQ(stepsUntilDone(empty), 1);
    // The null second action is left out, so only the six steps of the delay remain.
    Sequence* two = start(Sequence::createWithTwoActions(DelayTime::create(0.1f), nullptr));
    EXPECT_EQ(stepsUntilDone(two), 6);
}

TEST_F(SequenceTest, CloneIsIndependentAndReversePlaysBackwards) {
    node_->setPosition(Vec2{0, 0});
    Sequence* forth = start(
        Sequence::create({note("a"), MoveBy::create(0.1f, Vec2{10, 0}), DelayTime::create(0.05f),
                          MoveBy::create(0.1f, Vec2{0, 20}), note("b")}));
    tick(forth, 15);
    EXPECT_EQ(node_->getPosition(), (Vec2{10, 20}));

    // The reversed order is `b`, move by (0, -20), delay, move by (-10, 0), `a`. Relative moves
    // start from where the node is, so this run depends on the forward run having ended at (10,
    // 20).
    Sequence* back = start(forth->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), forth->getDuration());
    // The forward run filled the log and advanced the counter. Both are reset so that the reversed
    // run is numbered from 1.
    log_.clear();
    step_ = 0;
    tick(back, 6);
    EXPECT_NEAR(node_->getPosition().y, 0, 1e-4);  // the last move is undone first
    EXPECT_EQ(node_->getPosition().x, 10.0f);
    // Three steps of delay and six of the horizontal move end in step 15, where `a` runs.
    tick(back, 9);
    EXPECT_EQ(log_, (std::vector<std::string>{"b@1", "a@15"}));
    EXPECT_NEAR(node_->getPosition().x, 0, 1e-4);

    RefPtr<Node> other = Node::create();
    Sequence* copy = start(forth->clone(), other.get());
    // Index 1 is the first move. A shared part would tie the copy's progress and target to the
    // original.
    EXPECT_NE(copy->getActionAt(1), forth->getActionAt(1));
    tick(copy, 15);
    EXPECT_EQ(other->getPosition(), (Vec2{10, 20}));

    // One part without a reverse, here the `MoveTo`, makes the reverse of the whole sequence null,
    // although the `MoveBy` beside it can be reversed.
    EXPECT_EQ(Sequence::create({MoveBy::create(0.1f, Vec2{1, 1}), MoveTo::create(0.1f, Vec2{})})
                  ->reverse(),
              nullptr);
}

}  // namespace
}  // namespace engine::test
