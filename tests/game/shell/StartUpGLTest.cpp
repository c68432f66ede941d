// The start-up in a window (SDL's offscreen driver on Mesa): the splash is on screen from the
// first frame, and by the time it hands over the board scene is built and every texture and
// sound it needs is decoded and uploaded; the fade then runs as it always did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "shell/AppDelegate.h"
#include "shell/MainScene.h"
#include "shell/SplashScene.h"
#include "shell/StartUpLoader.h"
#include "support/WindowGameTest.h"

namespace {

/// Enough for the loading, the fade and room to spare.
constexpr int FRAME_LIMIT = 240;

class StartUpGLTest : public miravel::test::WindowGameTest {
protected:
    void SetUp() override { launch(); }

    /// Starts the game in a window; files in `overrides` (a folder) are found before the
    /// game's own. `pixelsPerPoint` is what the art decoded while the window opens expects.
    void launch(const std::string& overrides = "", float pixelsPerPoint = 1.0f) {
        Launch launch;
        launch.overrides = overrides;
        launch.pixelsPerPoint = pixelsPerPoint;
        launchGame(launch);
    }

    /// The cached textures of files (render targets have none).
    static std::set<engine::Texture2D*> fileTextures() {
        std::set<engine::Texture2D*> textures;
        for (engine::Texture2D* texture : engine::TextureCache::getInstance()->getTextures()) {
            if (!texture->isRenderTarget()) {
                textures.insert(texture);
            }
        }
        return textures;
    }

    /// Frames until the splash hands over; false when it never did.
    bool runToTheHandOver() {
        for (int frames = 0; frames < FRAME_LIMIT; ++frames) {
            if (dynamic_cast<engine::TransitionFade*>(director()->getNextScene()) != nullptr) {
                return true;
            }
            frame();
        }
        return false;
    }

    /// Builds the board scene with `loader` once its sheets are in, as the splash does, and
    /// waits for the decodes the scene added; null when the sheets never came or it failed.
    static engine::RefPtr<MainScene> buildScene(StartUpLoader& loader) {
        loader.waitForWorkers();
        if (!loader.canBuildScene()) {
            return nullptr;
        }
        engine::RefPtr<MainScene> main = MainScene::create();
        if (main != nullptr) {
            loader.sceneBuilt(main.get());
            loader.waitForWorkers();
        }
        return main;
    }
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The window's art is decoded while the window opens: the splash takes over the loader that
// started then, its own picture the first file of it.
TEST_F(StartUpGLTest, TheArtIsDecodedWhileTheWindowOpens) {
    EXPECT_EQ(app_->getBucketLoadedAhead().folder, "mdpi");
    EXPECT_EQ(app_->getBucket().folder, "mdpi");
    SplashScene* scene = splash();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getLoader(), nullptr);
    const std::vector<std::string>& ahead = scene->getLoader()->getTexturesDecodedAhead();
    ASSERT_FALSE(ahead.empty());
    EXPECT_EQ(ahead.front(), std::string(MIRAVEL_BINARY_DIR "/assets/mdpi/splash.pvr.ccz"));
    for (const std::string& path : ahead) {
        EXPECT_TRUE(startsWith(path, MIRAVEL_BINARY_DIR "/assets/mdpi/")) << path;
    }
}

namespace {

/// A window whose pixels per point were expected twice what they are: the art decoded while
/// it opened is the bigger bucket's.
class StartUpWrongBucketGLTest : public StartUpGLTest {
protected:
    void SetUp() override { launch("", 2.0f); }
};

}  // namespace

// The art decoded ahead for the bucket the window did not take is dropped, and everything
// drawn is the art of the bucket the game uses.
TEST_F(StartUpWrongBucketGLTest, ArtDecodedAheadForAnotherBucketIsNeverDrawn) {
    EXPECT_EQ(app_->getBucketLoadedAhead().folder, "hdpi");
    EXPECT_EQ(app_->getBucket().folder, "mdpi");
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), std::string(MIRAVEL_BINARY_DIR "/assets/mdpi/"));
    for (const std::string& path : paths) {
        EXPECT_FALSE(startsWith(path, MIRAVEL_BINARY_DIR "/assets/hdpi")) << path;
    }
    SplashScene* scene = splash();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getLoader(), nullptr);
    for (const std::string& path : scene->getLoader()->getTexturesDecodedAhead()) {
        EXPECT_TRUE(startsWith(path, MIRAVEL_BINARY_DIR "/assets/mdpi/")) << path;
    }
    ASSERT_TRUE(runToTheHandOver()) << "the splash never handed over";
    for (engine::Texture2D* texture : fileTextures()) {
        EXPECT_FALSE(startsWith(texture->getPath(), MIRAVEL_BINARY_DIR "/assets/hdpi"))
            << texture->getPath();
        EXPECT_TRUE(texture->isUploaded()) << texture->getPath();
    }
    // The board's art is at one pixel per design unit, as mdpi's is.
    engine::Texture2D* sheet = engine::TextureCache::getInstance()->getTextureForKey(
        MIRAVEL_BINARY_DIR "/assets/mdpi/tidewell_0.pvr.ccz");
    ASSERT_NE(sheet, nullptr);
    EXPECT_FLOAT_EQ(sheet->getContentSize().width, static_cast<float>(sheet->getPixelsWide()));
}

