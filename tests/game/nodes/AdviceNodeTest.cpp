/*
 * Tests the advice banner's resting state and the two actions that fade it in and out. The node is
 * a child of the fixture's scene, so actions run on it advance as tickSeconds passes time. Its
 * text changes at once, by initAppearAction or updateAdvice, while the banner's opacity goes from
 * 1 to 255 and then to 0 only as the actions play.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "nodes/AdviceNode.h"
#include "nodes/LabelHelper.h"

using widget_test::WidgetTest;

namespace {

class AdviceNodeTest : public WidgetTest {
protected:
    // The base SetUp has to come first, because the scene that takes the node belongs to it.
    void SetUp() override {
        WidgetTest::SetUp();
        advice = AdviceNode::create();
        ASSERT_NE(advice, nullptr);
        scene->addChild(advice);
    }

    AdviceNode* advice = nullptr;
};

TEST_F(AdviceNodeTest, TheBannerRestsAllButInvisibleOverTheBoard) {
    engine::Sprite* banner = advice->getBanner();
    EXPECT_EQ(banner->getPosition(), (engine::Vec2{225.0f, 440.0f}));
    // The resting opacity is 1, whereas the disappear action ends at 0, so the two hidden states
    // are not the same value. Cascading, checked next, lets the label fade along with the banner.
    EXPECT_EQ(banner->getOpacity(), 1);
    EXPECT_TRUE(banner->isCascadeOpacityEnabled());
    ASSERT_NE(advice->getTextLabel(), nullptr);
    EXPECT_EQ(advice->getTextLabel()->getParent(), banner);
    EXPECT_EQ(advice->getTextLabel()->getPosition(), (engine::Vec2{204.0f, 60.0f}));
    EXPECT_EQ(advice->getTextLabel()->getColor(), LabelHelper::GOLD);
}

TEST_F(AdviceNodeTest, TheTextChangesWhenTheAppearActionIsBuiltNotWhenItPlays) {
    engine::FiniteTimeAction* appear = advice->initAppearAction("SELECT 3 GEMS");
    EXPECT_EQ(advice->getTextLabel()->getString(), "SELECT 3 GEMS");
    // Building the action leaves the banner as it was; it only starts to fade once runAction has
    // been called and time has passed.
    EXPECT_EQ(advice->getBanner()->getOpacity(), 1);
    advice->runAction(appear);
    tickSeconds(0.15f);
    EXPECT_EQ(advice->getBanner()->getOpacity(), 255);

    advice->updateAdvice("SELECT 2 GEMS");
    EXPECT_EQ(advice->getTextLabel()->getString(), "SELECT 2 GEMS");

    advice->runAction(advice->initDisappearAction());
    tickSeconds(0.15f);
    EXPECT_EQ(advice->getBanner()->getOpacity(), 0);
}

}  // namespace
