/*
 * Checks actions that take no time: visibility changes, placing, calling a function and removing a
 * node. A table runs the simple kinds through one shared test that sets up the node, starts the
 * action and then steps it, since the effect belongs to the step and not to the start. The
 * remaining tests cover repeated completion, reversal, running with no target and removal from a
 * parent.
 */
#include <functional>

#include "ActionTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Show.h"
#include "engine/actions/ToggleVisibility.h"
#include "support/CaseName.h"

namespace engine::test {
namespace {

using InstantActionTest = ActionTestFixture;

// Each instant: its effect on a node, which must happen on the first step and only once.
struct InstantCase {
    const char* name;
    // The action is made inside the test and not in the table, so each run gets a new one.
    std::function<ActionInstant*()> make;
    // Must leave the node in a state where effectSeen is false, or the check made before the first
    // step fails.
    std::function<void(Node*)> setUp;
    std::function<bool(const Node*)> effectSeen;
};

// Each setUp picks the opposite of the expected result. The toggle starts from a visible node, so
// its effect is seen as a hidden one.
const InstantCase INSTANT_CASES[] = {
    {"Show", [] { return Show::create(); }, [](Node* n) { n->setVisible(false); },
     [](const Node* n) { return n->isVisible(); }},
    {"Hide", [] { return Hide::create(); }, [](Node* n) { n->setVisible(true); },
     [](const Node* n) { return !n->isVisible(); }},
    {"ToggleVisibility", [] { return ToggleVisibility::create(); },
     [](Node* n) { n->setVisible(true); }, [](const Node* n) { return !n->isVisible(); }},
    {"Place",
     [] {
         return Place::create(Vec2{7, -3});
     },
     [](Node* n) {
         n->setPosition(Vec2{0, 0});
     },
     [](const Node* n) {
         return n->getPosition() == Vec2{7, -3};
     }},
};

// The node and the start helper come from the fixture, and WithParamInterface adds the table row
// without needing a second test base class.
class InstantKindTest : public ActionTestFixture,
                        public ::testing::WithParamInterface<InstantCase> {};

TEST_P(InstantKindTest, ActsOnTheFirstStepAndIsDone) {
    const InstantCase& c = GetParam();
    c.setUp(node_.get());
    ActionInstant* action = start(c.make());
    EXPECT_EQ(action->getDuration(), 0.0f);
    EXPECT_FALSE(c.effectSeen(node_.get()));  // starting is not playing
    action->step(FRAME);
    EXPECT_TRUE(action->isDone());
    EXPECT_TRUE(c.effectSeen(node_.get()));

    // typeid of the dereferenced pointers compares the dynamic types, so a clone that came back as
    // some other instant would be noticed.
    ActionInstant* copy = start(action->clone());
    EXPECT_EQ(typeid(*copy), typeid(*action));
}

INSTANTIATE_TEST_SUITE_P(Kinds, InstantKindTest, ::testing::ValuesIn(INSTANT_CASES), CaseName());

TEST_F(InstantActionTest, ACallRunsOncePerStartHoweverOftenItIsCompleted) {
    int calls = 0;
    CallFunc* call = start(CallFunc::create([&calls] { ++calls; }));
    // The action counts its call as spent after the first completion, so the second update and the
    // step that follows add nothing.
    call->update(1.0f);
    call->update(1.0f);
    call->step(FRAME);
    EXPECT_EQ(calls, 1);
    // Starting again arms the call once more, which is what lets a repeating action play it every
    // round.
    call->startWithTarget(node_.get());
    call->step(FRAME);
    EXPECT_EQ(calls, 2);

    // The clone and the reverse both run the same function, which holds calls by reference, so the
    // count goes from 2 to 4.
    CallFunc* copy = start(call->clone());
    copy->step(FRAME);
    CallFunc* back = start(call->reverse());
    back->step(FRAME);
    EXPECT_EQ(calls, 4);

    CallFunc* empty = start(CallFunc::create(nullptr));
    empty->step(FRAME);  // nothing to call, nothing breaks
    EXPECT_TRUE(empty->isDone());
}

TEST_F(InstantActionTest, ShowAndHideReverseIntoEachOther) {
    RefPtr<ActionInstant> showBack = Show::create()->reverse();
    RefPtr<ActionInstant> hideBack = Hide::create()->reverse();
    EXPECT_NE(dynamic_cast<Hide*>(showBack.get()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(hideBack.get()), nullptr);
    // A toggle undoes itself, so its reverse is another toggle. Place and RemoveSelf keep no way
    // back and return null.
    EXPECT_NE(dynamic_cast<ToggleVisibility*>(ToggleVisibility::create()->reverse()), nullptr);
    EXPECT_EQ(Place::create(Vec2{1, 2})->reverse(), nullptr);
    EXPECT_EQ(RemoveSelf::create()->reverse(), nullptr);
}

TEST_F(InstantActionTest, InstantsWithoutATargetDoNothing) {
    // The casts give the braced list a single element type, which the range loop needs. None of
    // these actions is ever started, so update and step meet a missing target and must still end
    // as done.
    for (ActionInstant* action :
         {static_cast<ActionInstant*>(Show::create()), static_cast<ActionInstant*>(Hide::create()),
          static_cast<ActionInstant*>(ToggleVisibility::create()),
          static_cast<ActionInstant*>(Place::create(Vec2{1, 1})),
          static_cast<ActionInstant*>(RemoveSelf::create())}) {
        action->update(1.0f);
        action->step(FRAME);
        EXPECT_TRUE(action->isDone());
    }
}

TEST_F(InstantActionTest, RemoveSelfTakesTheNodeOffItsParent) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Keeps the child alive once its parent lets go of it, because the checks below still read it.
    RefPtr<Node> watch(child);
    RemoveSelf* remove = start(RemoveSelf::create(), child);
    remove->step(FRAME);
    EXPECT_TRUE(remove->isDone());
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_TRUE(parent->getChildren().empty());

    RemoveSelf* again = start(RemoveSelf::create(false), child);  // no parent: left alone
    again->step(FRAME);
    EXPECT_TRUE(again->isDone());
}

}  // namespace
}  // namespace engine::test
