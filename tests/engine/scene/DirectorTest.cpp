/*
 * Steps the director frame by frame with tick() and compares a shared log of scene hooks,
 * callbacks and draws with the expected order. A frame first applies a requested scene change,
 * then runs scheduled callbacks, draws, and drains the autorelease pool; a requested end tears
 * everything down when the frame is over. A scene request is therefore only a note until the next
 * frame, and the transition tests depend on that. Fade timing is counted in frames, with 30 of
 * them making up half a second.
 */
#include "engine/scene/Director.h"

#include "SceneTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"

namespace engine::testing {
namespace {

using DirectorLoopTest = DirectorTest;

/// Counts frames and remembers the world size of the last one.
class RecordingRenderer : public Renderer {
public:
    // The log is borrowed, so it has to outlive the renderer, which the director owns once it is
    // installed.
    explicit RecordingRenderer(Log* log) : log_(log) {}
    void beginFrame(const Rect& world) override {
        log_->push_back("begin");
        worldSize_ = world.size;
    }
    void endFrame() override { log_->push_back("end"); }
    Size worldSize_;

private:
    Log* log_;
};

TEST_F(DirectorLoopTest, SceneChangesTakeEffectAtTheStartOfTheNextFrame) {
    auto* director = Director::getInstance();
    auto* first = LoggingScene::create("first", &log);
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    tick();
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(log, (Log{"first enter", "first entered", "first draw"}));
    log.clear();

    auto* second = LoggingScene::create("second", &log);
    // Replacing from inside the frame (a scheduled callback) still waits for the next frame.
    first->scheduleOnce([&](float) { director->replaceScene(second); }, 0.0f, "swap");
    // The callback fires in this frame, after the point where scene changes are applied, so the
    // first scene is drawn once more.
    tick();
    EXPECT_EQ(director->getRunningScene(), first);
    tick();
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(log, (Log{"first draw", "first exiting", "first exit", "second enter",
                        "second entered", "second draw"}));
    EXPECT_EQ(director->getTotalFrames(), 3u);
}

TEST_F(DirectorLoopTest, FrameOrderIsTickThenDrawThenDrain) {
    auto* director = Director::getInstance();
    director->setRenderer(std::make_unique<RecordingRenderer>(&log));
    auto* scene = LoggingScene::create("scene", &log);
    director->runWithScene(scene);
    scene->schedule([&](float) { log.push_back("tick"); }, "tick");
    tick();
    EXPECT_EQ(log, (Log{"scene enter", "scene entered", "tick", "begin", "scene draw", "end"}));
    EXPECT_EQ(static_cast<RecordingRenderer*>(director->getRenderer())->worldSize_, Size(450, 800));
    // Made during the frame, kept by nobody: gone after the drain.
    auto* orphan = Node::create();
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(orphan));
    tick();
    // The pointer serves only as an address to look up here; the node itself is gone and must not
    // be dereferenced.
    EXPECT_FALSE(AutoreleasePool::getInstance().contains(orphan));
}

TEST_F(DirectorLoopTest, StoppedAnimationOnlyDrainsThePool) {
    auto* director = Director::getInstance();
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "count");
    director->stopAnimation();
    tick(5);
    EXPECT_EQ(ticks, 0);
    // The one frame counted is the one runScene() used to start the scene; the five stopped ticks
    // add none.
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    director->startAnimation();
    tick();
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorLoopTest, PurgePostsResetFirstThenTearsDown) {
    auto* director = Director::getInstance();
    auto* scene = LoggingScene::create("scene", &log);
    director->runWithScene(scene);
    tick();
    RefPtr<EventListenerCustom> listener(
        EventListenerCustom::create(Director::EVENT_RESET, [&](EventCustom*) {
            log.push_back(director->getRunningScene() == scene ? "reset, scene still there"
                                                               : "reset too late");
        }));
    // A listener with a fixed priority is tied to no node, so the purge itself has to unregister
    // it. The RefPtr keeps it alive to be asked afterwards.
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(), 1);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "count");
    log.clear();
    // Any value other than the default 1 will do, so that the reset by the purge can be seen.
    director->setContentScaleFactor(4.0f);
    director->end();
    EXPECT_EQ(director->getRunningScene(), scene);  // only at the end of the frame
    tick();
    EXPECT_EQ(log, (Log{"scene draw", "reset, scene still there", "scene exiting", "scene exit"}));
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    // The scheduled callback must be gone with the scene, so further ticks may not move this
    // number.
    const int before = ticks;
    tick(3);
    EXPECT_EQ(ticks, before);
    // A fresh game boots in the same process.
    runScene();
    EXPECT_FALSE(director->isEnded());
    EXPECT_NE(director->getRunningScene(), nullptr);
}

