/*
 * Checks the back easing curves on their own and as wrappers around other actions. A table of
 * curve values drives a parameterised test of the bare ease functions, and the fixture tests then
 * step eased moves, scales, spawns and sequences on the shared node_. They rely on twelve fixed
 * steps covering 0.2 s, so step counts stand for exact points on the curve. What matters
 * throughout is that progress may leave the range 0 to 1 midway while the action still finishes
 * exactly on its end value, on its last step.
 */
#include <algorithm>
#include <functional>

#include "ActionTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "support/CaseName.h"

namespace engine::test {
namespace {

// Reference values of the back curves (overshoot 1.70158, 1.70158 × 1.525 for in-out).
struct CurveCase {
    const char* name;
    // A plain function pointer is enough because ease needs no action object, so the curve is
    // tested apart from any stepping.
    float (*ease)(float);
    float at[5];  // at 0, 0.25, 0.5, 0.75, 1
};

// The rows mirror each other, which helps when checking a changed number. Back-out at t is 1 minus
// back-in at 1 - t: 1 - 0.1825903 = 0.8174097 at 0.25. The in-out row is symmetric about 0.5, with
// -0.0996818 at one quarter and 1 + 0.0996818 at three quarters.
const CurveCase CURVES[] = {
    {"BackIn", &EaseBackIn::ease, {0.0f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0f}},
    {"BackOut", &EaseBackOut::ease, {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0f}},
    {"BackInOut", &EaseBackInOut::ease, {0.0f, -0.0996818f, 0.5f, 1.0996818f, 1.0f}},
};

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, MatchesTheBackCurveAndIsPinnedAtTheEnds) {
    const CurveCase& c = GetParam();
    const float samples[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(c.ease(samples[i]), c.at[i], 1e-6) << "t = " << samples[i];
    }
    // The ends are compared without tolerance, and input outside 0 to 1 is held to the nearer end.
    // Only the output of a curve may overshoot, so a late last step cannot push an action past its
    // target.
    EXPECT_EQ(c.ease(0.0f), 0.0f);
    EXPECT_EQ(c.ease(1.0f), 1.0f);
    EXPECT_EQ(c.ease(-0.5f), 0.0f);
    EXPECT_EQ(c.ease(2.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Back, CurveTest, ::testing::ValuesIn(CURVES), CaseName());

using EaseTest = ActionTestFixture;

TEST_F(EaseTest, BendsTheInnerActionsTimeAndEndsOnItsValue) {
    // A gem appearing: scale 0 → 1 over 0.2 s, back-out.
    node_->setScale(0.0f);
    // With a start of 0 and an end of 1 the scale equals the eased progress itself. Six of the
    // twelve steps give t = 0.5 and a scale of about 1.0877.
    ActionInterval* appear = start(EaseBackOut::create(ScaleTo::create(0.2f, 1.0f)));
    EXPECT_EQ(appear->getDuration(), 0.2f);
    steps(appear, 6);
    EXPECT_NEAR(node_->getScale(), EaseBackOut::ease(0.5f), 1e-5);
    EXPECT_GT(node_->getScale(), 1.0f);  // the overshoot shows
    // The eleventh step is already past the end value but must not count as done, because
    // completion follows elapsed time and not the eased progress.
    steps(appear, 5);
    EXPECT_FALSE(appear->isDone());
    steps(appear, 1);
    EXPECT_TRUE(appear->isDone());
    EXPECT_EQ(node_->getScale(), 1.0f);
}

TEST_F(EaseTest, BackInOutBoardSlideOvershootsBothWaysAndLands) {
    node_->setPosition(Vec2{25, 0});
    ActionInterval* slide = start(EaseBackInOut::create(MoveBy::create(0.6f, Vec2{-500, 0})));
    // Both extremes start from the initial x, so they change only if the slide really goes beyond
    // it. At a quarter of the way x is about 25 + 500 × 0.0997 = 74.8, and at three quarters about
    // -524.8.
    float least = 25, most = 25;
    for (int frame = 1; frame <= 36; ++frame) {
        slide->step(FRAME);
        least = std::min(least, node_->getPosition().x);
        most = std::max(most, node_->getPosition().x);
    }
    EXPECT_TRUE(slide->isDone());
    EXPECT_EQ(node_->getPosition().x, -475.0f);
    EXPECT_GT(most, 25.0f);     // pulled back first
    EXPECT_LT(least, -475.0f);  // and past the end before settling
}

// The two eased groups share one node without clashing, since one moves x and scales while the
// other moves y. Back-out progress passes 1 from the fifth of the twelve frames, so the inner
// spawn and sequence are driven beyond their end long before time is up. Their parts must follow
// the overshoot, yet the closing call must hold back until the twelfth frame.
TEST_F(EaseTest, AnEasedSpawnOrSequenceOvershootsAndEndsOnlyAtTheRealEnd) {
    node_->setPosition(Vec2{0, 0});
    node_->setScale(1.0f);
    int calls = 0;
    ActionInterval* group = start(EaseBackOut::create(
        Spawn::create({MoveBy::create(0.2f, Vec2{100, 0}), ScaleTo::create(0.1f, 2.0f)})));
    ActionInterval* line = start(EaseBackOut::create(
        Sequence::create({DelayTime::create(0.1f), MoveBy::create(0.1f, Vec2{0, 100}),
                          CallFunc::create([&calls] { ++calls; })})));
    float most = 0.0f, highest = 0.0f;
    for (int frame = 1; frame <= 11; ++frame) {
        group->step(FRAME);
        line->step(FRAME);
        most = std::max(most, node_->getPosition().x);
        highest = std::max(highest, node_->getPosition().y);
    }
    EXPECT_GT(most, 100.0f);
    EXPECT_GT(highest, 100.0f);
    EXPECT_EQ(node_->getScale(), 2.0f);  // the short part was completed on the way
    EXPECT_EQ(calls, 0);                 // a call at the end waits for the real end
    group->step(FRAME);
    line->step(FRAME);
    EXPECT_TRUE(group->isDone());
    EXPECT_TRUE(line->isDone());
    EXPECT_EQ(node_->getPosition(), (Vec2{100, 100}));
    EXPECT_EQ(calls, 1);
}

TEST_F(EaseTest, ReversesSwapInAndOutAndReverseTheInnerAction) {
    struct Case {
        const char* name;
        std::function<ActionEase*(ActionInterval*)> make;
        // Tells whether the reverse has the expected type; a failed dynamic_cast gives null and so
        // false.
        std::function<bool(ActionEase*)> reverseKind;
    };
    const Case cases[] = {
        {"In", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](ActionEase* e) { return dynamic_cast<EaseBackOut*>(e) != nullptr; }},
        {"Out", [](ActionInterval* a) { return EaseBackOut::create(a); },
         [](ActionEase* e) { return dynamic_cast<EaseBackIn*>(e) != nullptr; }},
        {"InOut", [](ActionInterval* a) { return EaseBackInOut::create(a); },
         [](ActionEase* e) { return dynamic_cast<EaseBackInOut*>(e) != nullptr; }},
    };
    for (const Case& c : cases) {
        node_->setPosition(Vec2{0, 0});
        ActionEase* forth = start(c.make(MoveBy::create(0.2f, Vec2{30, 0})));
        steps(forth, 12);
        // The reversed ease starts where the forward one ended, at x = 30, and has to bring the
        // node back to 0 in the same twelve steps.
        ActionEase* back = start(forth->reverse());
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_TRUE(c.reverseKind(back)) << c.name;
        steps(back, 12);
        EXPECT_NEAR(node_->getPosition().x, 0.0f, 1e-4) << c.name;

        ActionEase* copy = start(forth->clone());
        EXPECT_EQ(typeid(*copy), typeid(*forth)) << c.name;
        // The clone needs an inner action of its own, because an inner action holds running state
        // that two eases would otherwise overwrite.
        EXPECT_NE(copy->getInnerAction(), forth->getInnerAction()) << c.name;

        // A null inner action gives no ease at all, and an inner action without a reverse, such as
        // ScaleTo, makes the reverse of the whole ease null.
        EXPECT_EQ(c.make(nullptr), nullptr) << c.name;
        EXPECT_EQ(c.make(ScaleTo::create(0.2f, 2.0f))->reverse(), nullptr) << c.name;
    }
}

// Stopping after three of twelve steps must reach through the wrapper: the inner action drops its
// target too.
TEST_F(EaseTest, StoppingTheEaseStopsTheInnerAction) {
    ActionEase* ease = start(EaseBackIn::create(MoveBy::create(0.2f, Vec2{10, 0})));
    steps(ease, 3);
    ease->stop();
    EXPECT_EQ(ease->getInnerAction()->getTarget(), nullptr);
}

}  // namespace
}  // namespace engine::test
