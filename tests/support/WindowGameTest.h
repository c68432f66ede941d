#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/scene/Director.h"
#include "shell/AppDelegate.h"
#include "shell/PlatformDirector.h"
#include "shell/SplashScene.h"
#include "shell/StartUpLoader.h"
#include "support/FakePlatformBackend.h"

namespace miravel::test {

/// The real game in a 450 × 800 window (SDL's offscreen driver on Mesa) with the fake
/// platform side, stepped a frame at a time without pacing. A test skips when no window can
/// be had; the engine is reset after every test.
class WindowGameTest : public ::testing::Test {
protected:
    struct Launch {
        /// Where the save goes.
        std::string writablePath = ::testing::TempDir();
        /// A folder whose files are found before the game's own ("" for none).
        std::string overrides;
        /// What the art decoded while the window opens expects.
        float pixelsPerPoint = 1.0f;
    };

    /// Starts the game; skips the test when the window is not SDL's (call from `SetUp` and
    /// return when `IsSkipped()`).
    void launchGame(const Launch& launch) {
        engine::EngineContext::getInstance().reset();
        PlatformDirector::setBackend(std::make_shared<FakePlatformBackend>());
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets");
        files->setWritablePath(launch.writablePath);
        if (!launch.overrides.empty()) {
            files->addSearchPath(launch.overrides, true);
        }
        AppDelegate::ViewSettings settings;
        settings.width = 450;
        settings.height = 800;
        settings.expectedPixelsPerPoint = launch.pixelsPerPoint;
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
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    /// The splash, running or about to run (null once the fade runs).
    static SplashScene* splash() {
        auto* next = dynamic_cast<SplashScene*>(director()->getNextScene());
        return next != nullptr ? next : dynamic_cast<SplashScene*>(director()->getRunningScene());
    }

    /// One frame, once the splash loader's threads have finished what they have: the frames
    /// the start-up takes do not depend on how fast the machine decodes.
    void frame() {
        if (SplashScene* scene = splash(); scene != nullptr && scene->getLoader() != nullptr) {
            scene->getLoader()->waitForWorkers();
        }
        app_->stepFrame();
    }

    std::unique_ptr<AppDelegate> app_;
};

}  // namespace miravel::test
