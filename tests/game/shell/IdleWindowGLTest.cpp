// A fresh game left open in a window (SDL's offscreen driver on Mesa), its tutorial greeting
// over the board: once the board shows, frames draw what is there and make nothing new, so
// the driver's memory stays where it is however long the window stays open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "nodes/GameStateNode.h"
#include "shell/AppDelegate.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"
#include "shell/SplashScene.h"
#include "shell/StartUpLoader.h"
#include "support/FakePlatformBackend.h"
#include "tutorial/TutorialNode.h"

namespace {

namespace fs = std::filesystem;

/// Enough for the start-up, the fade and the greeting's own fade.
constexpr int FRAME_LIMIT = 600;
/// Ten seconds of the game's clock, the greeting still up.
constexpr int IDLE_FRAMES = 600;

class IdleWindowGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: no save, so the game starts fresh, in its tutorial.
        dataDir_ = fs::temp_directory_path() / ("miravel-idle-window-" + std::to_string(getpid()));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        engine::EngineContext::getInstance().reset();
        PlatformDirector::setBackend(std::make_shared<FakePlatformBackend>());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets");
        engine::FileUtils::getInstance()->setWritablePath(dataDir_.string() + "/");
        AppDelegate::ViewSettings settings;
        settings.width = 450;
        settings.height = 800;
        app_ = std::make_unique<AppDelegate>(settings);
        app_->setFramePacing(false);
        ASSERT_TRUE(app_->launch());
        if (dynamic_cast<engine::GLViewSDL*>(director()->getOpenGLView()) == nullptr) {
            GTEST_SKIP() << "no window on SDL's offscreen driver";
        }
    }

    void TearDown() override {
        engine::EngineContext::getInstance().reset();
        app_.reset();
        fs::remove_all(dataDir_);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    /// One frame; while the splash loads, once its threads have finished what they have.
    void frame() {
        auto* splash = dynamic_cast<SplashScene*>(director()->getRunningScene());
        if (splash == nullptr) {
            splash = dynamic_cast<SplashScene*>(director()->getNextScene());
        }
        if (splash != nullptr && splash->getLoader() != nullptr) {
            splash->getLoader()->waitForWorkers();
        }
        app_->stepFrame();
    }

    /// The tutorial's overlay, once the board scene runs.
    static TutorialNode* tutorial() {
        auto* scene = dynamic_cast<MainScene*>(director()->getRunningScene());
        RootNode* root = scene != nullptr ? scene->getRootNode() : nullptr;
        GameStateNode* board = root != nullptr ? root->getGameStateNode() : nullptr;
        return board != nullptr ? board->getTutorialNode() : nullptr;
    }

    fs::path dataDir_;
    std::unique_ptr<AppDelegate> app_;
};

}  // namespace

TEST_F(IdleWindowGLTest, TheTutorialsGreetingLeftOpenMakesNoTextureFrameAfterFrame) {
    int frames = 0;
    while (tutorial() == nullptr || !tutorial()->isShowingScreen() ||
           tutorial()->hasRunningActions()) {
        ASSERT_LT(frames, FRAME_LIMIT) << "the greeting never came to rest on the board";
        frame();
        ++frames;
    }
    const int greeting = tutorial()->getCurrentScreenTag();
    const std::uint64_t texturesMade = engine::Texture2D::getGLTexturesMade();
    const std::size_t cached = engine::TextureCache::getInstance()->getTextureCount();

    for (int i = 0; i < IDLE_FRAMES; ++i) {
        frame();
    }
    ASSERT_NE(tutorial(), nullptr);
    EXPECT_TRUE(tutorial()->isShowingScreen());
    EXPECT_EQ(tutorial()->getCurrentScreenTag(), greeting);
    EXPECT_EQ(engine::Texture2D::getGLTexturesMade(), texturesMade);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), cached);
}
