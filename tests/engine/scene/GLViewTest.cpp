/*
 * Drives a view that has no window, feeding it frame sizes, touches and keys by hand and checking
 * the coordinates and events that come out. TestView::create gives it a 450 by 800 design under
 * the fixed-width policy, and the fitted tests then switch that policy. Pure arithmetic is asked
 * of the view itself; tests that need listeners, the world rect or the purge first hand the view
 * to the Director. Expected numbers stand in the case tables as plain figures, so a change to the
 * scaling rule means working them out again.
 */
#include "engine/platform/GLView.h"

#include <cmath>
#include <string>

#include "SceneTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "support/CaseName.h"

namespace engine::testing {
namespace {

/// The smallest real view: no window, input fed by the test.
class TestView : public GLView {
public:
    static TestView* create(float w, float h) {
        // The first reference goes to the autorelease pool, so a test that reads the view after
        // the Director has let go of it must retain it.
        auto* view = new TestView();
        view->setFrameSize(w, h);
        view->setDesignResolutionSize(450, 800, ResolutionPolicy::FIXED_WIDTH);
        view->autorelease();
        return view;
    }
    bool isOpenGLReady() override { return false; }
    void swapBuffers() override {}
    void pollEvents() override {}
    bool windowShouldClose() override { return ended; }
    // Just notes the call and gives up no reference, which lets the purge test count references
    // exactly.
    void end() override { ended = true; }
    bool ended = false;
};

// Frame sizes are in pixels. The scale is frameWidth / 450 and the design height is frameHeight /
// scale: 720 by 1600 gives 1.6 and 1600 / 1.6 = 1000.
struct FixedWidthCase {
    const char* name;
    float frameWidth;
    float frameHeight;
    float designHeight;
    float scale;
};

class GLViewFixedWidthTest : public DirectorTest,
                             public ::testing::WithParamInterface<FixedWidthCase> {};

TEST_P(GLViewFixedWidthTest, WidthStaysAndHeightFollowsTheAspect) {
    const auto& c = GetParam();
    auto* view = TestView::create(c.frameWidth, c.frameHeight);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 450);
    EXPECT_NEAR(view->getDesignResolutionSize().height, c.designHeight, 1e-3f);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
    EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
    Director::getInstance()->setOpenGLView(view);
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), view->getDesignResolutionSize());
    EXPECT_EQ(Director::getInstance()->getWinSize(), view->getDesignResolutionSize());
}

// The square frame gives 900 / 2 = 450, less than the 800 asked for, as this policy follows the
// width alone. A frame of zero size offers no width to scale by and is expected to keep 800 and a
// scale of 1.
INSTANTIATE_TEST_SUITE_P(Frames, GLViewFixedWidthTest,
                         ::testing::Values(FixedWidthCase{"DesignSize", 450, 800, 800, 1},
                                           FixedWidthCase{"Phone1080x1920", 1080, 1920, 800, 2.4f},
                                           FixedWidthCase{"Tall720x1600", 720, 1600, 1000, 1.6f},
                                           FixedWidthCase{"Square900", 900, 900, 450, 2},
                                           FixedWidthCase{"NoFrameYet", 0, 0, 800, 1}),
                         CaseName());

/// A frame and what the fitted fixed-width rule makes of it.
struct FitCase {
    const char* name;
    float frameWidth;
    float frameHeight;
    float visibleHeight;  // design units; the visible width is always 450
    float scale;          // pixels per design unit
};

class GLViewFitTest : public DirectorTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // create has already applied the plain fixed-width policy, so these cases also cover a change
    // of policy on a live view.
    static TestView* fitted(const FitCase& c) {
        auto* view = TestView::create(c.frameWidth, c.frameHeight);
        view->setDesignResolutionSize(450, 800, ResolutionPolicy::FIXED_WIDTH_FIT);
        return view;
    }
};

