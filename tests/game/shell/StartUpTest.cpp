// The launch sequence, the splash's hand-over to the main scene, and the background pause.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TextureKey.h"
#include "action/ActionDirector.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/GLView.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "nodes/GameStateNode.h"
#include "platform/desktop/DesktopPlatformBackend.h"
#include "shell/AppDelegate.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"
#include "shell/SplashScene.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

namespace {

// Checks the launch from the choice of art by frame size to a running game, its pause and its
// shutdown. The two table-driven suites call AppDelegate's static choosers with no engine running,
// while the later tests boot a game and read the result back through the engine's singletons. Most
// boots go through GameHarness, which returns with the main scene already up. SplashFixture
// instead drives AppDelegate one frame at a time, so that the frames before that point can be
// observed. Engine state is global, so a test starts from a context that the previous one has left
// or that it resets itself.
struct BucketCase {
    const char* name;
    float frameWidth;
    const char* folder;
    float contentScale;
};

class BucketTest : public ::testing::TestWithParam<BucketCase> {};

// The rows pin both limits from either side: a width of 450 still gets mdpi and 451 gets hdpi, 900
// still gets hdpi and 901 gets xhdpi. Moving a limit by one pixel fails a row.
TEST_P(BucketTest, FrameWidthPicksTheBucket) {
    const BucketCase& expected = GetParam();
    const AppDelegate::Bucket bucket = AppDelegate::chooseBucket(expected.frameWidth);
    EXPECT_EQ(bucket.folder, expected.folder);
    EXPECT_FLOAT_EQ(bucket.contentScale, expected.contentScale);
}

// CaseName() supplies the suffix of the test names. GoogleTest needs these unique within the suite
// and made of letters, digits and underscores, so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(Widths, BucketTest,
                         ::testing::Values(BucketCase{"Width1080_xhdpi", 1080.0f, "xhdpi", 4.0f},
                                           BucketCase{"Width901_xhdpi", 901.0f, "xhdpi", 4.0f},
                                           BucketCase{"Width900_hdpi", 900.0f, "hdpi", 2.0f},
                                           BucketCase{"Width720_hdpi", 720.0f, "hdpi", 2.0f},
                                           BucketCase{"Width451_hdpi", 451.0f, "hdpi", 2.0f},
                                           BucketCase{"Width450_mdpi", 450.0f, "mdpi", 1.0f},
                                           BucketCase{"Width320_mdpi", 320.0f, "mdpi", 1.0f}),
                         CaseName());

/// The largest frame a window may take, and the bucket whose art it shows unstretched.
struct LargestFrameCase {
    const char* name;
    // In drawable pixels, not window points; on a high-density screen the two differ.
    engine::Size frame;
    const char* folder;
};

class BucketForFrameTest : public ::testing::TestWithParam<LargestFrameCase> {};

// The width that counts is that of the 9 : 16 board fitted into the frame. For 1366 x 768 that is
// 768 * 9 / 16 = 432 pixels, below the 450 limit, so mdpi; for 2880 x 1800 it is 1012.5, above
// 900, so xhdpi.
TEST_P(BucketForFrameTest, TheDesignAreasPixelsAcrossPickTheBucket) {
    const AppDelegate::Bucket bucket = AppDelegate::chooseBucketForFrame(GetParam().frame);
    EXPECT_EQ(bucket.folder, GetParam().folder);
    // The art has at least as many pixels per design unit as that frame shows, unless no
    // bucket has more.
    const float shown = engine::GLView::scaleForFrame(GetParam().frame, AppDelegate::DESIGN_SIZE,
                                                      engine::ResolutionPolicy::FIXED_WIDTH_FIT);
    // A 1920 x 1080 frame shows 607.5 / 450 = 1.35 pixels per design unit, which hdpi's 2.0
    // covers. The second condition admits frames beyond 4.0, where xhdpi is the largest art there
    // is. The scale is printed on failure.
    EXPECT_TRUE(bucket.contentScale >= shown || bucket.folder == "xhdpi") << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BucketForFrameTest,
    ::testing::Values(LargestFrameCase{"Phone1080x1920", {1080, 1920}, "xhdpi"},
                      LargestFrameCase{"Phone720x1280", {720, 1280}, "hdpi"},
                      LargestFrameCase{"DesignSize", {450, 800}, "mdpi"},
                      // Landscape screens: the board's 9 : 16 is what counts, not the width.
                      LargestFrameCase{"Laptop1366x768", {1366, 768}, "mdpi"},
                      LargestFrameCase{"Screen1600x900", {1600, 900}, "hdpi"},
                      LargestFrameCase{"Monitor1920x1080", {1920, 1080}, "hdpi"},
                      LargestFrameCase{"Monitor2560x1440", {2560, 1440}, "hdpi"},
                      LargestFrameCase{"Monitor3840x2160", {3840, 2160}, "xhdpi"},
                      // High DPI: drawable pixels, twice the points.
                      LargestFrameCase{"HiDpiLaptop2880x1800", {2880, 1800}, "xhdpi"},
                      LargestFrameCase{"PortraitMonitor1080x1920", {1080, 1920}, "xhdpi"},
                      LargestFrameCase{"Square900", {900, 900}, "hdpi"}),
    CaseName());

