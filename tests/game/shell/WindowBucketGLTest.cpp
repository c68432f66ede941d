// The resolution bucket of a real window (SDL's offscreen driver, whose one display is
// 1024 x 768): chosen for the largest frame the window may take, so full screen later never
// shows art stretched.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/scene/Director.h"
#include "shell/AppDelegate.h"
#include "shell/PlatformDirector.h"
#include "support/FakePlatformBackend.h"

namespace {

class WindowBucketGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineContext::getInstance().reset();
        PlatformDirector::setBackend(std::make_shared<FakePlatformBackend>());
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets");
        engine::FileUtils::getInstance()->setWritablePath(::testing::TempDir());
    }

    void TearDown() override {
        engine::EngineContext::getInstance().reset();
        app_.reset();
    }

    /// Launches the game in a window of `width` × `height` points.
    engine::GLViewSDL* launch(int width, int height) {
        AppDelegate::ViewSettings settings;
        settings.width = width;
        settings.height = height;
        app_ = std::make_unique<AppDelegate>(settings);
        if (!app_->launch()) {
            return nullptr;
        }
        return dynamic_cast<engine::GLViewSDL*>(engine::Director::getInstance()->getOpenGLView());
    }

    std::unique_ptr<AppDelegate> app_;
};

TEST_F(WindowBucketGLTest, ASmallWindowTakesTheBucketOfItsFullScreen) {
    engine::GLViewSDL* view = launch(225, 400);
    ASSERT_NE(view, nullptr) << "no window on SDL's offscreen driver";
    const engine::Size largest = view->getLargestFrameSize();
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    EXPECT_EQ(largest, engine::Size(static_cast<float>(display.w), static_cast<float>(display.h)));
    EXPECT_EQ(app_->getBucket().folder, AppDelegate::chooseBucketForFrame(largest).folder);

    // Full screen: the frame shows no more pixels per design unit than the art has.
    view->setFullscreen(true);
    view->pollEvents();
    EXPECT_GT(view->getScaleX(), 225.0f / 450.0f);
    EXPECT_LE(view->getScaleX(), engine::Director::getInstance()->getContentScaleFactor());
}

TEST_F(WindowBucketGLTest, AWindowBiggerThanTheScreenTakesTheBucketOfItsOwnFrame) {
    engine::GLViewSDL* view = launch(720, 1280);
    ASSERT_NE(view, nullptr) << "no window on SDL's offscreen driver";
    EXPECT_EQ(view->getLargestFrameSize(), view->getFrameSize());
    EXPECT_EQ(app_->getBucket().folder, "hdpi");
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 2.0f);
    EXPECT_LE(view->getScaleX(), 2.0f);
}

}  // namespace