TEST_F(DirectorLoopTest, FadeTransitionHookOrderAndTiming) {
    auto* director = Director::getInstance();
    RefPtr<LoggingScene> out(LoggingScene::create("out", &log));
    director->runWithScene(out.get());
    tick();
    log.clear();
    RefPtr<LoggingScene> in(LoggingScene::create("in", &log));
    auto* fade = TransitionFade::create(0.5f, in.get());
    ASSERT_NE(fade, nullptr);
    director->replaceScene(fade);

    tick();  // the transition starts: the incoming scene enters at once
    EXPECT_EQ(log, (Log{"out exiting", "in enter", "out draw"}));
    EXPECT_GT(fade->getFadeLayer()->getOpacity(), 0);
    tick(13);  // 14 frames: first half, the outgoing scene under a darkening layer
    EXPECT_FALSE(fade->isShowingInScene());
    // The layer darkens over 15 frames, 255 / 15 = 17 a frame, so after 14 frames the opacity is
    // 14 x 17 = 238. The transition's first frame already counts as a step.
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 238);
    tick();  // frame 15 of 30: black, the incoming scene takes over
    EXPECT_TRUE(fade->isShowingInScene());
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 255);
    EXPECT_EQ(log.back(), "in draw");
    tick(15);  // frame 30: the time is up
    EXPECT_TRUE(fade->isFinished());
    EXPECT_EQ(fade->getFadeLayer()->getOpacity(), 0);
    // The fade stays the running scene for the frame in which it ends, because its own hand-over
    // is a scene change like any other and waits for the next frame.
    EXPECT_EQ(director->getRunningScene(), fade);
    log.clear();
    tick();  // the next frame hands over
    EXPECT_EQ(director->getRunningScene(), in.get());
    // The incoming scene gets no second enter: that hook ran when the fade began, and only the
    // entered half was held back.
    EXPECT_EQ(log, (Log{"out exit", "in entered", "in draw"}));
    EXPECT_FALSE(out->isRunning());
    EXPECT_TRUE(in->isRunning());
}

TEST_F(DirectorLoopTest, InputIsHeldDuringATransitionAndPurgeMidFadeExitsBothScenes) {
    auto* director = Director::getInstance();
    RefPtr<LoggingScene> out(LoggingScene::create("out", &log));
    director->runWithScene(out.get());
    tick();
    RefPtr<LoggingScene> in(LoggingScene::create("in", &log));
    director->replaceScene(TransitionFade::create(1.0f, in.get()));
    // Ten of 60 frames leave the fade in its first half, with both scenes running: the outgoing
    // one has had its exiting hook but not its exit.
    tick(10);
    EXPECT_FALSE(director->getEventDispatcher()->isInputEnabled());
    log.clear();
    director->purge();
    EXPECT_TRUE(director->getEventDispatcher()->isInputEnabled());
    EXPECT_FALSE(out->isRunning());
    EXPECT_FALSE(in->isRunning());
    // The purge completes what is still open: only exit for the outgoing scene, both hooks for the
    // incoming one, which had entered during the fade.
    EXPECT_EQ(log, (Log{"out exit", "in exiting", "in exit"}));
}

TEST_F(DirectorLoopTest, ReplacingDuringAFadeWinsOverTheFadesOwnHandOver) {
    auto* director = Director::getInstance();
    RefPtr<LoggingScene> out(LoggingScene::create("out", &log));
    director->runWithScene(out.get());
    tick();
    RefPtr<LoggingScene> in(LoggingScene::create("in", &log));
    director->replaceScene(TransitionFade::create(0.5f, in.get()));
    tick(10);
    // A second fade starts while the first is a third through; the first one's time runs
    // out during the second, and must not bring its own scene back.
    RefPtr<LoggingScene> last(LoggingScene::create("last", &log));
    director->replaceScene(TransitionFade::create(0.5f, last.get()));
    // The first fade had 20 frames left, so its time is up at frame 20 of the second. That one
    // needs 30 frames and one more to hand over, which 40 covers.
    tick(40);
    EXPECT_EQ(director->getRunningScene(), last.get());
    EXPECT_FALSE(out->isRunning());
    EXPECT_FALSE(in->isRunning());
    EXPECT_TRUE(last->isRunning());
    EXPECT_TRUE(director->getEventDispatcher()->isInputEnabled());

    // A plain scene asked for in the very frame a fade ends (before the fade's own update)
    // is the one that runs.
    RefPtr<LoggingScene> fadeTarget(LoggingScene::create("fade target", &log));
    RefPtr<LoggingScene> plain(LoggingScene::create("plain", &log));
    director->replaceScene(TransitionFade::create(0.5f, fadeTarget.get()));
    tick();  // the fade's first frame
    int frames = 0;
    // Priority -1 places the callback ahead of the fade's update, so the request for the plain
    // scene is made before the fade asks for its own target.
    director->getScheduler()->scheduleUpdate(
        [&](float) {
            if (++frames == 29) {  // the fade's 30th and last frame
                director->replaceScene(plain.get());
            }
        },
        &frames, -1, false);
    tick(29);
    // The fade has finished in this same frame; its hand-over must leave a request that is already
    // waiting untouched.
    EXPECT_EQ(director->getNextScene(), plain.get());
    tick();
    // The callback refers to a local variable whose address is also its key, so it has to be
    // removed before the test returns.
    director->getScheduler()->unscheduleUpdate(&frames);
    EXPECT_EQ(director->getRunningScene(), plain.get());
    EXPECT_FALSE(fadeTarget->isRunning());
    EXPECT_FALSE(last->isRunning());
}

TEST_F(DirectorLoopTest, WithoutAViewTheDefaultDesignSizeIsVisible) {
    auto* director = Director::getInstance();
    EXPECT_EQ(director->getWinSize(), Size(450, 800));
    EXPECT_EQ(director->getVisibleSize(), Size(450, 800));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    // A new scene takes its size from the director, so it gets the default design size even with
    // no view attached.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(450, 800));
}

}  // namespace
}  // namespace engine::testing
