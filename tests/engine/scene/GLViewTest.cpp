#include "engine/platform/GLView.h"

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
    void end() override { ended = true; }
    bool ended = false;
};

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

INSTANTIATE_TEST_SUITE_P(Frames, GLViewFixedWidthTest,
                         ::testing::Values(FixedWidthCase{"DesignSize", 450, 800, 800, 1},
                                           FixedWidthCase{"Phone1080x1920", 1080, 1920, 800, 2.4f},
                                           FixedWidthCase{"Tall720x1600", 720, 1600, 1000, 1.6f},
                                           FixedWidthCase{"Square900", 900, 900, 450, 2},
                                           FixedWidthCase{"NoFrameYet", 0, 0, 800, 1}),
                         CaseName());

TEST_F(DirectorTest, FrameResizeRecomputesAndPixelsMapToDesignWithYUp) {
    auto* view = TestView::create(900, 1600);
    EXPECT_EQ(view->convertPixelToDesign(0, 0), Vec2(0, 800));
    EXPECT_EQ(view->convertPixelToDesign(900, 1600), Vec2(450, 0));
    EXPECT_EQ(view->convertPixelToDesign(450, 400), Vec2(225, 600));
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
    EXPECT_EQ(view->getReferenceCount(), 1u);
    view->release();
}

}  // namespace
}  // namespace engine::testing
