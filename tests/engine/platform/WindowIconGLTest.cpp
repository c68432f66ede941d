// The SDL window's icon (SDL's offscreen driver): a picture is taken, nothing is no icon.

#include <gtest/gtest.h>

#include "engine/platform/GLViewSDL.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A null view ends SetUp with a fatal failure, and GoogleTest then skips the test body, so
        // no test calls through a null `view_`.
        view_ = GLViewSDL::createWithSize("test", 225, 400);
        ASSERT_NE(view_, nullptr) << "SDL's offscreen driver should give a window "
                                     "(SDL_VIDEODRIVER=offscreen)";
        Director::getInstance()->setOpenGLView(view_);
    }

    void TearDown() override { Director::getInstance()->purge(); }

    GLViewSDL* view_ = nullptr;
};

TEST_F(WindowIconTest, TakesThePicture) {
    Image icon(64, 64, 0xd4af37ffu);
    // One clear pixel among opaque ones gives the icon a varying alpha.
    icon.setPixel(0, 0, 0x00000000u);
    EXPECT_TRUE(view_->setWindowIcon(icon));
}

TEST_F(WindowIconTest, AnEmptyPictureIsNoIcon) {
    EXPECT_FALSE(view_->setWindowIcon(Image()));
}

TEST_F(WindowIconTest, TheBuiltIconIsAPictureTheWindowTakes) {
    Image icon;
    // The icon is read from the build directory, so it must have been built before this runs.
    // Loading is asserted apart from setting, to tell a bad file from a refusing window.
    ASSERT_TRUE(icon.initWithPngFile(MIRAVEL_BINARY_DIR "/assets/icon.png")) << icon.getError();
    EXPECT_TRUE(view_->setWindowIcon(icon));
}

}  // namespace
}  // namespace engine
