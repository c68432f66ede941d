/*
 * Tests the miravel button: its size and pictures, the event and click report that a tap produces,
 * and the fade of its glow. The fixture places one button in the scene, and the glow is a sprite
 * on top of the icon whose opacity alone decides whether it shows. Fades are built by a static
 * function and take effect when a node runs them.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "nodes/MiravelNode.h"
#include "services/AnalyticEvent.h"

using widget_test::WidgetTest;

namespace {

class MiravelNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        miravel = MiravelNode::create();
        ASSERT_NE(miravel, nullptr);
        miravel->setTag(21);
        miravel->setPosition(223.0f, 575.0f);
        scene->addChild(miravel);
    }

    MiravelNode* miravel = nullptr;
};

TEST_F(MiravelNodeTest, AHundredUnitButtonWithItsGlowHidden) {
    EXPECT_EQ(miravel->getContentSize(), (engine::Size{100.0f, 100.0f}));
    EXPECT_EQ(miravel->getTouchPriority(), 7);
    EXPECT_EQ(miravel->getEventName(), EventType::MIRAVEL);
    ASSERT_NE(miravel->getIcon(), nullptr);
    // Half of the 100 by 100 content size, so the icon sits in the middle of the button.
    EXPECT_EQ(miravel->getIcon()->getPosition(), (engine::Vec2{50.0f, 50.0f}));
    EXPECT_EQ(static_cast<engine::Sprite*>(miravel->getIcon())->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("progress/miravel"));
    engine::Sprite* glow = miravel->getHighlight();
    EXPECT_EQ(glow->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                          "progress/miravel_highlight"));
    EXPECT_EQ(glow->getPosition(), (engine::Vec2{50.0f, 50.0f}));
    EXPECT_EQ(glow->getLocalZOrder(), 10);
    EXPECT_EQ(glow->getOpacity(), 0);
}

TEST_F(MiravelNodeTest, TheWholeHundredUnitsTakeTheTap) {
    // This is 5 units inside the corner: the button is centred on (223, 575) and reaches 50 units
    // each way. A touch area cut down to the icon's shape could miss it.
    tap(223.0f + 45.0f, 575.0f + 45.0f);
    ASSERT_EQ(count(EventType::MIRAVEL), 1);
    // The event carries the button itself, so a listener can tell who sent it.
    EXPECT_EQ(last(EventType::MIRAVEL)->userData, miravel);
    EXPECT_EQ(reports().back().second, AnalyticEvent::CLICK_MIRAVEL);
}

TEST_F(MiravelNodeTest, TheGlowFadesInAndOut) {
    engine::FiniteTimeAction* on = MiravelNode::initHighlightAction(miravel, true);
    EXPECT_FLOAT_EQ(on->getDuration(), 0.6f);
    auto* player = engine::Node::create();
    scene->addChild(player);
    player->runAction(on);
    // Slightly longer than the 0.6 s fade, so the opacity has reached its end value.
    tickSeconds(0.65f);
    EXPECT_EQ(miravel->getHighlight()->getOpacity(), 255);
    player->runAction(MiravelNode::initHighlightAction(miravel, false));
    tickSeconds(0.65f);
    EXPECT_EQ(miravel->getHighlight()->getOpacity(), 0);
    // Without a button there is no action to run, and the caller gets null.
    EXPECT_EQ(MiravelNode::initHighlightAction(nullptr, true), nullptr);
}

}  // namespace
