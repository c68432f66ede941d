// A panel's content: its height rule and scroll bar, scrolling by drag and by the mouse wheel,
// and content scrolled out of the view that can no longer be pressed.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ScrollView.h"
#include "engine/platform/GLView.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "nodes/ModalButtonNode.h"
#include "support/CaseName.h"

namespace {

/// The menu's scroll view in the visible area, with the menu at the centre: 330 × 495 around
/// (225, 359).
constexpr float VIEW_BOTTOM = 111.5f;
constexpr float VIEW_TOP = 606.5f;

struct HeightCase {
    const char* name;
    int asked;
    int height;  // what the content gets
    bool scrollBar;
};

const HeightCase HEIGHT_CASES[] = {
    {"none", 0, 495, false},
    {"400 is raised to the view", 400, 495, false},
    {"the view exactly", 495, 495, false},
    {"600 scrolls", 600, 600, true},
};

class ContentHeightTest : public PanelFixture, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ContentHeightTest, NeverBelowTheViewAndShownFromItsTop) {
    const HeightCase& row = GetParam();
    bootAndSettle();
    ModalNode* menu = panel(ModalId::MENU);
    menu->setContentHeight(row.asked);
    engine::ScrollView* view = menu->getScrollView();
    EXPECT_EQ(menu->getContentHeight(), row.height);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, ModalNode::VIEW_WIDTH);
    EXPECT_EQ(view->isScrollBarEnabled(), row.scrollBar);
    EXPECT_EQ(view->isScrollBarVisible(), row.scrollBar);
    // The content's x = 0 on the view's centre line, its top edge on the view's top edge.
    const engine::Vec2 at = view->getInnerContainerPosition();
    EXPECT_FLOAT_EQ(at.x, ModalNode::VIEW_WIDTH * 0.5f);
    EXPECT_FLOAT_EQ(at.y + static_cast<float>(row.height), ModalNode::VIEW_HEIGHT);
}

INSTANTIATE_TEST_SUITE_P(Heights, ContentHeightTest, ::testing::ValuesIn(HEIGHT_CASES), CaseName());

class PanelContentTest : public PanelFixture {
protected:
    /// The menu open at the centre with content 1000 high, shown from its top.
    ModalNode* openTallMenu() {
        ModalNode* menu = panel(ModalId::MENU);
        menu->setContentHeight(1000);
        back();
        EXPECT_TRUE(game->settle());
        EXPECT_FLOAT_EQ(menu->getPositionX(), CENTRE_X);
        return menu;
    }
    float contentY(ModalNode* menu) const {
        return menu->getScrollView()->getInnerContainerPosition().y;
    }
    void wheel(float x, float y, float notches) {
        engine::GLView* view = game->getDirector()->getOpenGLView();
        const engine::Vec2 pixel = view->convertDesignToPixel({x, y});
        view->handleMouseScroll(pixel.x, pixel.y, notches);
    }
};

TEST_F(PanelContentTest, TallContentScrollsByDragWithinItsRange) {
    bootAndSettle();
    ModalNode* menu = openTallMenu();
    EXPECT_FLOAT_EQ(contentY(menu), 495.0f - 1000.0f);
    game->drag(CENTRE_X, 300, CENTRE_X, 420);  // the finger pushes the content up
    EXPECT_FLOAT_EQ(contentY(menu), 495.0f - 1000.0f + 120.0f);
    game->drag(CENTRE_X, 200, CENTRE_X, 590);
    game->drag(CENTRE_X, 200, CENTRE_X, 590);
    EXPECT_FLOAT_EQ(contentY(menu), 0.0f);  // the foot of the content: no further
    game->drag(CENTRE_X, 590, CENTRE_X, 150);
    EXPECT_FLOAT_EQ(contentY(menu), -440.0f);
    EXPECT_EQ(openIds(), std::vector<int>{ModalId::MENU});  // a drag is no close
}

TEST_F(PanelContentTest, TallContentScrollsByTheMouseWheelOverTheView) {
    bootAndSettle();
    ModalNode* menu = openTallMenu();
    const float top = 495.0f - 1000.0f;
    wheel(CENTRE_X, 300, -2.0f);  // towards the user: further down the content
    EXPECT_FLOAT_EQ(contentY(menu), top + 2 * engine::ScrollView::WHEEL_STEP);
    wheel(CENTRE_X, 300, 1.0f);
    EXPECT_FLOAT_EQ(contentY(menu), top + engine::ScrollView::WHEEL_STEP);
    wheel(CENTRE_X, 300, 50.0f);
    EXPECT_FLOAT_EQ(contentY(menu), top);  // never past the top
    // Beside the view, or over a hidden panel's view, the wheel scrolls nothing.
    wheel(20, 300, -1.0f);
    wheel(CENTRE_X, 700, -1.0f);
    EXPECT_FLOAT_EQ(contentY(menu), top);
    ModalNode* info = panel(ModalId::INFO);
    info->setContentHeight(1000);
    const float infoTop = contentY(info);
    info->setPosition(menu->getPosition());  // under the menu's view, but hidden
    wheel(CENTRE_X, 300, -1.0f);
    EXPECT_FLOAT_EQ(contentY(info), infoTop);
    EXPECT_FLOAT_EQ(contentY(menu), top + engine::ScrollView::WHEEL_STEP);
}

TEST_F(PanelContentTest, ContentScrolledOutOfTheViewCannotBePressed) {
    bootAndSettle();
    ModalNode* menu = openTallMenu();
    int presses = 0;
    game->getDirector()->getEventDispatcher()->addCustomEventListener(
        "test_pressed", [&presses](engine::EventCustom*) { ++presses; });
    ModalButtonNode* button = ModalButtonNode::create(nullptr, "PRESS", "test_pressed");
    ASSERT_NE(button, nullptr);
    button->setPosition(0, 950);  // near the content's top
    menu->addModalNode(button);
    engine::ScrollView* view = menu->getScrollView();

    // Shown from the top, the button lies inside the view.
    const float inside = VIEW_BOTTOM + contentY(menu) + 950.0f;
    ASSERT_GT(inside, VIEW_BOTTOM);
    ASSERT_LT(inside, VIEW_TOP);
    game->tap(CENTRE_X, inside);
    EXPECT_EQ(presses, 1);

    // Scrolled so far down that the button stands above the view, over the panel's frame.
    view->setInnerContainerPosition({ModalNode::VIEW_WIDTH * 0.5f, 640.0f - VIEW_BOTTOM - 950.0f});
    ASSERT_FLOAT_EQ(button->convertToWorldSpace({0, 0}).y + button->getContentSize().height * 0.5f,
                    640.0f);
    game->tap(CENTRE_X, 640.0f);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(openIds(), std::vector<int>{ModalId::MENU});  // the panel took the touch
}

}  // namespace