TEST_P(GLViewFitTest, TheWholeDesignAreaShowsCentredAndUnclipped) {
    const FitCase& c = GetParam();
    TestView* view = fitted(c);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
    EXPECT_EQ(view->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(view->getVisibleSize().width, 450);
    EXPECT_NEAR(view->getVisibleSize().height, c.visibleHeight, 1e-3f);
    // Never shorter than the design: nothing of the board is cut off.
    EXPECT_GE(view->getVisibleSize().height, 800.0f - 1e-3f);

    // The design area's corners land inside the frame, with the same margin either side
    // (give or take the one pixel a whole-pixel margin leaves over).
    const Vec2 topLeft = view->convertDesignToPixel({0, 800});
    const Vec2 bottomRight = view->convertDesignToPixel({450, 0});
    EXPECT_GE(topLeft.x, 0.0f);
    // A lower bound is enough here: on the tall phone the visible height is 1000, so design y 800
    // lies (1000 - 800) * 1.6 = 320 pixels below the top edge.
    EXPECT_GE(topLeft.y, -1e-3f);
    EXPECT_LE(bottomRight.x, c.frameWidth);
    // Design y 0 stays on the bottom edge of the frame, so spare height gathers above the design
    // area.
    EXPECT_NEAR(bottomRight.y, c.frameHeight, 1e-3f);
    // At 1001 by 700 the area is 450 * 0.875 = 393.75 pixels wide and half the rest is 303.625.
    // Starting at 304 leaves 303.25 on the right, 0.75 apart; rounding down to 303 would leave
    // 304.25 and fail.
    EXPECT_NEAR(topLeft.x, c.frameWidth - bottomRight.x, 1.0f);
    EXPECT_FLOAT_EQ(topLeft.x, std::round(topLeft.x));  // starts on a pixel edge

    // The world is the whole frame, in design units.
    const Rect world = view->getWorldRect();
    EXPECT_NEAR(world.size.width * c.scale, c.frameWidth, 1e-2f);
    EXPECT_NEAR(world.size.height * c.scale, c.frameHeight, 1e-2f);
    // Design x 0 is the left edge of the centred area, so the margin has negative x: for 1920 by
    // 1080 it is -656 / 1.35, about -485.9.
    EXPECT_NEAR(world.getMinX(), -topLeft.x / c.scale, 1e-3f);
    EXPECT_FLOAT_EQ(world.getMinY(), 0.0f);

    // Touches map back exactly, corners and centre.
    for (const Vec2 design : {Vec2{0, 0}, Vec2{450, 800}, Vec2{225, 400}, Vec2{17.5f, 612.25f}}) {
        const Vec2 pixel = view->convertDesignToPixel(design);
        const Vec2 back = view->convertPixelToDesign(pixel.x, pixel.y);
        EXPECT_NEAR(back.x, design.x, 1e-3f) << design.x << "," << design.y;
        EXPECT_NEAR(back.y, design.y, 1e-3f) << design.x << "," << design.y;
    }
}

TEST_P(GLViewFitTest, OnlyTouchesThatBeginInTheVisibleAreaAreTouches) {
    const FitCase& c = GetParam();
    TestView* view = fitted(c);
    Director::getInstance()->setOpenGLView(view);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        // Rounded, not truncated, because the trip through pixels and back may return a value just
        // under 100.
        log.push_back("began " + std::to_string(std::lround(t->getLocation().x)) + "," +
                      std::to_string(std::lround(t->getLocation().y)));
        // Claims the touch, so that its end is delivered to this listener too.
        return true;
    };
    touches->onTouchEnded = [&](Touch* t, Event*) {
        log.push_back("ended " + std::to_string(std::lround(t->getLocation().x)));
    };
    // A fixed priority ties the listener to no node, so the test needs no running scene.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);

    const Vec2 inside = view->convertDesignToPixel({100, 300});
    view->handleTouchBegan(1, inside.x, inside.y);
    // A drag may leave the area once it has begun there; it still ends.
    view->handleTouchEnded(1, 0, inside.y);
    const float leftMargin = view->convertDesignToPixel({0, 0}).x;
    // Portrait frames have no side margin to touch. They skip this step and must still end with
    // the same two log entries.
    if (leftMargin >= 1.0f) {
        view->handleTouchBegan(2, leftMargin - 1.0f, inside.y);  // in the left margin
        // The right margin may be up to a pixel narrower than the left, so 2 is added to be clear
        // of the area. At 1001 wide this touches 1001 - 304 + 2 = 699, beyond the area's end at
        // 697.75.
        view->handleTouchBegan(3, c.frameWidth - leftMargin + 2.0f, inside.y);  // the right
    }
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
    // Stops the test on a wrong size, since the next lines index the log.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "began 100,300");
    // Pixel 0 maps to the left edge of the world, so 1920 by 1080 logs "ended -486".
    EXPECT_EQ(log[1], "ended " + std::to_string(std::lround(view->getWorldRect().getMinX())));
}

INSTANTIATE_TEST_SUITE_P(Frames, GLViewFitTest,
                         ::testing::Values(FitCase{"Portrait", 450, 800, 800, 1},
                                           FitCase{"TallPhone", 720, 1600, 1000, 1.6f},
                                           FitCase{"Square", 900, 900, 800, 1.125f},
                                           FitCase{"Landscape", 1920, 1080, 800, 1.35f},
                                           FitCase{"LandscapeOddWidth", 1001, 700, 800, 0.875f},
                                           FitCase{"Tiny", 45, 80, 800, 0.1f},
                                           FitCase{"TinyLandscape", 30, 10, 800, 0.0125f},
                                           FitCase{"HiDpiPortrait", 900, 1600, 800, 2},
                                           FitCase{"HiDpiLaptop", 2880, 1800, 800, 2.25f}),
                         CaseName());