TEST_F(StartUpGLTest, TheSplashShowsAtOnceAndHandsOverWithEverythingReady) {
    SplashScene* scene = splash();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getLoader(), nullptr) << "a window's splash loads ahead";
    EXPECT_FALSE(scene->getLoader()->getTexturesDecodedAhead().empty());

    frame();
    // The first frame shows the splash, whatever is left to load, and nothing else: even with
    // the sheets in, the board scene is built on the next one.
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(scene->getMainScene(), nullptr);
    int frames = 1;
    while (dynamic_cast<engine::TransitionFade*>(director()->getNextScene()) == nullptr) {
        ASSERT_LT(frames, FRAME_LIMIT) << "the splash never handed over";
        EXPECT_EQ(director()->getRunningScene(), scene);  // every frame until then is the splash
        frame();
        ++frames;
    }
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getNextScene());
    ASSERT_NE(scene->getMainScene(), nullptr);
    EXPECT_EQ(fade->getInScene(), scene->getMainScene());
    // Everything the board scene made is uploaded, and no sound waits for its decode. The
    // kinds of draw did not hold up the hand-over: they are the fade's to prepare.
    const std::set<engine::Texture2D*> atHandOver = fileTextures();
    EXPECT_FALSE(atHandOver.empty());
    for (engine::Texture2D* texture : atHandOver) {
        EXPECT_TRUE(texture->isUploaded()) << texture->getPath();
    }
    EXPECT_EQ(engine::AudioEngine::getPendingPreloads(), 0u);
    ASSERT_NE(scene->getLoader(), nullptr);
    EXPECT_GT(scene->getLoader()->getDrawKindsLeft(), 0u);
    const std::string picture = engine::SpriteFrameCache::getTextureFileOfSheet("splash.plist");
    ASSERT_FALSE(picture.empty());
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr);

    // The fade takes its 0.5 s of game time from the next frame on: thirty frames under the
    // fade, then the main scene alone. Its first half still shows the splash, and every kind
    // of draw is prepared before the board's first frame, when the loader is gone.
    // (The splash lives as long as the fade, which holds it.)
    MainScene* main = scene->getMainScene();
    int fadeFrames = 0;
    int preparingFrames = 0;
    for (frame(); director()->getRunningScene() != main && fadeFrames < 40; frame()) {
        ++fadeFrames;
        auto* running = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
        ASSERT_NE(running, nullptr);
        if (scene->getLoader() != nullptr) {
            EXPECT_FALSE(running->isShowingInScene()) << "the board is drawn before it is ready";
            ++preparingFrames;
        }
    }
    EXPECT_GT(preparingFrames, 0);
    EXPECT_LT(preparingFrames, 15);  // done, and gone, within the fade's first half
    EXPECT_EQ(fadeFrames, 30);
    EXPECT_EQ(director()->getRunningScene(), main);
    // The board drew from what was ready: no texture of a file came after the hand-over.
    for (engine::Texture2D* texture : fileTextures()) {
        EXPECT_TRUE(atHandOver.count(texture) != 0) << "loaded late: " << texture->getPath();
    }
    // Once the fade has let go of the splash, its picture's texture is gone too.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr);
}