// By width alone 1200 would pick xhdpi. The fitted board is 700 * 9 / 16 = 393.75 pixels across,
// which stays under the mdpi limit, so a launch has to use the frame rule and not chooseBucket()
// on the raw width.
TEST(StartUpTest, AWideHeadlessFrameTakesTheBucketOfItsBoardNotOfItsWidth) {
    HarnessOptions options;
    options.frameSize = {1200.0f, 700.0f};  // the board is 394 pixels across
    GameHarness game(options);
    ASSERT_TRUE(game.boot());
    EXPECT_EQ(game.getApplication()->getBucket().folder, "mdpi");
    EXPECT_FLOAT_EQ(game.getDirector()->getContentScaleFactor(), 1.0f);
}

TEST(StartUpTest, AHeadlessLaunchDecodesNoArtAhead) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    EXPECT_EQ(game.getApplication()->getBucketLoadedAhead().folder, "");
    EXPECT_EQ(game.getApplication()->getBucket().folder, "mdpi");
}

TEST(StartUpTest, BootedGameUsesTheBucketOfItsFrame) {
    HarnessOptions options;
    options.frameSize = {1080.0f, 1920.0f};
    GameHarness game(options);
    ASSERT_TRUE(game.boot());
    engine::Director* director = game.getDirector();
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 4.0f);
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    // Guards front() and back() below, which are undefined on an empty vector.
    ASSERT_FALSE(paths.empty());
    // Appended after the default root, not in front of it.
    EXPECT_EQ(paths.front(), engine::FileUtils::getInstance()->getDefaultResourceRootPath());
    EXPECT_EQ(paths.back(), std::string(MIRAVEL_BINARY_DIR "/assets/xhdpi/"));
}

TEST(StartUpTest, LaunchSetsUpViewResolutionClockAndKey) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    engine::Director* director = game.getDirector();
    engine::GLView* view = director->getOpenGLView();
    // Fatal, because the checks that follow dereference the view.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "tidewell");
    // The fade test depends on this step: its half second is counted as thirty frames of 1/60 s.
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_WIDTH_FIT);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 450.0f);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 800.0f);
    // The parts are compared with the constants in TextureKey.h, so a changed key needs no edit
    // here. Their order matters, as each index must hold its own part.
    EXPECT_EQ(engine::TextureContainer::getKeyPart(0), miravel::texture_key::PART_0);
    EXPECT_EQ(engine::TextureContainer::getKeyPart(1), miravel::texture_key::PART_1);
    EXPECT_EQ(engine::TextureContainer::getKeyPart(2), miravel::texture_key::PART_2);
    EXPECT_EQ(engine::TextureContainer::getKeyPart(3), miravel::texture_key::PART_3);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().stencilBits, 8);
}

/// Notes which scene each frame draws.
class SceneRecorder : public engine::NullRenderer {
public:
    // Keeps a reference, so the test can read the names while frames are still being drawn. The
    // vector must outlive the last frame drawn with this renderer.
    explicit SceneRecorder(std::vector<std::string>& drawn) : drawn_(drawn) {}
    void beginFrame(const engine::Rect& world) override {
        engine::NullRenderer::beginFrame(world);
        // Asked at the start of the frame, so a scene change queued later in the same frame shows
        // up under the next entry. During the fade the running scene is the transition itself, not
        // the main scene it carries, hence a name of its own. With no running scene every cast
        // yields null and the entry is "other".
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (dynamic_cast<SplashScene*>(scene)) {
            drawn_.push_back("splash");
        } else if (dynamic_cast<engine::TransitionFade*>(scene)) {
            drawn_.push_back("fade");
        } else if (dynamic_cast<MainScene*>(scene)) {
            drawn_.push_back("main");
        } else {
            drawn_.push_back("other");
        }
    }

private:
    std::vector<std::string>& drawn_;
};

class SplashFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the backend and the paths are set, so that they are applied to a fresh
        // context and not to one left by an earlier test.
        engine::EngineContext::getInstance().reset();
        auto fake = std::make_shared<FakePlatformBackend>();
        // A plain pointer for counting calls. The local shared_ptr ends with SetUp(), so the
        // pointer stays valid only while PlatformDirector holds the backend.
        backend_ = fake.get();
        PlatformDirector::setBackend(fake);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets");
        engine::FileUtils::getInstance()->setWritablePath(::testing::TempDir());
        AppDelegate::ViewSettings view;
        view.headless = true;
        app_ = std::make_unique<AppDelegate>(view);
    }

    void TearDown() override {
        // The engine context is reset while the AppDelegate still exists, so whatever is released
        // here can still reach it. Keep this order.
        engine::EngineContext::getInstance().reset();
        app_.reset();
    }

    FakePlatformBackend* backend_ = nullptr;
    std::unique_ptr<AppDelegate> app_;
};

TEST_F(SplashFixture, SplashShowsOneFrameThenTheMainSceneFadesIn) {
    ASSERT_TRUE(app_->launch());
    engine::Director* director = engine::Director::getInstance();
    std::vector<std::string> drawn;
    // Installed after launch() but before the first stepFrame(), so the first entry in the list
    // belongs to the first stepped frame.
    director->setRenderer(std::make_unique<SceneRecorder>(drawn));

    // After launch() the splash may still be queued or may already be running; the queued scene is
    // preferred and either is accepted.
    auto* splash = dynamic_cast<SplashScene*>(director->getNextScene() != nullptr
                                                  ? director->getNextScene()
                                                  : director->getRunningScene());
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("splash"), nullptr);
    // The picture stands at the centre of the visible area (the sky around it comes after).
    ASSERT_FALSE(splash->getChildren().empty());
    const engine::Size visible = director->getVisibleSize();
    EXPECT_EQ(splash->getChildren()[0]->getPosition(),
              (engine::Vec2{visible.width / 2, visible.height / 2}));
    EXPECT_FLOAT_EQ(visible.width, 450.0f);

    app_->stepFrame();
    // The main scene was built during the first frame, which still drew the splash.
    ASSERT_EQ(drawn, (std::vector<std::string>{"splash"}));
    // The replacement is only queued at this point; it becomes the running scene on a later frame,
    // which is why the frame just drawn still counts as splash.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director->getNextScene());
    ASSERT_NE(fade, nullptr);
    // Kept so that the end of the test can show that this very object ends up running, not a
    // second main scene built after the fade.
    auto* main = dynamic_cast<MainScene*>(fade->getInScene());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(backend_->countCalls("completeInit"), 0);

    // The fade takes 0.5 s of game time from the second frame on, whatever the build cost:
    // thirty frames under the fade, then the main scene alone.
    for (int frame = 0; frame < 40 && drawn.back() != "main"; ++frame) {
        // Thirty-one more frames are expected, thirty of fade and one of main. The limit of forty
        // leaves some slack, yet ends the loop if the fade never finishes, and the list comparison
        // then fails.
        app_->stepFrame();
        if (drawn.back() == "fade") {
            EXPECT_EQ(backend_->countCalls("completeInit"), 0);
        }
    }
    std::vector<std::string> expected{"splash"};
    // 0.5 s * 60 frames per second = 30. One frame more or less fails the comparison, so time
    // spent building the main scene must not count towards the fade.
    expected.insert(expected.end(), 30, "fade");
    expected.push_back("main");
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(director->getRunningScene(), main);
    // Sent once the entry transition is over, and only once.
    EXPECT_EQ(backend_->countCalls("completeInit"), 1);
    app_->stepFrame();
    EXPECT_EQ(backend_->countCalls("completeInit"), 1);
    // The splash scene is gone, and its frames with it.
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("splash"), nullptr);
}

TEST(StartUpTest, MainSceneBuildsRootBridgeAndDirectorInOrder) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    MainScene* scene = game.getMainScene();
    ASSERT_NE(scene, nullptr);
    const std::vector<engine::Node*>& children = scene->getChildren();
    // Fatal because the children are indexed next. It is a minimum: the first three places are
    // fixed, and further children may follow.
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ(children[0], PlatformDirector::getInstance());
    EXPECT_EQ(children[1], scene->getRootNode());
    EXPECT_EQ(children[2], scene->getActionDirector());
    EXPECT_NE(game.getGameState(), nullptr);
    EXPECT_NE(game.getGameStateNode(), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("crystal/01/crystal"),
              nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("grid/grid"), nullptr);
    ASSERT_NE(game.getFakeBackend(), nullptr);
    // Already one when boot() returns, so the harness has run past the entry transition by then.
    EXPECT_EQ(game.getFakeBackend()->countCalls("completeInit"), 1);
}

