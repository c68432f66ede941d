// A script run in the window (SDL's offscreen driver), with the picture of where it left off.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game twice as a separate process, first for one frame and then with a script, and
// compares the two screenshots. Both runs share seed, window size and data folder, and the splash
// picture serves as the reference that the board must differ from.
TEST(ScriptScreenshotGLTest, WindowScriptWritesTheFrameAfterTheScript) {
    // The process id in the name keeps test runs at the same time out of each other's files.
    const fs::path dir =
        fs::temp_directory_path() / ("miravel-script-shot-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "game.script") << "settle\nkey left\nsettle\n";
    const fs::path splash = dir / "splash.png";
    const fs::path board = dir / "board.png";
    const std::string binary = std::string("'") + MIRAVEL_BINARY_DIR + "/miravel' --size 90x160 " +
                               "--seed 1 --device-id shot-device --data-dir '" +
                               (dir / "data").string() + "'";
    const std::string first = binary + " --frames 1 --screenshot '" + splash.string() + "'";
    const std::string scripted = binary + " --script '" + (dir / "game.script").string() +
                                 "' --screenshot '" + board.string() + "'";
    ASSERT_EQ(std::system(first.c_str()), 0);
    ASSERT_EQ(std::system(scripted.c_str()), 0);

    engine::Image splashImage;
    engine::Image boardImage;
    ASSERT_TRUE(splashImage.initWithPngFile(splash.string()));
    ASSERT_TRUE(boardImage.initWithPngFile(board.string()));
    // Both pictures are already decoded into memory, so the files can go before the checks.
    fs::remove_all(dir);
    ASSERT_EQ(boardImage.getWidth(), 90);
    ASSERT_EQ(boardImage.getHeight(), 160);
    // After the script the board stands where the splash was: the lower half differs.
    int differing = 0;
    // Samples 15 rows of 18 points, 270 in all, of which more than 100 must differ.
    for (int y = 90; y < 150; y += 4) {
        for (int x = 10; x < 80; x += 4) {
            differing += boardImage.getPixel(x, y) != splashImage.getPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 100);
}

}  // namespace
