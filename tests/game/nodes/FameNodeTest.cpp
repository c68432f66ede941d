/*
 * Checks a strip that shows effort marks between two scroll arrows. Marks sit in a layer of their
 * own and are looked up there by type, while the arrows merely post events that ask for a scroll.
 * Scrolling is done by move actions built on a mark and handed to the strip, which plays them one
 * after another. The strip as a whole can also slide up out of the way and return.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "nodes/ButtonNode.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "services/AnalyticEvent.h"

using widget_test::WidgetTest;

namespace {

class FameNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        fame = FameNode::create();
        ASSERT_NE(fame, nullptr);
        // The strip stands at x = 0 and y = 515, so an arrow at (65, 0) inside it is tapped at
        // (65, 515) on the screen.
        fame->setPosition(0.0f, 515.0f);
        scene->addChild(fame);
    }

    FameNode* fame = nullptr;
};

TEST_F(FameNodeTest, TheStripHasItsShadeArrowsAndMarkLayer) {
    EXPECT_EQ(fame->getContentSize(), (engine::Size{600.0f, 100.0f}));
    EXPECT_EQ(fame->getAnchorPoint(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(fame->getCurrentType(), 2);
    EXPECT_TRUE(fame->isPausable());
    // The stacking runs from the marks at 1 through the shade at 2 to the arrows at 3, so the
    // shade covers the marks but not the buttons.
    EXPECT_EQ(fame->getEffortLayer()->getLocalZOrder(), 1);

    const engine::Sprite* shade = nullptr;
    // The shade has no getter used here, so it is recognised among the children by its sprite
    // frame.
    for (engine::Node* child : fame->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite &&
            sprite->getSpriteFrame() ==
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("fame/shade")) {
            shade = sprite;
        }
    }
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getPosition(), (engine::Vec2{225.0f, 0.0f}));
    EXPECT_EQ(shade->getLocalZOrder(), 2);

    // Gathers what differs between the two arrows, so one loop can check both.
    struct Arrow {
        ButtonNode* button;
        int tag;
        engine::Vec2 position;
        const std::string& event;
    };
    for (const Arrow& arrow :
         {Arrow{fame->getLeftButton(), 19, {65.0f, 0.0f}, EventType::FAME_MOVE_LEFT},
          Arrow{fame->getRightButton(), 20, {392.0f, 0.0f}, EventType::FAME_MOVE_RIGHT}}) {
        ASSERT_NE(arrow.button, nullptr);
        EXPECT_EQ(arrow.button->getParent(), fame);
        EXPECT_EQ(arrow.button->getTag(), arrow.tag);
        EXPECT_EQ(arrow.button->getPosition(), arrow.position);
        EXPECT_EQ(arrow.button->getLocalZOrder(), 3);
        EXPECT_EQ(arrow.button->getTouchPriority(), 7);
        EXPECT_EQ(arrow.button->getEventName(), arrow.event);
        EXPECT_NE(arrow.button->getIcon(), nullptr);
    }
}

TEST_F(FameNodeTest, TheArrowsPostTheirScrollEventsWithTheirClicks) {
    tap(65.0f, 515.0f);
    tap(392.0f, 515.0f);
    EXPECT_EQ(count(EventType::FAME_MOVE_LEFT), 1);
    EXPECT_EQ(count(EventType::FAME_MOVE_RIGHT), 1);
    // The reports keep the order of the taps, left before right.
    const auto logged = reports();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].second, AnalyticEvent::CLICK_FAME_MOVE_LEFT);
    EXPECT_EQ(logged[1].second, AnalyticEvent::CLICK_FAME_MOVE_RIGHT);
}

// The outer slots, at -100 and 550, have their centres beyond the sides of a 450-wide screen; the
// three between them are in view.
TEST_F(FameNodeTest, TheFiveSlots) {
    EXPECT_EQ(FameNode::getOuterLeftEffortPosition(), (engine::Vec2{-100.0f, 0.0f}));
    EXPECT_EQ(FameNode::getInnerLeftEffortPosition(), (engine::Vec2{125.0f, 0.0f}));
    EXPECT_EQ(FameNode::getCenterEffortPosition(), (engine::Vec2{223.0f, 0.0f}));
    EXPECT_EQ(FameNode::getInnerRightEffortPosition(), (engine::Vec2{325.0f, 0.0f}));
    EXPECT_EQ(FameNode::getOuterRightEffortPosition(), (engine::Vec2{550.0f, 0.0f}));
}

// All twelve marks are added first, so a null for -1 or 12 means the type does not exist and not
// that the layer is empty.
TEST_F(FameNodeTest, MarksAreFoundByTypeOnlyWhereTheyExist) {
    for (int type = 0; type <= 11; ++type) {
        fame->addEffortNode(EffortNode::create(type));
    }
    for (int type = 0; type <= 11; ++type) {
        ASSERT_NE(fame->getEffortNode(type), nullptr) << type;
        EXPECT_EQ(fame->getEffortNode(type)->getType(), type);
        EXPECT_EQ(fame->getEffortNode(type)->getParent(), fame->getEffortLayer());
    }
    EXPECT_EQ(fame->getEffortNode(-1), nullptr);
    EXPECT_EQ(fame->getEffortNode(12), nullptr);
    // Another child with a mark's tag is not a mark.
    auto* stranger = engine::Node::create();
    // A mark's tag equals its type, so a lookup by tag alone would return this plain node for type
    // 13. The result must also be an EffortNode.
    stranger->setTag(13);
    fame->getEffortLayer()->addChild(stranger);
    EXPECT_EQ(fame->getEffortNode(13), nullptr);
    fame->addEffortNode(nullptr);  // ignored
}

// Leaving raises the strip by 200, from 515 to 715, and appearing brings it back to 515. Each wait
// of 0.65 s outlasts the 0.6 s movement.
TEST_F(FameNodeTest, TheStripLeavesUpwardsAndComesBackDown) {
    engine::FiniteTimeAction* leave = FameNode::initDisappearAction(fame);
    EXPECT_FLOAT_EQ(leave->getDuration(), 0.6f);
    fame->runAction(leave);
    tickSeconds(0.65f);
    EXPECT_EQ(fame->getPosition(), (engine::Vec2{0.0f, 715.0f}));
    fame->runAction(FameNode::initAppearAction(fame));
    tickSeconds(0.65f);
    EXPECT_EQ(fame->getPosition(), (engine::Vec2{0.0f, 515.0f}));
}

TEST_F(FameNodeTest, HandedOverScrollsPlayOneAfterAnother) {
    EffortNode* mark = EffortNode::create(3);
    fame->addEffortNode(mark);
    auto* player = engine::Node::create();
    scene->addChild(player);
    // Both moves are built while the mark is still at x = 0. Each one names its destination and
    // not a distance, so the second ends at 300 and not at 400.
    player->runAction(fame->initBackgroundAction(mark->initMoveAction({100.0f, 0.0f})));
    player->runAction(fame->initBackgroundAction(mark->initMoveAction({300.0f, 0.0f})));
    tick(1);
    // Each move lasts 0.2 s. Finding the mark exactly at 100 shows that the second move has not
    // been pulling on it at the same time.
    tickSeconds(0.2f);
    EXPECT_EQ(mark->getPosition(), (engine::Vec2{100.0f, 0.0f}));
    tickSeconds(0.25f);
    EXPECT_EQ(mark->getPosition(), (engine::Vec2{300.0f, 0.0f}));
}

}  // namespace
