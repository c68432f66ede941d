/*
 * Tests a button that carries a gauge and a glow. The gauge fills from its foot by showing a lower
 * slice of its picture, so progress is checked through the texture rectangle and, for the drawn
 * result, through the corners of the quad. Animations are handed to the button by actions that end
 * at once; the button then plays them one after another from its own queue. Highlighting is a flag
 * plus the glow's opacity, and the two can differ for a while: the flag is raised when the
 * highlight action is built, the glow when it plays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestFixture.h"
#include "effects/MainTexture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "nodes/ProgressButtonNode.h"
#include "services/AnalyticEvent.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

using TexturePacker::MainTexture;
using widget_test::WidgetTest;

namespace {

class ProgressButtonNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        button = ProgressButtonNode::create(MainTexture::createButtonCheatSprite(),
                                            MainTexture::createButtonCheat_highlightSprite(),
                                            MainTexture::createButtonCheat_progressSprite(),
                                            EventType::CHEAT);
        ASSERT_NE(button, nullptr);
        button->setTag(25);
        button->setPosition(83.0f, 30.0f);
        scene->addChild(button);
        // Actions are run on this second node, which keeps the caller's sequence apart from the
        // animations that play on the button itself.
        player = engine::Node::create();
        scene->addChild(player);
    }

    /// A gauge on a picture of a known size: 40 × 80 at (10, 30) of a plain texture.
    ProgressButtonNode* makeMeasuredButton(bool rotated) {
        // Kept in a member so that the texture stays alive for as long as the test reads the
        // sprites that use it.
        texture = engine::Texture2D::createWithImage(engine::Image(256, 256, 0xffffffffu));
        auto* frame = engine::SpriteFrame::create(texture.get(), {{10.0f, 30.0f}, {40.0f, 80.0f}},
                                                  rotated, {0.0f, 0.0f}, {40.0f, 80.0f});
        // Icon and glow are left out, since the gauge tests need neither of them.
        return ProgressButtonNode::create(
            nullptr, nullptr, engine::Sprite::createWithSpriteFrame(frame), "widget_tapped");
    }

    ProgressButtonNode* button = nullptr;
    engine::Node* player = nullptr;
    engine::RefPtr<engine::Texture2D> texture;
};

TEST_F(ProgressButtonNodeTest, PictureGlowAndGaugeStandInTheirPlaces) {
    EXPECT_EQ(button->getContentSize(), (engine::Size{100.0f, 100.0f}));
    EXPECT_EQ(button->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(button->getTouchPriority(), 7);
    EXPECT_EQ(button->getEventName(), EventType::CHEAT);
    ASSERT_NE(button->getIcon(), nullptr);
    EXPECT_EQ(button->getIcon()->getPosition(), (engine::Vec2{50.0f, 50.0f}));
    EXPECT_EQ(button->getHighlight()->getPosition(), (engine::Vec2{50.0f, 50.0f}));
    EXPECT_EQ(button->getHighlight()->getLocalZOrder(), 20);
    EXPECT_EQ(button->getHighlight()->getOpacity(), 0);
    // The anchor is at the middle of the bottom edge, so a taller slice grows upwards from y 20
    // and the foot stays put.
    EXPECT_EQ(button->getGauge()->getAnchorPoint(), (engine::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(button->getGauge()->getPosition(), (engine::Vec2{50.0f, 20.0f}));
    // Between the icon and the glow at 20, so the glow also covers the gauge.
    EXPECT_EQ(button->getGauge()->getLocalZOrder(), 15);
    EXPECT_FALSE(button->isHighlighted());
    // The gauge rectangle is the whole picture, but the gauge starts empty.
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
            MainTexture::buttonCheat_progress);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(button->getGaugeRect(), frame->getRect());
    EXPECT_FLOAT_EQ(button->getGaugeHeight(), frame->getRect().size.height);
    // The full rectangle is remembered apart from the shown one. Progress is measured against the
    // former, so it does not drift as the slice changes.
    EXPECT_FLOAT_EQ(button->getGauge()->getTextureRect().size.height, 0.0f);
}

// Rows are counted on the 80-row picture made by makeMeasuredButton; a tenth is 8 rows.
struct Fill {
    const char* name;
    float progress;
    float shownRows;  // of the 80-row picture
};

class GaugeFillTest : public ProgressButtonNodeTest, public ::testing::WithParamInterface<Fill> {};

TEST_P(GaugeFillTest, TheGaugeShowsTheLowerPartOfItsPicture) {
    const Fill& fill = GetParam();
    ProgressButtonNode* measured = makeMeasuredButton(false);
    ASSERT_NE(measured, nullptr);
    measured->setProgress(fill.progress);
    const engine::Rect shown = measured->getGauge()->getTextureRect();
    EXPECT_FLOAT_EQ(shown.origin.x, 10.0f);
    // Texture y runs downwards, so hiding the upper rows moves the origin down. At a quarter, 20
    // rows are shown and the origin is 30 + 80 - 20 = 90.
    EXPECT_NEAR(shown.origin.y, 30.0f + 80.0f - fill.shownRows, 1e-4f);
    EXPECT_FLOAT_EQ(shown.size.width, 40.0f);
    EXPECT_NEAR(shown.size.height, fill.shownRows, 1e-4f);
    // The sprite's own size has to follow the slice, or the few rows would be stretched over the
    // full height.
    EXPECT_NEAR(measured->getGauge()->getContentSize().height, fill.shownRows, 1e-4f);
}

// Values outside 0 to 1 are clamped: -0.5 shows nothing and 3 shows the 80 rows. Not-a-number
// counts as empty; it fails ordinary comparisons, so a plain clamp could let it through.
INSTANTIATE_TEST_SUITE_P(Progress, GaugeFillTest,
                         ::testing::Values(Fill{"Empty", 0.0f, 0.0f}, Fill{"Tenth", 0.1f, 8.0f},
                                           Fill{"Quarter", 0.25f, 20.0f}, Fill{"Full", 1.0f, 80.0f},
                                           Fill{"BelowEmpty", -0.5f, 0.0f},
                                           Fill{"BeyondFull", 3.0f, 80.0f},
                                           Fill{"NotANumber", std::nanf(""), 0.0f}),
                         CaseName());

TEST_F(ProgressButtonNodeTest, ARotatedGaugePictureKeepsItsFootToo) {
    ProgressButtonNode* measured = makeMeasuredButton(true);
    measured->setProgress(0.25f);
    engine::Sprite* gauge = measured->getGauge();
    EXPECT_TRUE(gauge->isTextureRectRotated());
    // For a rotated picture the origin stays at (10, 30) and just the height shrinks, unlike the
    // upright case, where the origin moves to y 90.
    EXPECT_EQ(gauge->getTextureRect(), (engine::Rect{{10.0f, 30.0f}, {40.0f, 20.0f}}));
    EXPECT_EQ(gauge->getContentSize(), (engine::Size{40.0f, 20.0f}));
    // Drawn: the picture's foot (the region's left column) stays; its top edge now lies 20 of
    // the 80 columns further right.
    const engine::Quad quad = gauge->getLocalQuad();
    // In the texture the rotated region is 80 wide and 40 high, from x 10 to 90 and y 30 to 70. A
    // quarter therefore covers x 10 to 30, while the y range keeps its full 40.
    EXPECT_FLOAT_EQ(quad.bl.texCoord.x, 10.0f / 256.0f);
    EXPECT_FLOAT_EQ(quad.tl.texCoord.x, 30.0f / 256.0f);
    EXPECT_FLOAT_EQ(quad.br.texCoord.y, 70.0f / 256.0f);
}

TEST_F(ProgressButtonNodeTest, AnUprightGaugeIsDrawnFromItsFootUp) {
    ProgressButtonNode* measured = makeMeasuredButton(false);
    measured->setProgress(0.25f);
    const engine::Quad quad = measured->getGauge()->getLocalQuad();
    // The picture covers rows 30 to 110, so its foot is at 110 and a quarter reaches up to 90.
    EXPECT_FLOAT_EQ(quad.bl.texCoord.y, 110.0f / 256.0f) << "the picture's bottom row";
    EXPECT_FLOAT_EQ(quad.tl.texCoord.y, 90.0f / 256.0f) << "20 rows above it";
    EXPECT_FLOAT_EQ(quad.tl.position.y - quad.bl.position.y, 20.0f);
}

TEST_F(ProgressButtonNodeTest, TheRealGaugeAtATenthAndFull) {
    const engine::Rect full = button->getGaugeRect();
    button->setProgress(0.1f);
    EXPECT_NEAR(button->getGauge()->getTextureRect().size.height, full.size.height * 0.1f, 1e-4f);
    // At a tenth, the upper nine tenths are hidden, so the origin lies 0.9 of the height below the
    // picture's top.
    EXPECT_NEAR(button->getGauge()->getTextureRect().origin.y,
                full.origin.y + full.size.height * 0.9f, 1e-4f);
    button->setProgress(1.0f);
    // Going back to full must restore the exact rectangle, with no rest left from the smaller
    // slice.
    EXPECT_EQ(button->getGauge()->getTextureRect(), full);
}

TEST_F(ProgressButtonNodeTest, HighlightedSetsTheGlowAtOnce) {
    button->setHighlighted(true);
    EXPECT_TRUE(button->isHighlighted());
    // No tick is needed: the setter changes flag and opacity together, unlike the highlight
    // action.
    EXPECT_EQ(button->getHighlight()->getOpacity(), 255);
    button->setHighlighted(false);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getHighlight()->getOpacity(), 0);
}

TEST_F(ProgressButtonNodeTest, AnUpdateBelowFullShrinksSetsTheGaugeClearsTheGlowAndGrowsBack) {
    button->setHighlighted(true);
    engine::FiniteTimeAction* update = button->initUpdateProgressAction(0.5f);
    // The action only passes the animation to the button, so the node that runs it can go straight
    // on.
    EXPECT_FLOAT_EQ(update->getDuration(), 0.0f) << "the request does not wait for it";
    player->runAction(update);
    tick(1);
    EXPECT_TRUE(button->isHighlighted()) << "nothing changes before the button's own turn";
    tickSeconds(0.1f);
    // In the middle of shrinking: smaller than normal, but not yet down to half size.
    EXPECT_LT(button->getScale(), 1.0f);
    EXPECT_GT(button->getScale(), 0.5f);
    tickSeconds(0.12f);
    // About 0.22 s in, the button has finished shrinking. Glow and gauge change at this point,
    // while it is small, and it grows back afterwards.
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getHighlight()->getOpacity(), 0);
    EXPECT_NEAR(button->getGauge()->getTextureRect().size.height, button->getGaugeHeight() * 0.5f,
                1e-4f);
    tickSeconds(0.25f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // The queue has to run dry, or a leftover action would hold up the next animation.
    EXPECT_FALSE(button->hasRunningActions());
}

// Progress 1 is the one case here in which the update keeps the highlight; the update to 0.5 above
// clears it.
TEST_F(ProgressButtonNodeTest, AFullUpdateLeavesTheGlowAsItWas) {
    button->setHighlighted(true);
    player->runAction(button->initUpdateProgressAction(1.0f));
    tickSeconds(0.5f);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getHighlight()->getOpacity(), 255);
    EXPECT_EQ(button->getGauge()->getTextureRect(), button->getGaugeRect());
}

TEST_F(ProgressButtonNodeTest, TheHighlightIsFlaggedWhenBuiltAndGlowsWithItsSoundWhenPlayed) {
    engine::FiniteTimeAction* highlight = button->initHighlightAction();
    // The flag is up before anything plays, so code that asks in the meantime already sees the
    // button as highlighted, although the glow is still at 0.
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getHighlight()->getOpacity(), 0);
    player->runAction(highlight);
    // Time for the action to hand over its work and for the button to start it, which is when the
    // sound is posted.
    tick(2);
    ASSERT_EQ(count(EventType::PLAY_AUDIO), 1);
    EXPECT_EQ(last(EventType::PLAY_AUDIO)->text, AudioEffect::PROGRESS_BUTTON_ACTIVATE);
    tickSeconds(0.65f);
    EXPECT_EQ(button->getHighlight()->getOpacity(), 255);
}

TEST_F(ProgressButtonNodeTest, QueuedAnimationsNeverOverlap) {
    // A delay, an update and a wobble handed over in one go play one after another.
    player->runAction(button->initDelayAction());
    player->runAction(button->initUpdateProgressAction(0.3f));
    player->runAction(button->initShakeAction());
    tick(1);
    // The delay is already playing and no longer counts as pending; the update and the wobble are
    // waiting.
    EXPECT_EQ(button->getPendingCount(), 2u);
    tickSeconds(0.65f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "still in the 0.7 s pause";
    // This takes the time to about 0.75 s, just past the pause, so the update has started to
    // shrink the button.
    tickSeconds(0.1f);
    EXPECT_LT(button->getScale(), 1.0f) << "the update has begun";
    // The wobble must still be waiting while the update plays, which the unchanged rotation shows.
    EXPECT_FLOAT_EQ(button->getRotation(), 0.0f);
    tickSeconds(0.4f);
    // Now at about 1.15 s: the update has shrunk the button and grown it back to full size before
    // the wobble turns it.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    tickSeconds(0.05f);
    EXPECT_NE(button->getRotation(), 0.0f) << "the wobble follows";
    tickSeconds(0.25f);
    // The wobble ends upright, so repeated wobbles leave no tilt behind.
    EXPECT_FLOAT_EQ(button->getRotation(), 0.0f);
    EXPECT_FALSE(button->hasRunningActions());
}

TEST_F(ProgressButtonNodeTest, ATapPostsItsEventWithTheClickOfItsTag) {
    tap(83.0f, 30.0f);
    ASSERT_EQ(count(EventType::CHEAT), 1);
    EXPECT_EQ(last(EventType::CHEAT)->userData, button);
    // The click report is expected to match the tag 25 given in the set-up, so a different tag
    // there would affect this check.
    EXPECT_EQ(reports().back().second, AnalyticEvent::CLICK_CHEAT);
}

TEST_F(ProgressButtonNodeTest, MissingPicturesLeaveAWorkingButton) {
    ProgressButtonNode* bare =
        ProgressButtonNode::create(nullptr, nullptr, nullptr, "widget_tapped");
    ASSERT_NE(bare, nullptr);
    // With no gauge or glow sprite, both setters must do nothing harmful. The gauge height is then
    // 0 and not a stale or made-up size.
    bare->setProgress(0.5f);
    bare->setHighlighted(true);
    EXPECT_FLOAT_EQ(bare->getGaugeHeight(), 0.0f);
}

}  // namespace
