// The service's screens in a real window (SDL's offscreen driver): they go to a native message
// box over the game's window, and where the system cannot show one, to the text output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <sstream>
#include <string>

#include "ScratchDirectory.h"
#include "engine/base/EngineContext.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/scene/Director.h"
#include "platform/desktop/DesktopPlatformBackend.h"
#include "support/LogCapture.h"

namespace {

/// Sets an environment variable for the test's life, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DesktopScreenGLTest, WithoutAMessageBoxTheScreenStillReachesThePlayer) {
    // No program that could draw a box, and no display for one: a run of the tests never
    // stops on a dialog.
    ScopedEnvironment noHelpers("PATH", "/nonexistent");
    ScopedEnvironment noDisplay("DISPLAY", "");
    ScopedEnvironment noWayland("WAYLAND_DISPLAY", "");

    engine::GLViewSDL* view = engine::GLViewSDL::createWithSize("test", 225, 400);
    ASSERT_NE(view, nullptr) << "no window on SDL's offscreen driver";
    engine::Director::getInstance()->setOpenGLView(view);

    ScratchDirectory dir;
    std::ostringstream screens;
    desktop::DesktopOptions options;
    options.dataDirectory = dir.folder();
    options.screenOutput = &screens;
    desktop::DesktopPlatformBackend backend(options);

    LogCapture log;
    backend.openLeaderboard(1);
    EXPECT_THAT(log.lines(), testing::ElementsAre(
                                 testing::HasSubstr("cannot show the MIRAVEL LEADERBOARD box")));
    EXPECT_EQ(screens.str(), "MIRAVEL LEADERBOARD\nNO SCORE YET\n");

    engine::EngineContext::getInstance().reset();  // closes the window
}

}  // namespace
