// The window's picture in shapes other than the phone's (SDL's offscreen driver): the board
// whole and centred, and the night sky where a phone would have had no screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

/// The average colour of a rectangle of the picture, as 0xRRGGBB channel means.
struct Mean {
    int r = 0;
    int g = 0;
    int b = 0;
};

Mean meanOf(const engine::Image& image, int x0, int y0, int x1, int y1) {
    long r = 0;
    long g = 0;
    long b = 0;
    long n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = image.getPixel(x, y);
            r += (p >> 24) & 0xff;
            g += (p >> 16) & 0xff;
            b += (p >> 8) & 0xff;
            ++n;
        }
    }
    return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

/// Near the sky tile's night blue (10, 21, 51) with its few faint stars, and far from black.
::testing::AssertionResult isNightSky(const Mean& m) {
    if (m.r > 4 && m.r < 30 && m.g > 14 && m.g < 40 && m.b > 40 && m.b < 75) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "mean colour " << m.r << ", " << m.g << ", " << m.b;
}

class WindowFitGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("miravel-window-fit-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "game.script") << "settle\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// The settled board in a window of `size` ("WxH").
    engine::Image shoot(const std::string& size) {
        const fs::path shot = dir_ / ("board-" + size + ".png");
        const std::string command = std::string("'") + MIRAVEL_BINARY_DIR + "/miravel' --size " +
                                    size + " --seed 1 --device-id fit-device --data-dir '" +
                                    (dir_ / ("data-" + size)).string() + "' --script '" +
                                    (dir_ / "game.script").string() + "' --screenshot '" +
                                    shot.string() + "' > /dev/null";
        engine::Image image;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_TRUE(image.initWithPngFile(shot.string()));
        return image;
    }

    fs::path dir_;
};

TEST_F(WindowFitGLTest, ALandscapeWindowShowsTheBoardCentredBetweenSkies) {
    const engine::Image image = shoot("480x200");
    ASSERT_EQ(image.getWidth(), 480);
    ASSERT_EQ(image.getHeight(), 200);
    // 200 pixels high: 0.25 pixel per unit, the board 112.5 wide between margins of 184.
    EXPECT_TRUE(isNightSky(meanOf(image, 0, 0, 180, 200)));
    EXPECT_TRUE(isNightSky(meanOf(image, 300, 0, 480, 200)));
    // The board itself is no night sky: its golden frame and blue cells are brighter.
    const Mean board = meanOf(image, 190, 10, 290, 190);
    EXPECT_GT(board.r + board.g + board.b, 120);
}

TEST_F(WindowFitGLTest, ATallWindowShowsSkyAboveTheBoardInsteadOfBlack) {
    const engine::Image image = shoot("90x200");
    ASSERT_EQ(image.getWidth(), 90);
    ASSERT_EQ(image.getHeight(), 200);
    // 0.2 pixel per unit: the board's 800 units take the lower 160 rows, 40 rows above it.
    EXPECT_TRUE(isNightSky(meanOf(image, 0, 0, 90, 36)));
    const Mean board = meanOf(image, 0, 44, 90, 200);
    EXPECT_GT(board.r + board.g + board.b, 120);
}

}  // namespace
