/*
 * Checks a banner that takes its picture and text when the appear action is built, rises from
 * below the screen, holds for two seconds and drops back. The appear, delay and disappear actions
 * are separate, and each test runs the ones it needs on the banner. During the hold, a touch is
 * swallowed and answered with a REMOVE_RUNNING_ACTION event; outside it, touches reach whatever
 * lies below. A catcher placed by the fixture counts the touches that get through.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "effects/MainTexture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "nodes/CongratulationNode.h"
#include "nodes/LabelHelper.h"

using widget_test::WidgetTest;

namespace {

class CongratulationNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        banner = CongratulationNode::create();
        ASSERT_NE(banner, nullptr);
        scene->addChild(banner);
    }

    CongratulationNode* banner = nullptr;
};

TEST_F(CongratulationNodeTest, TheBannerWaitsBelowTheScreen) {
    EXPECT_EQ(banner->getBanner()->getPosition(), (engine::Vec2{225.0f, -100.0f}));
    ASSERT_NE(banner->getTextLabel(), nullptr);
    EXPECT_EQ(banner->getTextLabel()->getParent(), banner->getBanner());
    EXPECT_FLOAT_EQ(banner->getTextLabel()->getPositionX(), 210.0f);
    EXPECT_EQ(banner->getTextLabel()->getColor(), LabelHelper::BROWN);
    EXPECT_FALSE(banner->isWaiting());
}

// One row of the picture table: the level type passed in, and the sprite frame and label height
// expected for it.
struct Picture {
    int levelType;
    const char* frame;
    float labelY;
};

class CongratulationPictureTest : public CongratulationNodeTest,
                                  public ::testing::WithParamInterface<Picture> {};

// The action is built but never run here, so the text, picture and label height must already be in
// place when initAppearAction() returns.
TEST_P(CongratulationPictureTest, EachThreeLevelsHaveTheirPictureAndLabelHeight) {
    const Picture& picture = GetParam();
    engine::FiniteTimeAction* rise = banner->initAppearAction(picture.levelType, "ALLOWI!");
    ASSERT_NE(rise, nullptr);
    // Set at once, when the action is built.
    EXPECT_EQ(banner->getTextLabel()->getString(), "ALLOWI!");
    EXPECT_FLOAT_EQ(banner->getTextLabel()->getPositionY(), picture.labelY);
    EXPECT_EQ(banner->getBanner()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture.frame));
    EXPECT_FLOAT_EQ(rise->getDuration(), 0.2f);
}

// The rows probe both ends of each group of three. They fit an index of (type - 2) / 3 held within
// 0 to 3, with the label at 73 plus that index: type 7 gives 5 / 3 = 1, so win_2 at 74, while type
// 14 gives 4, held to 3, so win_4 at 76.
INSTANTIATE_TEST_SUITE_P(
    Levels, CongratulationPictureTest,
    ::testing::Values(Picture{2, "compliment/win_1", 73.0f}, Picture{4, "compliment/win_1", 73.0f},
                      Picture{5, "compliment/win_2", 74.0f}, Picture{7, "compliment/win_2", 74.0f},
                      Picture{8, "compliment/win_3", 75.0f}, Picture{10, "compliment/win_3", 75.0f},
                      Picture{11, "compliment/win_4", 76.0f},
                      // Beyond the track: the nearest picture.
                      Picture{-7, "compliment/win_1", 73.0f},
                      Picture{14, "compliment/win_4", 76.0f}),
    [](const auto& info) {
        // Test names may not contain a minus sign, so -7 becomes "Minus7" and 2 becomes "Type2".
        const int type = info.param.levelType;
        return (type < 0 ? "Minus" : "Type") + std::to_string(type < 0 ? -type : type);
    });

TEST_F(CongratulationNodeTest, RisesIntoViewAndDropsBackOut) {
    banner->runAction(banner->initAppearAction(2, "DAILY BONUS 20"));
    // A little longer than the 0.2 s rise, so the move has ended and its exact end point can be
    // compared.
    tickSeconds(0.25f);
    EXPECT_EQ(banner->getBanner()->getPosition(), (engine::Vec2{225.0f, 235.0f}));
    banner->runAction(banner->initDisappearAction());
    tickSeconds(0.25f);
    EXPECT_EQ(banner->getBanner()->getPosition(), (engine::Vec2{225.0f, -100.0f}));
}

TEST_F(CongratulationNodeTest, TheHoldLastsTwoSecondsAndLetsTouchesThroughBeforeAndAfter) {
    int below = 0;
    addTouchCatcher(&below);
    tap(225.0f, 400.0f);
    EXPECT_EQ(below, 1) << "no hold: the touch passes through";

    banner->runAction(banner->initDelayAction());
    tick(1);
    EXPECT_TRUE(banner->isWaiting());
    tickSeconds(2.05f);
    EXPECT_FALSE(banner->isWaiting());
    tap(225.0f, 400.0f);
    EXPECT_EQ(below, 2);
    // A hold that runs out by itself posts no request to cut it short.
    EXPECT_EQ(count(EventType::REMOVE_RUNNING_ACTION), 0);
}

TEST_F(CongratulationNodeTest, ATouchDuringTheHoldCutsItShortOnceAndIsSwallowed) {
    int below = 0;
    addTouchCatcher(&below);
    banner->runAction(banner->initDelayAction());
    tick(1);
    ASSERT_TRUE(banner->isWaiting());

    tap(100.0f, 100.0f);  // anywhere on the screen
    EXPECT_EQ(count(EventType::REMOVE_RUNNING_ACTION), 1);
    EXPECT_EQ(below, 0);
    // The waiting state ends with the touch itself; the test advances no time in between.
    EXPECT_FALSE(banner->isWaiting());

    tap(100.0f, 100.0f);  // the hold is already over for the touches
    EXPECT_EQ(count(EventType::REMOVE_RUNNING_ACTION), 1);
    EXPECT_EQ(below, 1);
}

TEST_F(CongratulationNodeTest, OffTheScreenItTakesNoTouch) {
    banner->runAction(banner->initDelayAction());
    tick(1);
    // The hold has begun but is not over, so leaving the scene is what must stop the banner from
    // answering the tap.
    banner->removeFromParentAndCleanup(false);
    tap(100.0f, 100.0f);
    EXPECT_EQ(count(EventType::REMOVE_RUNNING_ACTION), 0);
}

}  // namespace
