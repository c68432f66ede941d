/*
 * Checks nodes by what they do: the order of draws and hooks, cascading opacity and colour,
 * transforms, and what becomes of actions and timers when a node pauses, leaves or returns. Order
 * is read from the fixture's log, which the logging nodes write to. Drawing tests call visit on a
 * tree outside the scene, so no enter or exit entries mix with the draws. Tests of hooks, actions
 * and timers start a running scene first, and time moves on in them only through tick.
 */
#include "engine/scene/Node.h"

#include <gmock/gmock.h>

#include "SceneTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullRenderer.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace engine::testing {
namespace {

using NodeTest = DirectorTest;

TEST_F(NodeTest, ChildrenDrawByZOrderWithArrivalTiesAndNegativesBeforeTheParent) {
    auto* parent = LoggingNode::create("parent", &log);
    parent->addChild(LoggingNode::create("z1-a", &log), 1);
    parent->addChild(LoggingNode::create("z-1", &log), -1);
    parent->addChild(LoggingNode::create("z0", &log), 0);
    parent->addChild(LoggingNode::create("z1-b", &log), 1);
    // At z -5 this node would draw before the others, so a failure to skip it would show at the
    // front of the log.
    auto* hidden = LoggingNode::create("hidden", &log);
    hidden->addChild(LoggingNode::create("hidden child", &log));
    hidden->setVisible(false);
    parent->addChild(hidden, -5);
    auto* moved = LoggingNode::create("moved", &log);
    parent->addChild(moved, 1);
    parent->addChild(LoggingNode::create("z1-c", &log), 1);
    // Re-setting the z-order makes it the latest arrival among its equals.
    moved->setLocalZOrder(1);

    NullRenderer renderer;
    parent->visit(renderer, AffineTransform::IDENTITY, 0);
    // Among the children at z 1, moved was added before z1-c, yet it draws after it because its
    // z-order was set again.
    EXPECT_EQ(log, (Log{"z-1 draw", "parent draw", "z0 draw", "z1-a draw", "z1-b draw", "z1-c draw",
                        "moved draw"}));
    // getChildren keeps the order of arrival, not the drawing order.
    EXPECT_EQ(parent->getChildren().front()->getLocalZOrder(), 1);
}

TEST_F(NodeTest, TheDrawingOrderFollowsEveryChangeBetweenFrames) {
    auto* parent = LoggingNode::create("parent", &log);
    auto* a = LoggingNode::create("a", &log);
    auto* b = LoggingNode::create("b", &log);
    parent->addChild(a, 1);
    parent->addChild(b, 2);
    NullRenderer renderer;
    // Draws once into an emptied log and returns a copy, so each comparison sees a single frame.
    const auto frame = [&] {
        log.clear();
        parent->visit(renderer, AffineTransform::IDENTITY, 0);
        return log;
    };
    EXPECT_EQ(frame(), (Log{"parent draw", "a draw", "b draw"}));
    EXPECT_EQ(frame(), (Log{"parent draw", "a draw", "b draw"}));  // kept, unchanged
    // Takes a from 1 to 3, past b at 2. Nothing else tells the parent, so the setter itself must
    // make its stored order out of date.
    a->setLocalZOrder(3);
    EXPECT_EQ(frame(), (Log{"parent draw", "b draw", "a draw"}));
    parent->addChild(LoggingNode::create("c", &log), -1);
    EXPECT_EQ(frame(), (Log{"c draw", "parent draw", "b draw", "a draw"}));
    parent->removeChild(b);
    EXPECT_EQ(frame(), (Log{"c draw", "parent draw", "a draw"}));
    // Puts a at -2, ahead of c at -1, and so from after the parent's own draw to before it.
    parent->reorderChild(a, -2);
    EXPECT_EQ(frame(), (Log{"a draw", "c draw", "parent draw"}));
    parent->removeAllChildren();
    EXPECT_EQ(frame(), (Log{"parent draw"}));
}

/// Removes a sibling while the tree is drawn, as a draw callback may.
class RemovingNode : public LoggingNode {
public:
    static RemovingNode* create(Log* log) {
        auto* node = new RemovingNode(log);
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              std::uint32_t flags) override {
        LoggingNode::draw(renderer, nodeToWorld, flags);
        // Removes the victim once. The pointer is then cleared because removal drops the parent's
        // reference, and a later frame could otherwise call through a node that no longer exists.
        if (victim) {
            victim->removeFromParent();
            victim = nullptr;
        }
    }
    // Not owned; it must point to a live node when this one draws.
    Node* victim = nullptr;

private:
    explicit RemovingNode(Log* log) : LoggingNode("remover", log) {}
};

// The remover at z 1 draws before the victim at z 2, so the removal falls in the middle of the
// parent's pass over its children. That pass must go on with the children it began with, and the
// change counts from the next visit.
TEST_F(NodeTest, ASiblingRemovedWhileDrawingStillDrawsThisFrameAndIsGoneTheNext) {
    auto* parent = LoggingNode::create("parent", &log);
    auto* remover = RemovingNode::create(&log);
    parent->addChild(remover, 1);
    remover->victim = LoggingNode::create("victim", &log);
    parent->addChild(remover->victim, 2);
    NullRenderer renderer;
    parent->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(log, (Log{"parent draw", "remover draw", "victim draw"}));
    log.clear();
    parent->visit(renderer, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(log, (Log{"parent draw", "remover draw"}));
}

struct HiddenSubtreeCase {
    const char* name;
    bool visible;
    float scaleX;
    float scaleY;
    bool drawn;
};

class NodeHiddenSubtreeTest : public DirectorTest,
                              public ::testing::WithParamInterface<HiddenSubtreeCase> {};

TEST_P(NodeHiddenSubtreeTest, AnInvisibleOrCollapsedNodeDrawsNothingOfItsSubtree) {
    const HiddenSubtreeCase& c = GetParam();
    auto* root = Node::create();
    auto* node = LoggingNode::create("node", &log);
    node->addChild(LoggingNode::create("child", &log), 1);
    // A negative child draws before its parent, so the check for a hidden node has to come before
    // this child is visited, not just before the node's own draw.
    node->addChild(LoggingNode::create("below", &log), -1);
    root->addChild(node);
    node->setVisible(c.visible);
    node->setScale(c.scaleX, c.scaleY);
    NullRenderer renderer;
    root->visit(renderer, AffineTransform::IDENTITY, 0);
    const Log drawn{"below draw", "node draw", "child draw"};
    EXPECT_EQ(log, c.drawn ? drawn : Log{});
}

// Zero on one axis is enough to hide the subtree. Scales of -1 and 0.001 still draw, so neither a
// sign test nor a coarse threshold would do.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeHiddenSubtreeTest,
    ::testing::Values(HiddenSubtreeCase{"shown", true, 1.0f, 1.0f, true},
                      HiddenSubtreeCase{"invisible", false, 1.0f, 1.0f, false},
                      HiddenSubtreeCase{"scaled to nothing", true, 0.0f, 0.0f, false},
                      HiddenSubtreeCase{"flat across", true, 0.0f, 1.0f, false},
                      HiddenSubtreeCase{"flat upright", true, 1.0f, 0.0f, false},
                      HiddenSubtreeCase{"mirrored", true, -1.0f, 1.0f, true},
                      HiddenSubtreeCase{"tiny", true, 0.001f, 0.001f, true}),
    CaseName());

TEST_F(NodeTest, OpacityAndColourCascadeThroughCascadingParents) {
    auto* root = Node::create();
    auto* middle = Node::create();
    auto* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setCascadeOpacityEnabled(true);
    root->setOpacity(128);
    leaf->setOpacity(128);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    // middle does not cascade: its own opacity stops at it.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    // Enabled after the opacities were set, so switching the cascade on must itself refresh the
    // nodes below.
    middle->setCascadeOpacityEnabled(true);
    // Integer arithmetic: 16384 / 255 gives 64.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128 * 128 / 255);
    middle->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    // The cascade changes the displayed value and leaves the node's own opacity as it was set.
    EXPECT_EQ(leaf->getOpacity(), 128);

    // A child added later takes the cascade at once.
    auto* late = Node::create();
    root->setCascadeColorEnabled(true);
    root->setColor(Color3B{255, 0, 128});
    middle->setCascadeColorEnabled(true);
    middle->addChild(late);
    late->setColor(Color3B{128, 255, 255});
    // Each channel is own * parent / 255: 128 * 255 / 255 = 128, 255 * 0 / 255 = 0 and 255 * 128 /
    // 255 = 128.
    EXPECT_EQ(late->getDisplayedColor(), (Color3B{128, 0, 128}));
    // The opacity of 0 set on middle earlier reaches the new child as well.
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
}

TEST_F(NodeTest, EnterAndExitRecurseInOrderOfArrival) {
    Scene* scene = runScene();
    auto* a = LoggingNode::create("a", &log);
    auto* b = LoggingNode::create("b", &log);
    // The z-orders run against the order of arrival, so hooks that followed the drawing order
    // would log a2 first.
    a->addChild(LoggingNode::create("a1", &log), 5);
    a->addChild(LoggingNode::create("a2", &log), -5);
    scene->addChild(b, 1);
    EXPECT_TRUE(b->isRunning());
    scene->addChild(a, 0);
    // The enter hook finishes for the whole subtree before the first "entered". Children come
    // before their parent because LoggingNode logs after calling the base hook, which passes the
    // call on to them.
    EXPECT_EQ(log, (Log{"b enter", "b entered", "a1 enter", "a2 enter", "a enter", "a1 entered",
                        "a2 entered", "a entered"}));
    log.clear();
    scene->removeChild(a);
    EXPECT_EQ(log, (Log{"a1 exiting", "a2 exiting", "a exiting", "a1 exit", "a2 exit", "a exit"}));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndSchedulesWithoutCleanupPausesThem) {
    Scene* scene = runScene();
    // Held by RefPtr because removal drops the scene's reference and both nodes are still used
    // afterwards.
    RefPtr<Node> kept(Node::create());
    RefPtr<Node> cleaned(Node::create());
    auto* grandchild = Node::create();
    cleaned->addChild(grandchild);
    for (Node* node : {kept.get(), cleaned.get()}) {
        scene->addChild(node);
    }
    int fired = 0;
    // A hundred steps are far more than this test runs, so the action cannot finish by itself and
    // blur the counts.
    auto* keptAction = StepAction::create(100);
    kept->runAction(keptAction);
    kept->schedule([&](float) { ++fired; }, "count");
    cleaned->runAction(StepAction::create(100));
    grandchild->runAction(StepAction::create(100));
    // The key is the same as on kept. Both timers fire in the first tick, which shows that keys
    // are separate for each node.
    grandchild->schedule([&](float) { ++fired; }, "count");
    tick();
    EXPECT_EQ(fired, 2);

    // Cleanup must go down the tree: the grandchild is not removed directly, yet its action and
    // timer have to go too.
    scene->removeChild(cleaned.get(), true);
    scene->removeChild(kept.get(), false);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(grandchild->isScheduled("count"));
    // A paused action still counts as running.
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    tick(3);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(keptAction->taken(), 1);  // paused while out of the scene

    // Entering again is enough to resume: nothing is run or scheduled anew, and the next tick
    // takes the timer from 2 to 3 and the action from 1 to 2.
    scene->addChild(kept.get());
    tick();
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(keptAction->taken(), 2);
}

TEST_F(NodeTest, PauseAndResumeKeepCountingPausedActions) {
    Scene* scene = runScene();
    auto* node = Node::create();
    scene->addChild(node);
    auto* first = StepAction::create(10);
    node->runAction(first);
    // If paused nodes were stepped, this action would end in the first of the five frames and the
    // count would fall to 1.
    node->runAction(StepAction::create(1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->pause();
    tick(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(first->taken(), 0);
    node->resume();
    tick();
    EXPECT_EQ(first->taken(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the one-step action finished
}

TEST_F(NodeTest, ActionsAndTimersStartedOnAPausedNodeWaitForResume) {
    Scene* scene = runScene();
    auto* node = Node::create();
    scene->addChild(node);
    // The pause comes before the action and the timer exist, so both must take their paused state
    // from the node when they are registered.
    node->pause();
    auto* action = StepAction::create(5);
    node->runAction(action);  // the node had no actions: nothing remembered its pause
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "timer");
    tick(3);
    EXPECT_EQ(action->taken(), 0);
    EXPECT_EQ(fired, 0);
    node->resume();
    tick();
    EXPECT_EQ(action->taken(), 1);
    EXPECT_EQ(fired, 1);
}

TEST_F(NodeTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Scene* scene = runScene();
    auto* node = Node::create();
    auto* action = StepAction::create(5);
    // The node has no parent and is not running, so the action is accepted but held back.
    node->runAction(action);
    tick(2);
    EXPECT_EQ(action->taken(), 0);
    scene->addChild(node);
    tick(2);
    // Two frames give two steps: the held action starts with the first frame after entry and does
    // not catch up on the two it missed.
    EXPECT_EQ(action->taken(), 2);
}

// localPoint is measured from the lower left corner of the node's content, while parentPoint and
// boundingBox are in the parent's space. Rotation is in degrees, clockwise.
struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX;
    float scaleY;
    float rotation;
    Vec2 localPoint;
    Vec2 parentPoint;
    Rect boundingBox;
};

class NodeTransformTest : public DirectorTest,
                          public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransformTest, MapsPointsAndBoundsThroughAnchorScaleAndRotation) {
    const TransformCase& c = GetParam();
    auto* parent = Node::create();
    // The parent is moved but neither scaled nor turned, so world results differ from parent ones
    // by exactly (100, 200).
    parent->setPosition(100, 200);
    auto* node = Node::create();
    parent->addChild(node);
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);

    const Vec2 inParent = node->getNodeToParentTransform().applyTo(c.localPoint);
    EXPECT_NEAR(inParent.x, c.parentPoint.x, 1e-3f);
    EXPECT_NEAR(inParent.y, c.parentPoint.y, 1e-3f);
    const Vec2 world = node->convertToWorldSpace(c.localPoint);
    EXPECT_NEAR(world.x, c.parentPoint.x + 100, 1e-3f);
    EXPECT_NEAR(world.y, c.parentPoint.y + 200, 1e-3f);
    const Vec2 back = node->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, c.localPoint.x, 1e-3f);
    EXPECT_NEAR(back.y, c.localPoint.y, 1e-3f);
    const Vec2 backAR = node->convertToNodeSpaceAR(world);
    // This variant measures from the anchor instead of the corner. For the centred case, (20, 15)
    // less (0.5 * 40, 0.5 * 30) is (0, 0).
    EXPECT_NEAR(backAR.x, c.localPoint.x - c.anchor.x * c.size.width, 1e-3f);
    EXPECT_NEAR(backAR.y, c.localPoint.y - c.anchor.y * c.size.height, 1e-3f);

    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), c.boundingBox.getMinX(), 1e-3f);
    EXPECT_NEAR(box.getMinY(), c.boundingBox.getMinY(), 1e-3f);
    EXPECT_NEAR(box.size.width, c.boundingBox.size.width, 1e-3f);
    EXPECT_NEAR(box.size.height, c.boundingBox.size.height, 1e-3f);
}

