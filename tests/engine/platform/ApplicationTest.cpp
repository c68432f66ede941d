/*
 * Runs an application without a window and checks its life: launch, frame steps, a headless run to
 * its end, and the way to the background and back. The test application sets up a headless view
 * and an empty scene on launch and notes what its hooks see; the tests then step frames and
 * compare the counters of the application, the director and the view. The director is shared, so
 * the fixture resets the engine after each test. The view tests at the end use no application and
 * tidy up through the director's main loop and the audio engine.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/EngineContext.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

/// Launches into a headless view and a fresh scene, and records its lifecycle hooks.
class TestApplication : public Application {
public:
    // Counts every call, also one that fails. A refused launch returns before a view or scene
    // exists.
    bool applicationDidFinishLaunching() override {
        ++launches;
        if (!launchSucceeds) {
            return false;
        }
        GLViewHeadless* view = GLViewHeadless::create("test", frameWidth, frameHeight);
        Director::getInstance()->setOpenGLView(view);
        Director::getInstance()->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        hooks.push_back("background");
        // The flag is sampled inside the hook because afterwards nothing would tell whether the
        // loop stopped before or after the call.
        animationAtHook = Director::getInstance()->isAnimationRunning();
    }
    void applicationWillEnterForeground() override {
        hooks.push_back("foreground");
        animationAtHook = Director::getInstance()->isAnimationRunning();
    }

    // This and the frame size are read during launch, so a test has to set them beforehand.
    bool launchSucceeds = true;
    float frameWidth = 450.0f;
    float frameHeight = 800.0f;
    int launches = 0;
    std::vector<std::string> hooks;
    // Each hook overwrites this, so it tells only about the latest one.
    bool animationAtHook = false;
};

class ApplicationTest : public ::testing::Test {
protected:
    // The test framework runs this before it destroys the fixture, so the engine is reset while
    // app_ is still alive.
    void TearDown() override { EngineContext::getInstance().reset(); }

    TestApplication app_;
};

TEST_F(ApplicationTest, IsTheOneInstanceWhileItLives) {
    EXPECT_EQ(Application::getInstance(), &app_);
    {
        // A second application takes over the instance. When it goes, the instance becomes null
        // and does not fall back to app_, although that one still lives.
        TestApplication other;
        EXPECT_EQ(Application::getInstance(), &other);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, LaunchesOnce) {
    EXPECT_TRUE(app_.launch());
    // The second call reports success without running the launch hook again, as the count of 1
    // shows.
    EXPECT_TRUE(app_.launch());
    EXPECT_EQ(app_.launches, 1);
    EXPECT_TRUE(app_.isLaunched());
}

TEST_F(ApplicationTest, FixedFramesAdvanceTheClockByExactlyOneSixtiethEach) {
    ASSERT_TRUE(app_.launch());
    Director* director = Director::getInstance();
    auto* view = dynamic_cast<GLViewHeadless*>(director->getOpenGLView());
    ASSERT_NE(view, nullptr);
    for (int frames : {1, 60, 600}) {
        SCOPED_TRACE(frames);
        // The director's counters run on through all three rounds, so each round measures from its
        // own start.
        const std::uint64_t firstFrame = director->getTotalFrames();
        const double firstTime = director->getTotalTime();
        for (int i = 0; i < frames; ++i) {
            app_.stepFrame();
            // Compared exactly: the step passes the constant on and does not measure real time.
            EXPECT_EQ(director->getDeltaTime(), Application::FIXED_FRAME_TIME);
        }
        EXPECT_EQ(director->getTotalFrames() - firstFrame, static_cast<std::uint64_t>(frames));
        // The total is a sum of many rounded steps, so it gets a tolerance; 600 frames should come
        // to 10 seconds.
        EXPECT_NEAR(director->getTotalTime() - firstTime, frames / 60.0, 1e-6);
    }
    // 1 + 60 + 600 frames, each presented once.
    EXPECT_EQ(app_.getFrameCount(), 661u);
    EXPECT_EQ(view->getPresentedFrames(), 661u);
}

TEST_F(ApplicationTest, AFrameIsInputThenTheTickThenTheDrawnCallbackThenPresent) {
    ASSERT_TRUE(app_.launch());
    Director* director = Director::getInstance();
    auto* view = dynamic_cast<GLViewHeadless*>(director->getOpenGLView());
    std::vector<std::string> order;
    // Only its address matters, as the key under which the callback is scheduled and later
    // removed.
    int owner = 0;
    director->getScheduler()->schedule(
        [&](float) { order.push_back("tick " + std::to_string(view->getPresentedFrames())); },
        &owner, 0.0f, "probe", false);
    app_.setFrameDrawnCallback([&](std::uint64_t frame) {
        order.push_back("drawn " + std::to_string(frame) + " " +
                        std::to_string(view->getPresentedFrames()));
    });
    app_.stepFrame();
    app_.stepFrame();
    // The last number in each entry is how many frames had been presented by then. "drawn 1 0"
    // means that the callback for frame 1 ran before its present, and "tick 1" that the second
    // tick came after it.
    EXPECT_EQ(order, (std::vector<std::string>{"tick 0", "drawn 1 0", "tick 1", "drawn 2 1"}));
    // The callback refers to locals of this test, so it must be gone before they are.
    director->getScheduler()->unscheduleAllForTarget(&owner);
}

TEST_F(ApplicationTest, RunHeadlessStepsTheFramesAndTearsDown) {
    std::uint64_t lastFrame = 0;
    app_.setFrameDrawnCallback([&](std::uint64_t frame) { lastFrame = frame; });
    // No launch beforehand: the run does that itself, and the callback set earlier stays in place.
    // Frames are numbered from 1, so the last of five is 5.
    EXPECT_EQ(app_.runHeadless(5), 0);
    EXPECT_EQ(lastFrame, 5u);
    EXPECT_EQ(app_.getFrameCount(), 5u);
    // Torn down: the view is gone and the director purged.
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(ApplicationTest, RunHeadlessStopsWhenTheDirectorEnds) {
    // Asking for the end inside a frame does not cut that frame short. The run then stops far
    // below the 100 frames asked for, and still with status 0.
    app_.setFrameDrawnCallback([](std::uint64_t frame) {
        if (frame == 3) {
            Director::getInstance()->end();
        }
    });
    // The end asked for in frame 3 purges at the end of frame 4's main loop.
    EXPECT_EQ(app_.runHeadless(100), 0);
    EXPECT_EQ(app_.getFrameCount(), 4u);
}

TEST_F(ApplicationTest, AFailedLaunchGivesExitStatusOne) {
    app_.launchSucceeds = false;
    EXPECT_EQ(app_.runHeadless(5), 1);
    EXPECT_EQ(app_.getFrameCount(), 0u);
    // The windowed run gives the same status for the same refusal.
    EXPECT_EQ(app_.run(), 1);
}

TEST_F(ApplicationTest, BackgroundStopsTheAnimationAndForegroundStartsIt) {
    ASSERT_TRUE(app_.launch());
    Director* director = Director::getInstance();
    // One ordinary frame first, so that the values to be held still are not just the initial ones.
    app_.stepFrame();
    const std::uint64_t frames = director->getTotalFrames();
    const double time = director->getTotalTime();

    app_.enterBackground();
    EXPECT_FALSE(app_.animationAtHook) << "the loop stops before the game hears of it";
    app_.enterBackground();  // a hidden window that is also minimised: one notice
    EXPECT_TRUE(app_.isInBackground());
    auto* view = dynamic_cast<GLViewHeadless*>(director->getOpenGLView());
    const std::uint64_t presented = view->getPresentedFrames();
    int drawn = 0;
    app_.setFrameDrawnCallback([&drawn](std::uint64_t) { ++drawn; });
    // Steps in the background are accepted but do nothing: no callback, no present, no tick. The
    // time can therefore be compared exactly.
    for (int i = 0; i < 10; ++i) {
        app_.stepFrame();
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(view->getPresentedFrames(), presented);
    EXPECT_EQ(director->getTotalFrames(), frames);
    EXPECT_EQ(director->getTotalTime(), time);

    app_.enterForeground();
    // A repeated call must not reach the hook again; it would add an entry to the list and find
    // the animation already running.
    app_.enterForeground();
    EXPECT_FALSE(app_.animationAtHook) << "the game hears of it before the loop starts";
    EXPECT_TRUE(director->isAnimationRunning());
    app_.stepFrame();
    // The ten skipped steps are not made up for: one step gives one frame.
    EXPECT_EQ(director->getTotalFrames(), frames + 1);
    EXPECT_EQ(app_.hooks, (std::vector<std::string>{"background", "foreground"}));
}

TEST(GLViewHeadlessTest, TakesTheCallersFrameSize) {
    struct Case {
        float width, height;
        float designHeight;
    };
    // With a fixed width the design height is 450 × height / width: 1080 × 1920 gives 800, 900 ×
    // 1200 gives 600 and 300 × 900 gives 1350.
    for (const Case& c : {Case{450, 800, 800}, Case{1080, 1920, 800}, Case{720, 1280, 800},
                          Case{900, 1200, 600}, Case{300, 900, 1350}}) {
        GLViewHeadless* view = GLViewHeadless::create("headless", c.width, c.height);
        ASSERT_NE(view, nullptr);
        view->setDesignResolutionSize(450, 800, ResolutionPolicy::FIXED_WIDTH);
        EXPECT_EQ(view->getFrameSize().width, c.width);
        EXPECT_EQ(view->getFrameSize().height, c.height);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 450.0f);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.designHeight);
        EXPECT_FALSE(view->isOpenGLReady());
    }
    GLViewHeadless* byDefault = GLViewHeadless::create("headless");
    ASSERT_NE(byDefault, nullptr);
    EXPECT_EQ(byDefault->getFrameSize().width, 450.0f);
    EXPECT_EQ(byDefault->getFrameSize().height, 800.0f);
    EXPECT_EQ(byDefault->getViewName(), "headless");
    Director::getInstance()->mainLoop(0.0f);  // drains the views
}

TEST(GLViewHeadlessTest, RefusesSizesThatAreNotPositiveAndFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Infinity and NaN need cases of their own: infinity is greater than zero, and every ordered
    // comparison with NaN is false, so a mere test for values of zero or less would let both
    // through.
    for (auto [w, h] : {std::pair{0.0f, 800.0f}, {450.0f, -1.0f}, {inf, 800.0f}, {450.0f, nan}}) {
        EXPECT_EQ(GLViewHeadless::create("headless", w, h), nullptr) << w << " x " << h;
    }
}

TEST(GLViewHeadlessTest, EndClosesAndSoundGoesSilent) {
    // Drops any backend an earlier test may have left, so the one found below belongs to this
    // view.
    AudioEngine::end();
    GLViewHeadless* view = GLViewHeadless::create("headless");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(AudioEngine::getBackend()), nullptr);
    EXPECT_FALSE(view->windowShouldClose());
    view->end();
    // The view only reports that it wants to close; it can still be asked until the main loop
    // below has run.
    EXPECT_TRUE(view->windowShouldClose());
    Director::getInstance()->mainLoop(0.0f);
    AudioEngine::end();
}

}  // namespace
}  // namespace engine
