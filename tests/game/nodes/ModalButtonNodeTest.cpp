/*
 * Tests the framed button used in modal panels, both on its own and inside a scroll view. Three
 * frame sprites share the button's middle, and its highlighted and disabled states are shown by
 * switching their visibility. Taps are judged by the events they post: an accepted tap posts a
 * click sound and the button's own event, a refused one posts neither. The scroll view tests add
 * the rule that a button outside the view's window refuses taps, and work that out again after
 * scrolling.
 */
#include <gtest/gtest.h>

#include "WidgetTestFixture.h"
#include "effects/MainTexture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "nodes/LabelHelper.h"
#include "nodes/ModalButtonNode.h"

using widget_test::WidgetTest;

namespace {

constexpr const char* TAPPED = "widget_tapped";

// Gives a zero size when the frame is not in the cache. A test that uses the result should first
// check that it is positive, or two zero sizes could match.
engine::Size frameSize(const char* name) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? frame->getOriginalSize() : engine::Size{};
}

class ModalButtonNodeTest : public WidgetTest {
protected:
    // A fresh icon sprite is made on every call, because a node can have just one parent and some
    // tests build two buttons.
    ModalButtonNode* makeButton(const std::string& text = "CONTINUE") {
        return ModalButtonNode::create(TexturePacker::MainTexture::createModalIconContinueSprite(),
                                       text, TAPPED);
    }
};

TEST_F(ModalButtonNodeTest, TakesTheFrameSizeWithIconTextAndThreeFrames) {
    ModalButtonNode* button = makeButton();
    ASSERT_NE(button, nullptr);
    const engine::Size border = frameSize(TexturePacker::MainTexture::modalButtonBorder);
    ASSERT_GT(border.width, 0.0f);
    EXPECT_EQ(button->getContentSize(), border);
    EXPECT_EQ(button->getTouchPriority(), 2);
    EXPECT_FLOAT_EQ(button->getPressedScale(), 0.98f);
    ASSERT_NE(button->getIcon(), nullptr);
    EXPECT_EQ(button->getIcon()->getPosition(), (engine::Vec2{40.0f, 37.0f}));

    const engine::Vec2 middle{border.width / 2.0f, border.height / 2.0f};
    for (engine::Sprite* frame :
         {button->getBorder(), button->getHighlightedBorder(), button->getShadowBorder()}) {
        EXPECT_EQ(frame->getParent(), button);
        EXPECT_EQ(frame->getPosition(), middle);
    }
    EXPECT_TRUE(button->getBorder()->isVisible());
    EXPECT_FALSE(button->getHighlightedBorder()->isVisible());
    EXPECT_FALSE(button->getShadowBorder()->isVisible());
    EXPECT_EQ(button->getBorder()->getLocalZOrder(), 0);
    // Above the text at 1 and the border at 0, so the shadow covers the whole button when it is
    // disabled.
    EXPECT_EQ(button->getShadowBorder()->getLocalZOrder(), 10);

    engine::Label* text = button->getTextLabel();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "CONTINUE");
    EXPECT_EQ(text->getFontFile(), LabelHelper::SMALL_FONT);
    // Anchored at the left middle, so the text starts at x 75 whatever its length and stays clear
    // of the icon at x 40.
    EXPECT_EQ(text->getAnchorPoint(), (engine::Vec2{0.0f, 0.5f}));
    EXPECT_EQ(text->getPosition(), (engine::Vec2{75.0f, border.height / 2.0f}));
    EXPECT_FLOAT_EQ(text->getMaxLineWidth(), 150.0f);
    EXPECT_EQ(text->getLocalZOrder(), 1);

    button->setTextLabelString("CLOSE");
    // The pointer was taken before the change, so this also shows that the label is kept and not
    // replaced.
    EXPECT_EQ(text->getString(), "CLOSE");
}

TEST_F(ModalButtonNodeTest, HighlightedShowsOnlyTheHighlightedFrame) {
    ModalButtonNode* button = makeButton();
    button->setHighlighted(true);
    EXPECT_FALSE(button->getBorder()->isVisible());
    EXPECT_TRUE(button->getHighlightedBorder()->isVisible());
    button->setHighlighted(false);
    EXPECT_TRUE(button->getBorder()->isVisible());
    EXPECT_FALSE(button->getHighlightedBorder()->isVisible());
}

