/*
 * Pins down how the notice line behaves: empty text hides it, any of the texts used here shows it
 * in red near the top edge, and text too wide for the screen is scaled down. Each test gets a
 * fresh node in the fixture's running scene, sets a text through setNotice() and reads the result
 * back from the node and its label.
 */
#include <gtest/gtest.h>

#include <string>

#include "WidgetTestFixture.h"
#include "engine/nodes/Label.h"
#include "nodes/LabelHelper.h"
#include "nodes/SaveNoticeNode.h"

using widget_test::WidgetTest;

namespace {

class SaveNoticeNodeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        notice = SaveNoticeNode::create();
        ASSERT_NE(notice, nullptr);
        scene->addChild(notice);
        // A fatal failure in SetUp() keeps the test body from running, so the tests use the node
        // and its label without null checks.
        ASSERT_NE(notice->getTextLabel(), nullptr);
    }

    // The label's content size leaves its scale out, so the width seen on screen is the product of
    // both.
    float drawnWidth() const {
        return notice->getTextLabel()->getContentSize().width * notice->getTextLabel()->getScale();
    }

    SaveNoticeNode* notice = nullptr;
};

TEST_F(SaveNoticeNodeTest, HiddenWhileSavingWorks) {
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->getNotice(), "");
}

TEST_F(SaveNoticeNodeTest, ASmallRedLineAtTheTopOfTheScreen) {
    notice->setNotice("GAME NOT SAVED: NO SPACE LEFT ON DEVICE");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->getNotice(), "GAME NOT SAVED: NO SPACE LEFT ON DEVICE");
    engine::Label* label = notice->getTextLabel();
    EXPECT_EQ(label->getString(), "GAME NOT SAVED: NO SPACE LEFT ON DEVICE");
    EXPECT_EQ(label->getColor(), LabelHelper::RED);
    EXPECT_EQ(label->getScale(), SaveNoticeNode::TEXT_SCALE);
    // With the 450 × 800 view this is (225, 786).
    EXPECT_EQ(label->getPosition(),
              (engine::Vec2{widget_test::WIDTH / 2.0f, widget_test::HEIGHT - 14.0f}));
    EXPECT_LE(drawnWidth(), widget_test::WIDTH - 2.0f * SaveNoticeNode::SIDE_MARGIN);
    EXPECT_TRUE(label->getLayout().missing.empty()) << "the font lacks a glyph of the notice";

    notice->setNotice("");
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(SaveNoticeNodeTest, ALongReasonIsDrawnSmallerUntilItFits) {
    notice->setNotice("GAME NOT SAVED: CANNOT MOVE THE OLD SAVE (INAPPROPRIATE IOCTL FOR DEVICE)");
    EXPECT_LT(notice->getTextLabel()->getScale(), SaveNoticeNode::TEXT_SCALE);
    // The shrunken text must fill the room between the margins to within half a unit; merely being
    // smaller is not enough.
    EXPECT_NEAR(drawnWidth(), widget_test::WIDTH - 2.0f * SaveNoticeNode::SIDE_MARGIN, 0.5f);
    // The same node is reused on purpose: the scale must be worked out anew for each text, not
    // carried over from the long one.
    notice->setNotice("GAME NOT SAVED: NO SPACE LEFT ON DEVICE");
    EXPECT_EQ(notice->getTextLabel()->getScale(), SaveNoticeNode::TEXT_SCALE);
}

// The notice only shows: a touch on it goes on to whatever lies below.
TEST_F(SaveNoticeNodeTest, TouchesPassThroughTheNotice) {
    notice->setNotice("GAME NOT SAVED: INPUT/OUTPUT ERROR");
    int reached = 0;
    addTouchCatcher(&reached);
    // The tap lands on the label's own position, since a tap beside it would reach the catcher
    // whatever the notice did.
    tap(widget_test::WIDTH / 2.0f, widget_test::HEIGHT - 14.0f);
    EXPECT_EQ(reached, 1);
}

}  // namespace
