/*
 * Verifies that resetting the engine context returns the engine's shared state to that of a fresh
 * process. The tests change the director, caches, autorelease pool, file settings, random source
 * and audio backend, call reset, and compare. Because that state is global to the process, the
 * fixture resets before and after each test. The order of checks matters, since some accessors
 * create what they return.
 */
#include "engine/base/EngineContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Reports its destruction through a flag owned by the test, which must outlive the probe.
struct Probe : Ref {
    explicit Probe(bool* gone) : gone_(gone) {}
    ~Probe() override { *gone_ = true; }
    bool* gone_;
};

// Each test starts from a blank engine, dirties it, resets it and looks.
class EngineContextTest : public ::testing::Test {
protected:
    // Resetting here as well as in TearDown makes the start independent of whatever ran earlier in
    // the process.
    void SetUp() override { context().reset(); }
    void TearDown() override { context().reset(); }
    static EngineContext& context() { return EngineContext::getInstance(); }
};

TEST_F(EngineContextTest, TheDirectorGoesWithItsSceneViewAndSettings) {
    Director* director = Director::getInstance();
    // This reference keeps the scene alive through the reset, so that it can still be asked
    // afterwards whether it is running.
    RefPtr<Scene> scene = Scene::create();
    director->setOpenGLView(GLViewHeadless::create("dirty", 900.0f, 1600.0f));
    director->runWithScene(scene.get());
    // The values set here differ from the defaults expected below, 1 for the scale and 1/60 for
    // the interval, so a setting that survived would show.
    director->setContentScaleFactor(4.0f);
    director->setAnimationInterval(0.5f);
    // Ticks run before the pause, giving the frame and time totals something to lose.
    director->mainLoop(0.25f);
    director->mainLoop(0.25f);
    director->pause();
    ASSERT_TRUE(scene->isRunning());

    context().reset();

    // Has to precede getInstance below, which would create a director and make this check fail.
    EXPECT_FALSE(Director::hasInstance()) << "a new director comes with the next use";
    EXPECT_FALSE(scene->isRunning());
    Director* fresh = Director::getInstance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    EXPECT_EQ(fresh->getOpenGLView(), nullptr);
    EXPECT_FLOAT_EQ(fresh->getContentScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(fresh->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FALSE(fresh->isPaused());
    EXPECT_EQ(fresh->getTotalFrames(), 0u);
    EXPECT_EQ(fresh->getTotalTime(), 0.0);
}

TEST_F(EngineContextTest, TheCachesEmptyAndThePoolDrains) {
    Texture2D* texture = TextureCache::getInstance()->addImage(Image(4, 4), "dirty:texture");
    ASSERT_NE(texture, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(texture, Rect{{0, 0}, {2, 2}}), "dirty/frame");
    // The pool holds the probe's only reference, so the flag turns true only if the reset really
    // releases what is pooled.
    bool gone = false;
    (new Probe(&gone))->autorelease();
    // Makes sure there is something to clear; otherwise the zero counts below would prove nothing.
    ASSERT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 1u);

    context().reset();

    // Looked at first: the caches' accessors put new listeners in the pool.
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    EXPECT_TRUE(gone);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(EngineContextTest, TheFileSettingsAreThoseOfANewProcess) {
    FileUtils* files = FileUtils::getInstance();
    // The expected values are read before anything is changed; SetUp has just reset the engine, so
    // they are its starting values.
    const std::string root = files->getDefaultResourceRootPath();
    const std::vector<std::string> paths = files->getSearchPaths();
    const std::string writable = files->getWritablePath();
    // The process id keeps test programs running at the same time out of each other's directory.
    const std::string scratch =
        ::testing::TempDir() + "miravel-context-" + std::to_string(::getpid());
    files->setDefaultResourceRootPath(scratch + "/assets");
    files->addSearchPath("hdpi");
    files->setWritablePath(scratch + "/data");
    files->setPopupNotify(false);
    // With a budget of zero bytes, a failure still armed after the reset would make the write
    // below fail.
    files->setWriteFailureAfterBytesForTesting(0);

    context().reset();

    EXPECT_EQ(files, FileUtils::getInstance()) << "the same object, put back";
    EXPECT_EQ(files->getDefaultResourceRootPath(), root);
    EXPECT_EQ(files->getSearchPaths(), paths);
    // Checks the baseline itself: comparing before with after would also pass if both held the
    // same leftover path.
    EXPECT_EQ(paths, std::vector<std::string>{root});
    EXPECT_EQ(files->getWritablePath(), writable);
    EXPECT_TRUE(files->isPopupNotify());
    const std::string file = scratch + "/written.txt";
    EXPECT_TRUE(files->writeStringToFile("written", file)) << "no write failure is armed";
    // Cleanup is best effort: the error_code overload keeps a failed removal from throwing and
    // failing the test.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

TEST_F(EngineContextTest, TheRandomSourceForgetsItsSeedAndTheSoundCloses) {
    Random::seed(7);
    AudioEngine::setBackend(std::make_unique<NullAudioBackend>());
    // Shows that the seed took effect, so the opposite result after the reset means something.
    ASSERT_TRUE(Random::isSeeded());

    context().reset();

    EXPECT_FALSE(Random::isSeeded());
    EXPECT_EQ(AudioEngine::getBackend(), nullptr);
}

TEST_F(EngineContextTest, HooksRunAfterTheResetEventWhileTheDirectorIsStillThere) {
    std::vector<std::string> order;
    // The listener belongs to this director's dispatcher and goes with it, so it needs no removal,
    // unlike the hook.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create(Director::EVENT_RESET,
                                    [&order](EventCustom*) { order.push_back("reset event"); }),
        1);
    bool directorThere = false;
    const std::size_t hook = context().addResetHook([&] {
        order.push_back("hook");
        directorThere = Director::hasInstance();
        // If this nested call were carried out, the hook would enter itself again and `order`
        // would hold more than the two expected entries.
        context().reset();  // asked again from inside: ignored
    });

    context().reset();
    EXPECT_EQ(order, (std::vector<std::string>{"reset event", "hook"}));
    EXPECT_TRUE(directorThere);

    // The hook captures locals of this test by reference and outlives a reset, so it must be
    // removed before they go: TearDown resets once more.
    context().removeResetHook(hook);
    context().reset();
    // Still two entries also means the listener did not fire again, its director having gone with
    // the earlier reset.
    EXPECT_EQ(order.size(), 2u) << "a removed hook runs no more";
}

}  // namespace
}  // namespace engine