// The loader's frame budget, on a clock of the test's own: a frame whose clock stands still
// does all the work at once, a frame whose every reading is past the budget does one step.
TEST_F(StartUpGLTest, AFrameWithTimeToSpareDoesAllTheLoadingAtOnce) {
    StartUpLoader loader([] { return 0.0; });
    const engine::RefPtr<MainScene> main = buildScene(loader);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(loader.advance());
    EXPECT_TRUE(loader.prepareDraws());
}

// The frame that builds the board scene counts the build in its budget: with time to spare
// it goes on loading, without it it loads nothing more (the build was its step).
TEST_F(StartUpGLTest, ABuildFrameGoesOnLoadingWithWhatIsLeftOfItsBudget) {
    StartUpLoader loader([] { return 0.0; });
    const double buildStart = loader.now();
    const engine::RefPtr<MainScene> main = buildScene(loader);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(loader.advance(buildStart));
}

TEST_F(StartUpGLTest, ABuildFrameOverItsBudgetLoadsNothingMore) {
    double now = 0.0;
    StartUpLoader loader([&now] { return now += 1.0; });
    const double buildStart = loader.now();
    const engine::RefPtr<MainScene> main = buildScene(loader);
    ASSERT_NE(main, nullptr);
    const auto uploaded = [] {
        std::size_t count = 0;
        for (engine::Texture2D* texture : fileTextures()) {
            count += texture->isUploaded() ? 1 : 0;
        }
        return count;
    };
    const std::size_t before = uploaded();
    EXPECT_FALSE(loader.advance(buildStart));
    EXPECT_EQ(uploaded(), before);
    // The next frame takes its step.
    EXPECT_FALSE(loader.advance());
    EXPECT_GT(uploaded(), before);
}

TEST_F(StartUpGLTest, AFrameOverItsBudgetStillTakesOneStep) {
    double now = 0.0;
    StartUpLoader loader([&now] { return now += 1.0; });
    const engine::RefPtr<MainScene> main = buildScene(loader);
    ASSERT_NE(main, nullptr);
    int frames = 1;
    while (!loader.advance()) {
        ASSERT_LT(frames, FRAME_LIMIT) << "the loader never finished";
        ++frames;
    }
    // A texture a frame: the work is spread, and it ends.
    EXPECT_GT(frames, 1);
    // Then a kind of draw a frame.
    const std::size_t kinds = loader.getDrawKindsLeft();
    ASSERT_GT(kinds, 1u);
    for (std::size_t left = kinds; left > 1; --left) {
        EXPECT_FALSE(loader.prepareDraws());
        EXPECT_EQ(loader.getDrawKindsLeft(), left - 1);
    }
    EXPECT_TRUE(loader.prepareDraws());
}

namespace {

/// The sound device as if its decodes were still running, as many as the test says.
class SlowSoundBackend : public engine::NullAudioBackend {
public:
    explicit SlowSoundBackend(const std::size_t& pending) : pending_(pending) {}
    std::size_t getPendingPreloads() override { return pending_; }

private:
    const std::size_t& pending_;
};

}  // namespace

// Once the textures are up, a board that waits only for its sounds gets its kinds of draw
// prepared meanwhile; the hand-over comes as soon as the sounds are in, with nothing left.
TEST_F(StartUpGLTest, WhileOnlySoundsAreDecodingTheKindsOfDrawArePrepared) {
    StartUpLoader loader([] { return 0.0; });
    const engine::RefPtr<MainScene> main = buildScene(loader);
    ASSERT_NE(main, nullptr);
    std::size_t pendingSounds = 3;
    engine::AudioEngine::setBackend(std::make_unique<SlowSoundBackend>(pendingSounds));
    EXPECT_FALSE(loader.advance());
    EXPECT_EQ(loader.getDrawKindsLeft(), 0u);
    pendingSounds = 0;
    EXPECT_TRUE(loader.advance());
    EXPECT_TRUE(loader.prepareDraws());
}