// In the quarter turn the anchor, local (20, 10), sits at (50, 50). Local (40, 10) is 20 to its
// right, which turns to 20 below: (50, 30). The 40 by 20 box becomes 20 by 40 about the same
// centre, so its corner is (40, 30).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{
            "plain", {10, 20}, {0, 0}, {40, 30}, 1, 1, 0, {5, 5}, {15, 25}, {10, 20, 40, 30}},
        TransformCase{"centred anchor",
                      {10, 20},
                      {0.5f, 0.5f},
                      {40, 30},
                      1,
                      1,
                      0,
                      {20, 15},
                      {10, 20},
                      {-10, 5, 40, 30}},
        TransformCase{"scaled about the anchor",
                      {0, 0},
                      {0.5f, 0.5f},
                      {40, 30},
                      2,
                      0.5f,
                      0,
                      {40, 30},
                      {40, 7.5f},
                      {-40, -7.5f, 80, 15}},
        TransformCase{"quarter turn clockwise",
                      {50, 50},
                      {0.5f, 0.5f},
                      {40, 20},
                      1,
                      1,
                      90,
                      {40, 10},
                      {50, 30},
                      {40, 30, 20, 40}},
        TransformCase{"turned and scaled",
                      {0, 0},
                      {0, 0},
                      {10, 10},
                      2,
                      2,
                      180,
                      {10, 0},
                      {-20, 0},
                      {-20, -20, 20, 20}}),
    CaseName());