TEST(StartUpTest, BackgroundStopsTheAnimationAndForegroundResumesWhereItStood) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.settle());
    game.key(engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW);
    game.swipe(0.0f, 100.0f);
    // Taken right after the input, without settling, so the pause lands while something is still
    // moving; the light angle that changes after one resumed step confirms it.
    const nlohmann::json before = game.dump();
    const float angle = game.getGameStateNode()->getLightAngle();

    game.getApplication()->enterBackground();
    EXPECT_FALSE(game.getDirector()->isAnimationRunning());
    game.step(600);  // ten seconds away
    const nlohmann::json away = game.dump();
    // The dump holds the frame counter as well, so equality means that not one of the 600 steps
    // advanced the game.
    EXPECT_EQ(away, before);
    EXPECT_FLOAT_EQ(game.getGameStateNode()->getLightAngle(), angle);

    game.getApplication()->enterForeground();
    EXPECT_TRUE(game.getDirector()->isAnimationRunning());
    game.step(1);
    // Exactly one more: the time spent in the background is not caught up on return.
    EXPECT_EQ(game.dump()["frame"].get<std::uint64_t>(), before["frame"].get<std::uint64_t>() + 1);
    EXPECT_NE(game.getGameStateNode()->getLightAngle(), angle);
    // The motion interrupted by the pause can still run to its end.
    EXPECT_TRUE(game.settle());
}

TEST(StartUpTest, ShutDownLeavesTheEngineBlankForTheNextBoot) {
    {
        // The inner scope destroys the first harness before the second is made; its destructor is
        // the shutdown under test.
        GameHarness first;
        ASSERT_TRUE(first.boot());
        first.step(10);
    }
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("grid/grid"), nullptr);
    GameHarness second;
    ASSERT_TRUE(second.boot());
    // The default root plus one bucket folder. Paths surviving from the first boot would make the
    // list longer.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths().size(), 2u);
    EXPECT_EQ(second.getFakeBackend()->countCalls("completeInit"), 1);
}

TEST(StartUpTest, BootsWithTheDesktopPlatformSide) {
    // The trailing slash is needed: file names are appended directly, and the directory is later
    // compared as a string.
    const std::string data = ::testing::TempDir() + "miravel-desktop-boot/";
    // Clears what an earlier run may have left, so that no old files take part in this boot.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    desktop::DesktopOptions desktopOptions;
    desktopOptions.dataDirectory = data;
    // Points at a file that does not exist in the newly emptied directory, so the machine's real
    // id plays no part and the device id checked below comes from the override.
    desktopOptions.machineIdPaths = {data + "no-machine-id"};
    desktopOptions.deviceIdOverride = "desk-device";
    HarnessOptions options;
    options.dataDirectory = data;
    options.backend = std::make_shared<desktop::DesktopPlatformBackend>(desktopOptions);
    {
        GameHarness game(options);
        ASSERT_TRUE(game.boot());
        // The harness has no fake to offer when the test supplies its own backend, so completeInit
        // cannot be counted here.
        EXPECT_EQ(game.getFakeBackend(), nullptr);
        EXPECT_EQ(game.getDataDirectory(), data);
        EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), data);
        EXPECT_EQ(PlatformDirector::getInstance()->getDeviceUID(), "desk-device");
        ASSERT_TRUE(game.settle());
        game.key(engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW);
        ASSERT_TRUE(game.settle());
    }
    // A directory the test brought is left in place.
    EXPECT_TRUE(std::filesystem::is_directory(data));
    // The harness leaves this directory alone, so the test removes it.
    std::filesystem::remove_all(data);
}

TEST(StartUpTest, SameSeedSameGameBootAfterBoot) {
    // Each call builds and destroys its own harness, so the second run starts from a new boot.
    // State leaking from the first would make the dumps differ.
    const auto play = [] {
        HarnessOptions options;
        options.seed = 5;
        GameHarness game(options);
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // this lambda returns the dumps.
        EXPECT_TRUE(game.boot());
        std::vector<nlohmann::json> dumps;
        for (const auto code : {engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW,
                                engine::EventKeyboard::KeyCode::KEY_RIGHT_ARROW,
                                engine::EventKeyboard::KeyCode::KEY_UP_ARROW,
                                engine::EventKeyboard::KeyCode::KEY_DOWN_ARROW,
                                engine::EventKeyboard::KeyCode::KEY_LEFT_ARROW}) {
            // Settling comes before the key, so each move starts from rest, while the dump is
            // taken straight after it. As dumps carry the frame counter, both runs must also
            // settle in the same number of frames.
            EXPECT_TRUE(game.settle());
            game.key(code);
            dumps.push_back(game.dump());
        }
        return dumps;
    };
    const std::vector<nlohmann::json> first = play();
    const std::vector<nlohmann::json> second = play();
    EXPECT_EQ(first, second);
}

}  // namespace