TEST_F(DirectorTest, TheRendererIsHandedTheWorldOfAFittedFrame) {
    auto* view = TestView::create(1200, 800);
    view->setDesignResolutionSize(450, 800, ResolutionPolicy::FIXED_WIDTH_FIT);
    Director::getInstance()->setOpenGLView(view);
    // The scale is the smaller of 1200 / 450 and 800 / 800, which is 1, and the margin is (1200 -
    // 450) / 2 = 375.
    EXPECT_EQ(Director::getInstance()->getWorldRect(), Rect(-375, 0, 1200, 800));
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), Size(450, 800));
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(450, 800));
    // The plain fixed-width rule keeps world and visible area one.
    view->setDesignResolutionSize(450, 800, ResolutionPolicy::FIXED_WIDTH);
    // The scale is now 1200 / 450 = 8/3 and the height 800 / (8/3) = 300. The view is not handed
    // over again, so the Director must not keep figures from before the change.
    EXPECT_EQ(Director::getInstance()->getWorldRect(), Rect(0, 0, 450, 300));
}

TEST_F(DirectorTest, FrameResizeRecomputesAndPixelsMapToDesignWithYUp) {
    auto* view = TestView::create(900, 1600);
    EXPECT_EQ(view->convertPixelToDesign(0, 0), Vec2(0, 800));
    EXPECT_EQ(view->convertPixelToDesign(900, 1600), Vec2(450, 0));
    // Pixel y runs down and design y runs up: at scale 2 this is 450 / 2 = 225 and 800 - 400 / 2 =
    // 600.
    EXPECT_EQ(view->convertPixelToDesign(450, 400), Vec2(225, 600));
    // The policy is not set again; the new frame alone must bring the scale to 1 and the height to
    // 900.
    view->setFrameSize(450, 900);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(450, 900));
    EXPECT_EQ(view->convertPixelToDesign(45, 90), Vec2(45, 810));
    EXPECT_EQ(view->convertDesignToPixel({45, 810}), Vec2(45, 90));
}

TEST_F(DirectorTest, ViewTurnsPixelInputIntoTouchesAndKeys) {
    auto* view = TestView::create(900, 1600);
    Director::getInstance()->setOpenGLView(view);
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        log.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                      std::to_string(int(t->getLocation().y)));
        return true;
    };
    touches->onTouchMoved = [&](Touch* t, Event*) {
        log.push_back("moved by " + std::to_string(int(t->getDelta().x)));
    };
    touches->onTouchEnded = [&](Touch* t, Event*) {
        log.push_back("ended from " + std::to_string(int(t->getStartLocation().x)));
    };
    touches->onTouchCancelled = [&](Touch*, Event*) { log.push_back("cancelled"); };
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        log.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back" : "key");
    };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touches, 15);
    dispatcher->addEventListenerWithFixedPriority(keys, 1);

    view->handleTouchBegan(1, 200, 1000);
    view->handleTouchMoved(1, 300, 1000);
    view->handleTouchMoved(2, 300, 1000);            // never began: ignored
    view->handleTouchMoved(1, std::nanf(""), 1000);  // hostile coordinates: ignored
    view->handleTouchEnded(1, 300, 1000);
    view->handleTouchEnded(1, 300, 1000);  // already over: ignored
    view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    view->handleTouchBegan(3, 0, 0);
    view->handleTouchBegan(3, 10, 10);  // the lost release of the first is made good
    view->cancelAllTouches();
    // At scale 2, pixel (200, 1000) is design (100, 300) and the 100 pixel move is 50. The second
    // touch with id 3 first cancels the earlier one, then begins at (10 / 2, 800 - 10 / 2) = (5,
    // 795); the last entry comes from cancelAllTouches.
    EXPECT_EQ(log, (Log{"began 100,300", "moved by 50", "ended from 100", "back", "began 0,800",
                        "cancelled", "began 5,795", "cancelled"}));
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
}

TEST_F(DirectorTest, PurgeClosesAndReleasesTheView) {
    auto* view = TestView::create(450, 800);
    view->retain();
    Director::getInstance()->setOpenGLView(view);
    Director::getInstance()->purge();
    EXPECT_TRUE(view->ended);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
    // What remains is the test's own retain: the references of the Director and the autorelease
    // pool must both be gone.
    EXPECT_EQ(view->getReferenceCount(), 1u);
    view->release();
}

}  // namespace
}  // namespace engine::testing
