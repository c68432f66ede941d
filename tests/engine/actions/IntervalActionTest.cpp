/*
 * Checks actions that change a node over time: moving, scaling, rotating, fading and waiting. One
 * table drives every kind along a straight line of expected values, and a second one fixes how
 * many steps a duration takes. Single tests then cover bad durations, rotation direction, stacked
 * moves, opacity limits, reversing and cloning. Values between the ends are compared with a
 * tolerance, while end values are mostly compared exactly, because later actions build on them.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "ActionTestFixture.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "support/CaseName.h"

namespace engine::test {
namespace {

// One kind of interval action over 0.2 s: how to set the node up, how to make the action,
// what to read back, and the values it must go between.
struct KindCase {
    const char* name;
    // Puts the node on the from values before the action starts, since an action takes its
    // starting point from the node.
    std::function<void(Node*)> setUp;
    std::function<ActionInterval*()> make;
    // Returns one number per animated component, in the same order as from and to.
    std::function<std::vector<float>(const Node*)> read;
    std::vector<float> from;
    std::vector<float> to;
    float tolerance;  // for the values between the ends; the end itself must be exact
};

// These four readers turn a property into a list of floats, so one test body can compare kinds
// with one component or two.
std::vector<float> position(const Node* node) {
    return {node->getPosition().x, node->getPosition().y};
}
std::vector<float> scale(const Node* node) {
    return {node->getScaleX(), node->getScaleY()};
}
std::vector<float> rotation(const Node* node) {
    return {node->getRotation()};
}
// Opacity is a whole number on the node, so it is widened here to be compared with the fractional
// line.
std::vector<float> opacity(const Node* node) {
    return {static_cast<float>(node->getOpacity())};
}

const KindCase KIND_CASES[] = {
    {"MoveTo",
     [](Node* n) {
         n->setPosition(Vec2{10, 20});
     },
     [] {
         return MoveTo::create(0.2f, Vec2{110, -40});
     },
     position,
     {10, 20},
     {110, -40},
     1e-3f},
    {"MoveBy",
     [](Node* n) {
         // The offset (100, -60) from (10, 20) lands on (110, -40), the same line the MoveTo row
         // follows.
         n->setPosition(Vec2{10, 20});
     },
     [] {
         return MoveBy::create(0.2f, Vec2{100, -60});
     },
     position,
     {10, 20},
     {110, -40},
     1e-3f},
    {"ScaleTo",
     [](Node* n) { n->setScale(1.0f); },
     [] { return ScaleTo::create(0.2f, 2.0f, 0.5f); },
     scale,
     {1, 1},
     {2, 0.5f},
     1e-5f},
    {"ScaleToUniform",
     [](Node* n) { n->setScale(0.0f); },
     [] { return ScaleTo::create(0.2f, 1.2f); },
     scale,
     {0, 0},
     {1.2f, 1.2f},
     1e-5f},
    {"ScaleBy",
     [](Node* n) {
         // ScaleBy multiplies the scale the node already has: 2 × 1.5 = 3 and 1 × 0.5 = 0.5.
         // Unequal starting scales show that each axis uses its own factor.
         n->setScaleX(2.0f);
         n->setScaleY(1.0f);
     },
     [] { return ScaleBy::create(0.2f, 1.5f, 0.5f); },
     scale,
     {2, 1},
     {3, 0.5f},
     1e-5f},
    {"RotateToShortWay",
     [](Node* n) { n->setRotation(0.0f); },
     [] { return RotateTo::create(0.2f, -13.0f); },
     rotation,
     {0},
     {-13},
     1e-4f},
    {"RotateBy",
     [](Node* n) { n->setRotation(30.0f); },
     [] { return RotateBy::create(0.2f, 720.0f); },
     rotation,
     {30},
     {750},
     1e-3f},
    {"FadeTo",
     [](Node* n) { n->setOpacity(200); },
     [] { return FadeTo::create(0.2f, 50); },
     opacity,
     {200},
     {50},
     0.5f},
    {"FadeInFromRest",
     [](Node* n) { n->setOpacity(1); },
     [] { return FadeIn::create(0.2f); },
     opacity,
     {1},
     {255},
     0.5f},
    {"FadeOut",
     [](Node* n) { n->setOpacity(255); },
     [] { return FadeOut::create(0.2f); },
     opacity,
     {255},
     {0},
     0.5f},
};

class IntervalKindTest : public ActionTestFixture,
                         public ::testing::WithParamInterface<KindCase> {};

// Expected values come from plain linear interpolation. For the MoveTo row frame 3 gives x = 10 +
// 100 × 3 / 12 = 35 and y = 20 - 60 × 3 / 12 = 5. The fades have a tolerance of 0.5 because
// rounding to a whole opacity can be off by that much.
TEST_P(IntervalKindTest, FollowsTheLineAndEndsExactlyOnTheTwelfthFrame) {
    const KindCase& c = GetParam();
    c.setUp(node_.get());
    ActionInterval* action = start(c.make());
    ASSERT_FLOAT_EQ(action->getDuration(), 0.2f);
    for (int frame = 1; frame <= 11; ++frame) {
        action->step(FRAME);
        EXPECT_FALSE(action->isDone()) << "frame " << frame;
        const std::vector<float> value = c.read(node_.get());
        for (std::size_t i = 0; i < value.size(); ++i) {
            const float expected = c.from[i] + (c.to[i] - c.from[i]) * frame / 12.0f;
            EXPECT_NEAR(value[i], expected, c.tolerance) << "frame " << frame << " value " << i;
        }
    }
    action->step(FRAME);
    EXPECT_TRUE(action->isDone());
    // Compared without tolerance: the last step has to set the end value itself and not whatever
    // the summed steps amount to.
    EXPECT_EQ(c.read(node_.get()), c.to);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IntervalKindTest, ::testing::ValuesIn(KIND_CASES), CaseName());

// How many fixed steps an action of a given duration takes: the end is reached on the
// step whose accumulated time first covers the duration, never a step later.
struct TimingCase {
    const char* name;
    float duration;
    float dt;
    // The first step count at which the action reports being done.
    int steps;
};

// Repeated adding of a float step can drift slightly from the true multiple, so rows such as 7 ×
// 0.1 guard against one step too many. A duration that is no multiple is rounded up: 0.25 s at 30
// steps a second is 7.5 steps, so it takes 8.
const TimingCase TIMING_CASES[] = {
    {"200msAt60fps", 0.2f, 1.0f / 60, 12},
    {"100msAt60fps", 0.1f, 1.0f / 60, 6},
    {"50msAt60fps", 0.05f, 1.0f / 60, 3},
    {"500msAt60fps", 0.5f, 1.0f / 60, 30},
    {"600msAt60fps", 0.6f, 1.0f / 60, 36},
    {"1sAt60fps", 1.0f, 1.0f / 60, 60},
    {"2sAt60fps", 2.0f, 1.0f / 60, 120},
    {"300msInTenths", 0.3f, 0.1f, 3},
    {"700msInTenths", 0.7f, 0.1f, 7},
    {"250msAt30fps", 0.25f, 1.0f / 30, 8},
    {"1sIn40msSteps", 1.0f, 0.04f, 25},
    {"ZeroDurationTakesOneStep", 0.0f, 1.0f / 60, 1},
    {"StepLongerThanTheDuration", 0.01f, 0.5f, 1},
};

class TimingTest : public ActionTestFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTest, EndsOnTheStepThatCoversTheDuration) {
    const TimingCase& c = GetParam();
    ActionInterval* delay = start(DelayTime::create(c.duration));
    EXPECT_EQ(stepsUntilDone(delay, c.dt), c.steps);
    // Elapsed time is not cut off at the duration. The 0.25 s row ends with about 8 / 30 = 0.267
    // s, and a containing action can use such a surplus.
    EXPECT_NEAR(delay->getElapsed(), c.steps * c.dt, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Clock, TimingTest, ::testing::ValuesIn(TIMING_CASES), CaseName());

using IntervalActionTest = ActionTestFixture;

TEST_F(IntervalActionTest, AZeroStepAdvancesNothingAndBadDurationsEndAtOnce) {
    node_->setPosition(Vec2{0, 0});
    MoveBy* move = start(MoveBy::create(0.2f, Vec2{100, 0}));
    // A step of no length leaves the move at its start and must not be taken for the end.
    move->step(0.0f);
    EXPECT_FALSE(move->isDone());
    EXPECT_EQ(node_->getPosition().x, 0.0f);

    // Negative, NaN and infinite durations all become 0, so the action ends on its first step.
    // Without that, an infinite wait would never finish, and NaN would fail every comparison with
    // the elapsed time.
    for (float bad : {-1.0f, NAN, INFINITY}) {
        ActionInterval* delay = start(DelayTime::create(bad));
        EXPECT_EQ(delay->getDuration(), 0.0f) << bad;
        EXPECT_EQ(stepsUntilDone(delay), 1) << bad;
    }
}

TEST_F(IntervalActionTest, RotateToTurnsTheShortWayAndReadsTheGivenAngleAtTheEnd) {
    struct Case {
        float from, to, halfway;
    };
    // The turn takes the smaller angle even across 0 or 360. From 350 to 10 it goes up by 20 and
    // passes 360, from 370 to 0 it goes down by 10 through 365, and from -90 to 180 it goes down
    // by 90 through -135. The exact half turn from 0 to 180 goes upwards.
    for (const Case& c : {Case{350, 10, 360}, Case{370, 0, 365}, Case{10, 350, 0}, Case{0, 180, 90},
                          Case{-90, 180, -135}}) {
        node_->setRotation(c.from);
        RotateTo* turn = start(RotateTo::create(0.2f, c.to));
        steps(turn, 6);
        EXPECT_NEAR(node_->getRotation(), c.halfway, 1e-3) << c.from << " -> " << c.to;
        steps(turn, 6);
        EXPECT_TRUE(turn->isDone());
        // The final angle reads as given, not as the equivalent reached by turning: 350 plus 20
        // would be 370, but the node shows 10.
        EXPECT_EQ(node_->getRotation(), c.to);
    }
}

TEST_F(IntervalActionTest, MovesStackWithOtherMovesAndOutsideChanges) {
    node_->setPosition(Vec2{0, 0});
    // Each move adds only its own change to the current position, so the three sum up to x = 100 +
    // 10 and y = 50 + 10. The shorter move has to stop contributing after its six steps.
    Spawn* both =
        start(Spawn::create({MoveBy::create(0.2f, Vec2{100, 0}), MoveBy::create(0.2f, Vec2{0, 50}),
                             MoveBy::create(0.1f, Vec2{10, 10})}));
    steps(both, 12);
    EXPECT_NEAR(node_->getPosition().x, 110, 1e-3);
    EXPECT_NEAR(node_->getPosition().y, 60, 1e-3);

    node_->setPosition(Vec2{0, 0});
    MoveBy* move = start(MoveBy::create(0.2f, Vec2{120, 0}));
    steps(move, 6);
    // Only y jumps, halfway through. The move goes on from the changed position, so x still
    // reaches 120 and y stays at 30; writing start plus progress would put y back to 0.
    node_->setPosition(Vec2{node_->getPosition().x, 30});  // a jump from outside is kept
    steps(move, 6);
    EXPECT_NEAR(node_->getPosition().x, 120, 1e-3);
    EXPECT_NEAR(node_->getPosition().y, 30, 1e-3);
}

TEST_F(IntervalActionTest, OpacityHoldsInsideTheByteWhateverTheProgress) {
    node_->setOpacity(100);
    FadeTo* fade = start(FadeIn::create(0.2f));
    // Calling update directly gives progress values that no linear step produces. Halfway from 100
    // to 255 is 177.5.
    fade->update(0.5f);
    EXPECT_EQ(node_->getOpacity(), 178);  // 177.5 rounds up
    fade->update(1.5f);                   // an overshooting easing
    EXPECT_EQ(node_->getOpacity(), 255);
    // Unclamped this would be 100 - 4 × 155 = -520, which does not fit in a byte and has to stop
    // at 0.
    fade->update(-4.0f);
    EXPECT_EQ(node_->getOpacity(), 0);
    // NaN has no defined conversion to an integer, so it has to be caught before the cast. The
    // opacity reads 255, which is also the end of this fade.
    fade->update(NAN);
    EXPECT_EQ(node_->getOpacity(), 255);
}

TEST_F(IntervalActionTest, ReversesPlayBackToTheStart) {
    struct Case {
        const char* name;
        std::function<ActionInterval*()> make;
    };
    const Case cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.2f, Vec2{40, -20});
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.2f, 2.0f, 0.5f); }},
        {"RotateBy", [] { return RotateBy::create(0.2f, -75.0f); }},
        {"FadeOut", [] { return FadeOut::create(0.2f); }},
    };
    // All properties are reset for each case and checked afterwards, so an action that touches a
    // property it should leave alone is noticed as well.
    for (const Case& c : cases) {
        node_->setPosition(Vec2{5, 6});
        node_->setScaleX(1.5f);
        node_->setScaleY(3.0f);
        node_->setRotation(12.0f);
        // The reverse of FadeOut is a fade to full opacity, so the round trip closes only for a
        // node that starts at 255.
        node_->setOpacity(255);
        ActionInterval* forth = start(c.make());
        steps(forth, 12);
        // The reverse starts from where the forward run ended. For ScaleBy the x scale goes from
        // 1.5 to 3 and back to 1.5, and y from 3 to 1.5 and back to 3.
        ActionInterval* back = start(forth->reverse());
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_EQ(back->getDuration(), forth->getDuration()) << c.name;
        steps(back, 12);
        EXPECT_TRUE(back->isDone()) << c.name;
        EXPECT_NEAR(node_->getPosition().x, 5, 1e-4) << c.name;
        EXPECT_NEAR(node_->getPosition().y, 6, 1e-4) << c.name;
        EXPECT_NEAR(node_->getScaleX(), 1.5f, 1e-5) << c.name;
        EXPECT_NEAR(node_->getScaleY(), 3.0f, 1e-5) << c.name;
        EXPECT_NEAR(node_->getRotation(), 12.0f, 1e-4) << c.name;
        EXPECT_EQ(node_->getOpacity(), 255) << c.name;
    }
}

// The dynamic types are checked along with the end opacities, because a plain FadeTo with the
// right end value would itself have no reverse.
TEST_F(IntervalActionTest, FadeInAndFadeOutReverseIntoEachOther) {
    RefPtr<FadeTo> in = FadeIn::create(0.3f);
    RefPtr<FadeTo> out = FadeOut::create(0.3f);
    RefPtr<FadeTo> inBack = in->reverse();
    RefPtr<FadeTo> outBack = out->reverse();
    EXPECT_NE(dynamic_cast<FadeOut*>(inBack.get()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(outBack.get()), nullptr);
    EXPECT_EQ(inBack->getDuration(), 0.3f);
    EXPECT_EQ(inBack->getEndOpacity(), 0);
    EXPECT_EQ(outBack->getEndOpacity(), 255);
}

// An action that knows only its end value cannot tell where it began, so reverse returns null and
// callers have to check for it.
TEST_F(IntervalActionTest, AbsoluteActionsHaveNoReverse) {
    EXPECT_EQ(MoveTo::create(0.2f, Vec2{1, 1})->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(0.2f, 2.0f)->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(0.2f, 90.0f)->reverse(), nullptr);
    EXPECT_EQ(FadeTo::create(0.2f, 9)->reverse(), nullptr);
    EXPECT_EQ(ScaleBy::create(0.2f, 0.0f)->reverse(), nullptr);  // a collapse stays collapsed
    // A wait is the same in both directions, so its reverse is a wait of equal length and not
    // null.
    RefPtr<DelayTime> delay = DelayTime::create(0.4f)->reverse();
    EXPECT_EQ(delay->getDuration(), 0.4f);
}

TEST_F(IntervalActionTest, ACloneStartsAfreshAndLeavesTheOriginalAlone) {
    node_->setPosition(Vec2{0, 0});
    MoveBy* original = start(MoveBy::create(0.2f, Vec2{60, 0}));
    steps(original, 6);
    RefPtr<Node> other = Node::create();
    // Cloned while the original is halfway. The copy takes over the duration and the offset but
    // not the elapsed time, so it needs all twelve steps on its own node.
    MoveBy* copy = start(original->clone(), other.get());
    EXPECT_EQ(copy->getDuration(), 0.2f);
    EXPECT_EQ(copy->getDelta(), (Vec2{60, 0}));
    EXPECT_FALSE(copy->isDone());
    steps(copy, 12);
    EXPECT_EQ(other->getPosition(), (Vec2{60, 0}));
    // Running the copy must not move the first node, which still stands at half of 60 until the
    // original goes on.
    EXPECT_NEAR(node_->getPosition().x, 30, 1e-4);
    steps(original, 6);
    EXPECT_EQ(node_->getPosition(), (Vec2{60, 0}));
}

}  // namespace
}  // namespace engine::test
