// A fresh game left open in a window (SDL's offscreen driver on Mesa), its tutorial greeting
// over the board: once the board shows, frames draw what is there and make nothing new, so
// the driver's memory stays where it is however long the window stays open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "nodes/GameStateNode.h"
#include "shell/MainScene.h"
#include "shell/RootNode.h"
#include "support/WindowGameTest.h"
#include "tutorial/TutorialNode.h"

namespace {

namespace fs = std::filesystem;

/// Enough for the start-up, the fade and the greeting's own fade.
constexpr int FRAME_LIMIT = 600;
/// Ten seconds of the game's clock, the greeting still up.
constexpr int IDLE_FRAMES = 600;

class IdleWindowGLTest : public miravel::test::WindowGameTest {
protected:
    void SetUp() override {
        // A folder of its own: no save, so the game starts fresh, in its tutorial.
        dataDir_ = fs::temp_directory_path() / ("miravel-idle-window-" + std::to_string(getpid()));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        Launch launch;
        launch.writablePath = dataDir_.string() + "/";
        launchGame(launch);
    }

    void TearDown() override {
        WindowGameTest::TearDown();
        fs::remove_all(dataDir_);
    }

    /// The tutorial's overlay, once the board scene runs.
    static TutorialNode* tutorial() {
        auto* scene = dynamic_cast<MainScene*>(director()->getRunningScene());
        RootNode* root = scene != nullptr ? scene->getRootNode() : nullptr;
        GameStateNode* board = root != nullptr ? root->getGameStateNode() : nullptr;
        return board != nullptr ? board->getTutorialNode() : nullptr;
    }

    fs::path dataDir_;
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
