/*
 * Takes a button through press, drag, release and cancel, and checks what it plays, reports and
 * posts. A press on it plays the click and shrinks it to 0.9; a release near the press point
 * reports the click and then posts the button's event with the button as user data. The fixture
 * hangs the button under a plain parent, so tests can hide, scale or move that parent and see how
 * the hit area follows.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "effects/MainTexture.h"
#include "engine/nodes/Sprite.h"
#include "nodes/ButtonNode.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

using widget_test::WidgetTest;

namespace {

constexpr const char* TAPPED = "widget_tapped";

// A 50 × 50 button centred on (200, 300), on a plain parent node.
class ButtonNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        parent = engine::Node::create();
        scene->addChild(parent);
        button = ButtonNode::create(TexturePacker::MainTexture::createFameButton_leftSprite(),
                                    TAPPED, 7);
        ASSERT_NE(button, nullptr);
        // Tag 19 makes a tap report CLICK_FAME_MOVE_LEFT; the test for unknown tags replaces it.
        button->setTag(19);
        button->setPosition(200.0f, 300.0f);
        parent->addChild(button);
    }

    // Neither pointer owns its node; the scene tree does. Tests that take the button off the
    // screen therefore leave the pointer alone afterwards.
    engine::Node* parent = nullptr;
    ButtonNode* button = nullptr;
};

TEST_F(ButtonNodeTest, IsAMiddleAnchoredFiftyUnitSquareWithItsIconInTheMiddle) {
    EXPECT_EQ(button->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(button->getContentSize(), (engine::Size{50.0f, 50.0f}));
    ASSERT_NE(button->getIcon(), nullptr);
    EXPECT_EQ(button->getIcon()->getParent(), button);
    // The position is in the button's own coordinates, so the middle is half of 50 on each axis.
    EXPECT_EQ(button->getIcon()->getPosition(), (engine::Vec2{25.0f, 25.0f}));
    EXPECT_EQ(button->getIcon()->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(button->getPressedScale(), 0.9f);
    EXPECT_TRUE(button->isPausable());
}

TEST_F(ButtonNodeTest, ATapClicksOnTouchAndPostsItsEventWithItselfAfterTheAnalyticClick) {
    touchBegan(200.0f, 300.0f);
    ASSERT_EQ(count(EventType::PLAY_AUDIO), 1);
    EXPECT_EQ(last(EventType::PLAY_AUDIO)->text, AudioEffect::BUTTON_CLICK);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    // The sound and the shrinking belong to the press, but the event has to wait for the release.
    EXPECT_EQ(count(TAPPED), 0);

    // The release lies 2 and 1 units off the press, about 2.2 in all, so it still counts as a tap.
    touchEnded(202.0f, 301.0f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    ASSERT_EQ(count(TAPPED), 1);
    EXPECT_EQ(last(TAPPED)->userData, button);
    // The click was reported before the event went out.
    EXPECT_EQ(last(TAPPED)->analyticCalls, 1);
    const auto logged = reports();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0],
              std::make_pair(AnalyticCategory::BUTTON, AnalyticEvent::CLICK_FAME_MOVE_LEFT));
}

struct Release {
    const char* name;
    float dx, dy;  // from the press point, the button's centre
    bool posts;
};

// Joins the button fixture with the table of releases, so each row starts with a new button.
class ButtonReleaseTest : public ButtonNodeTest, public ::testing::WithParamInterface<Release> {};

TEST_P(ButtonReleaseTest, OnlyAReleaseOnTheButtonLessThanFiveFromThePressIsATap) {
    const Release& release = GetParam();
    touchBegan(200.0f, 300.0f);
    touchMoved(200.0f + release.dx, 300.0f + release.dy);
    touchEnded(200.0f + release.dx, 300.0f + release.dy);
    EXPECT_EQ(count(TAPPED), release.posts ? 1 : 0);
    // The analytic report goes with the event: a release that is no tap logs nothing either. Full
    // size comes back in both cases.
    EXPECT_EQ(fake->countCalls("logEvent"), release.posts ? 1 : 0);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, ButtonReleaseTest,
                         ::testing::Values(Release{"Still", 0.0f, 0.0f, true},
                                           Release{"JustUnderFive", 4.9f, 0.0f, true},
                                           Release{"DiagonalUnderFive", 3.0f, 3.9f, true},
                                           Release{"ExactlyFive", 0.0f, 5.0f, false},
                                           Release{"DiagonalFive", 3.0f, 4.0f, false},
                                           Release{"DragAcross", 20.0f, 0.0f, false},
                                           Release{"EndedOutside", 40.0f, 0.0f, false}),
                         CaseName());

TEST_F(ButtonNodeTest, SlidingOutRestoresFullSizeAndSlidingBackShrinksAgain) {
    touchBegan(200.0f, 300.0f);
    // At 60 from the centre the finger is well off the button, yet the touch stays with it. What
    // counts at the end is the distance from press to release, here 1, and not the path in
    // between.
    touchMoved(260.0f, 300.0f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    touchMoved(201.0f, 300.0f);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    touchEnded(201.0f, 300.0f);
    EXPECT_EQ(count(TAPPED), 1);
}

TEST_F(ButtonNodeTest, ACancelledTouchRestoresFullSizeAndPostsNothing) {
    touchBegan(200.0f, 300.0f);
    // The cancel comes at the press point, where a release would have been a tap, so only the kind
    // of ending makes the difference.
    touchCancelled(200.0f, 300.0f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(count(TAPPED), 0);
}

TEST_F(ButtonNodeTest, ATouchBesideTheButtonIsNotClaimedAndReachesWhatLiesBelow) {
    int below = 0;
    addTouchCatcher(&below);
    // The button's right edge is at 225, so 240 misses it and the touch passes on to the catcher.
    tap(240.0f, 300.0f);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 0);
    EXPECT_EQ(count(TAPPED), 0);

    tap(200.0f, 300.0f);
    EXPECT_EQ(below, 1) << "a claimed touch is swallowed";
    EXPECT_EQ(count(TAPPED), 1);
}

TEST_F(ButtonNodeTest, AButtonUnderAHiddenParentTakesNoTouchAndPlaysNoClick) {
    // Only the parent is hidden and the button's own flag is left alone, so the button has to take
    // its ancestors into account.
    parent->setVisible(false);
    int below = 0;
    addTouchCatcher(&below);
    tap(200.0f, 300.0f);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 0);
    EXPECT_EQ(count(TAPPED), 0);
    EXPECT_FALSE(button->canHandleTouch());
}

TEST_F(ButtonNodeTest, AButtonShrunkToNothingCannotBeHit) {
    // With scale 0 the whole button collapses onto the parent's origin. The second tap aims at
    // exactly that point, which must not count as a hit either.
    parent->setScale(0.0f);
    tap(200.0f, 300.0f);
    tap(0.0f, 0.0f);
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 0);
    EXPECT_EQ(count(TAPPED), 0);
}

TEST_F(ButtonNodeTest, TheHitAreaFollowsThePositionOfTheParent) {
    // The button's centre moves to (200 + 100, 300 + 50) = (300, 350), so a tap at the old place
    // misses and one at the new place hits.
    parent->setPosition(100.0f, 50.0f);
    tap(200.0f, 300.0f);
    EXPECT_EQ(count(TAPPED), 0);
    tap(300.0f, 350.0f);
    EXPECT_EQ(count(TAPPED), 1);
}

TEST_F(ButtonNodeTest, ATagWithoutClickEventReportsUnknown) {
    for (int tag : {0, 40}) {
        // Cleared on each pass, so that the single report checked below belongs to this tag alone.
        fake->clearCalls();
        button->setTag(tag);
        tap(200.0f, 300.0f);
        const auto logged = reports();
        ASSERT_EQ(logged.size(), 1u) << "tag " << tag;
        EXPECT_EQ(logged[0].second, AnalyticEvent::UNKNOWN) << "tag " << tag;
    }
}

TEST_F(ButtonNodeTest, AButtonTakenOffTheScreenByItsOwnEventSurvivesThePost) {
    auto* remover = engine::EventListenerCustom::create(
        TAPPED, [this](engine::EventCustom*) { button->removeFromParent(); });
    director->getEventDispatcher()->addEventListenerWithFixedPriority(remover, 0);
    tap(200.0f, 300.0f);
    director->getEventDispatcher()->removeEventListener(remover);
    EXPECT_EQ(count(TAPPED), 1);
    tick(1);
    // Off the screen, the button no longer listens.
    tap(200.0f, 300.0f);
    EXPECT_EQ(count(TAPPED), 1);
}

TEST_F(ButtonNodeTest, ALeftButtonStopsListening) {
    // Unlike the test above, no frame runs between the removal and the tap, so listening has to
    // end with the removal itself.
    button->removeFromParent();
    tap(200.0f, 300.0f);
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 0);
    EXPECT_EQ(count(TAPPED), 0);
}

}  // namespace