namespace {

/// A file of the art that cannot be used: its name, and the sheet it belongs to (copied next
/// to it, since a sheet's texture is looked for beside the sheet), if any.
struct BrokenArt {
    const char* name;
    const char* file;
    const char* sheet;  // null for a file found on its own
    bool missing;       // absent, rather than holding bytes no decoder takes
};

const BrokenArt BROKEN_ART[] = {
    {"corrupt_splash", "splash.pvr.ccz", "splash.plist", false},
    {"missing_splash", "splash.pvr.ccz", "splash.plist", true},
    {"corrupt_gem_sheet", "crystal.pvr.ccz", "crystal.plist", false},
    {"missing_gem_sheet", "crystal.pvr.ccz", "crystal.plist", true},
    {"corrupt_main_sheet", "tidewell_0.pvr.ccz", "tidewell_0.plist", false},
    {"corrupt_font_page", "zantroke_28.png", nullptr, false},
    {"corrupt_tutorial_strips", "tutorialbackground.pvr.ccz", nullptr, false},
};

class StartUpBrokenArtGLTest : public StartUpGLTest,
                               public ::testing::WithParamInterface<BrokenArt> {
protected:
    void SetUp() override {
        const BrokenArt& art = GetParam();
        overrides_ = std::filesystem::path(::testing::TempDir()) /
                     (std::string("startup_broken_") + art.name);
        std::filesystem::remove_all(overrides_);
        std::filesystem::create_directories(overrides_);
        if (art.sheet != nullptr) {
            // The game's own sheet, from the folder of the art this window size takes.
            const std::filesystem::path own =
                std::filesystem::path(MIRAVEL_BINARY_DIR "/assets/mdpi") / art.sheet;
            ASSERT_TRUE(std::filesystem::exists(own)) << own;
            std::filesystem::copy_file(own, overrides_ / art.sheet);
        }
        if (!art.missing) {
            std::ofstream(overrides_ / art.file, std::ios::binary) << "not a picture at all";
        }
        launch(overrides_.string() + "/");
    }

    void TearDown() override {
        StartUpGLTest::TearDown();
        std::filesystem::remove_all(overrides_);
    }

    std::filesystem::path overrides_;
};

}  // namespace

// Bad art must not keep the player on the splash: the loader gives up on the file, the
// splash hands over all the same, and the board runs without it.
TEST_P(StartUpBrokenArtGLTest, TheSplashStillHandsOverToTheBoard) {
    const BrokenArt& art = GetParam();
    // The game looks for the broken file, not its own.
    const std::string broken = (overrides_ / art.file).string();
    if (art.sheet != nullptr) {
        EXPECT_EQ(engine::SpriteFrameCache::getTextureFileOfSheet(art.sheet), broken);
    } else {
        EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename(art.file), broken);
    }
    SplashScene* scene = splash();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getLoader(), nullptr);
    int frames = 0;
    while (dynamic_cast<engine::TransitionFade*>(director()->getNextScene()) == nullptr) {
        ASSERT_LT(frames, FRAME_LIMIT) << "the splash never handed over";
        frame();
        ++frames;
    }
    MainScene* main = scene->getMainScene();
    ASSERT_NE(main, nullptr);
    for (int i = 0; i < 40 && director()->getRunningScene() != main; ++i) {
        frame();
    }
    EXPECT_EQ(director()->getRunningScene(), main);
    frame();  // and the board keeps drawing
    EXPECT_EQ(director()->getRunningScene(), main);
}

INSTANTIATE_TEST_SUITE_P(Art, StartUpBrokenArtGLTest, ::testing::ValuesIn(BROKEN_ART),
                         [](const ::testing::TestParamInfo<BrokenArt>& info) {
                             return std::string(info.param.name);
                         });