TEST_F(NodeTest, ChildRemovedDuringItsOwnExitIsSafe) {
    Scene* scene = runScene();
    auto* parent = Node::create();
    // Held by the test because it is asked for its state after its parent has left the scene.
    RefPtr<LoggingNode> first(LoggingNode::create("first", &log));
    // A plain pointer, last used by the action that removes it. That action has one step, so the
    // pointer is not followed again once the node may be gone.
    auto* second = LoggingNode::create("second", &log);
    parent->addChild(first.get());
    parent->addChild(second);
    scene->addChild(parent);
    // The first child's action removes its sibling while the tree is being ticked.
    first->runAction(
        StepAction::create(1, [second](StepAction*, float) { second->removeFromParent(); }));
    tick();
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    scene->removeChild(parent);
    EXPECT_FALSE(first->isRunning());
}

TEST_F(NodeTest, AddingAChildThatHasAParentIsRefused) {
    auto* a = Node::create();
    auto* b = Node::create();
    auto* child = Node::create();
    a->addChild(child, 0, 7);
    {
        // The inner block limits the capture to the three refused calls.
        LogCapture logged;
        b->addChild(child);
        // a has no parent, yet adding it to itself is refused with the same message as a child
        // that is already taken.
        a->addChild(a);
        a->addChild(nullptr);
        EXPECT_THAT(logged.lines(),
                    ::testing::ElementsAre("Node::addChild: child already has a parent; ignored",
                                           "Node::addChild: child already has a parent; ignored",
                                           "Node::addChild: null child ignored"));
    }
    // A refused add must leave the existing link alone, including the tag given by the first
    // parent.
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildByTag(7), child);
    EXPECT_EQ(a->getChildByTag(8), nullptr);
    a->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
}

}  // namespace
}  // namespace engine::testing