TEST_F(ModalButtonNodeTest, ADisabledButtonShowsItsShadowAndIgnoresTapsUntilEnabledAgain) {
    ModalButtonNode* button = makeButton();
    button->setPosition(225.0f, 400.0f);
    scene->addChild(button);

    button->setDisabled(true);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->getShadowBorder()->isVisible());
    tap(225.0f, 400.0f);
    // The sound is checked as well as the event, since a disabled button must not click either.
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 0);
    EXPECT_EQ(count(TAPPED), 0);

    button->setDisabled(false);
    EXPECT_FALSE(button->getShadowBorder()->isVisible());
    tap(225.0f, 400.0f);
    // The totals are 1 and not 2: the tap made while disabled was dropped and not saved up for
    // later.
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 1);
    EXPECT_EQ(count(TAPPED), 1);
}

// A panel's scroll view: the view's window is x 100 … 350, y 200 … 400 on screen, over content
// 600 high; two buttons in the content, one near its top and one 200 lower.
class ScrolledButtonTest : public ModalButtonNodeTest {
protected:
    void SetUp() override {
        ModalButtonNodeTest::SetUp();
        view = engine::ScrollView::create();
        view->setContentSize({250.0f, 200.0f});
        view->setInnerContainerSize({250.0f, 600.0f});
        view->setPosition(100.0f, 200.0f);
        scene->addChild(view);
        // At the top, content y 400 to 600 fills screen y 200 to 400, so screen y is content y
        // minus 200. The buttons at 550 and 350 then stand at screen y 350 and 150, and content x
        // 125 is screen x 225.
        view->jumpToTop();
        top = addButton(550.0f);
        lower = addButton(350.0f);
        tick(1);
    }

    ModalButtonNode* addButton(float y) {
        ModalButtonNode* button = makeButton();
        button->setScale(0.5f);  // narrower than the view, so only its height matters
        button->setPosition(125.0f, y);
        view->addChild(button);
        return button;
    }

    // Both buttons post the same event name, so taps are told apart by the sender in userData.
    int tapsOn(ModalButtonNode* button) const {
        int n = 0;
        for (const auto& e : events) {
            n += e.name == TAPPED && e.userData == button ? 1 : 0;
        }
        return n;
    }

    engine::ScrollView* view = nullptr;
    ModalButtonNode* top = nullptr;
    ModalButtonNode* lower = nullptr;
};

TEST_F(ScrolledButtonTest, OnlyButtonsInsideTheViewCanBePressed) {
    // Children of the view go into its inner container, which makes the view the button's
    // grandparent. The clipping depends on this nesting.
    ASSERT_EQ(top->getParent()->getParent(), view);
    tap(225.0f, 350.0f);  // the top button, in view
    EXPECT_EQ(tapsOn(top), 1);
    tap(225.0f, 150.0f);  // the lower button, below the view's window
    EXPECT_EQ(tapsOn(lower), 0);
    EXPECT_EQ(count(EventType::PLAY_AUDIO), 1) << "a button out of view does not even click";

    // Moves the content up by 200: the lower button goes from screen y 150 to 350 and the top one
    // from 350 to 550, above the window's edge at 400.
    view->scrollBy(200.0f);
    tap(225.0f, 350.0f);  // now the lower button stands there
    EXPECT_EQ(tapsOn(lower), 1);
    tap(225.0f, 550.0f);  // the top button, scrolled out above the window
    // Still the one tap from before the scroll.
    EXPECT_EQ(tapsOn(top), 1);
}

TEST_F(ModalButtonNodeTest, AButtonWithoutGrandparentIsClippedByNothing) {
    ModalButtonNode* button = makeButton();
    button->setPosition(225.0f, 400.0f);
    // Placed directly in the scene, so there is no view two levels up, and the lack of one must
    // not block the tap.
    scene->addChild(button);
    tap(225.0f, 400.0f);
    EXPECT_EQ(count(TAPPED), 1);
}

}  // namespace
