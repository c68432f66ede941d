// The miravel executable in its window (SDL's offscreen driver), with a screenshot.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace {

TEST(MiravelBinaryGLTest, RunsFramesInTheWindowAndWritesTheLastOne) {
    // The process id keeps test runs going on at the same time from overwriting each other's
    // picture.
    const std::string shot = (std::filesystem::temp_directory_path() /
                              ("miravel-shot-" + std::to_string(getpid()) + ".png"))
                                 .string();
    const std::string command = std::string("'") + MIRAVEL_BINARY_DIR +
                                "/miravel' --frames 1 --size 90x160 --data-dir '" +
                                std::filesystem::temp_directory_path().string() +
                                "/miravel-shot-data' --screenshot '" + shot + "'";
    // On POSIX systems std::system() returns a wait status, not the exit code. WIFEXITED has to
    // hold before WEXITSTATUS means anything.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    engine::Image image;
    ASSERT_TRUE(image.initWithPngFile(shot));
    // The picture is in memory by now, so the file can go before the checks, and a failed one
    // leaves nothing behind.
    std::filesystem::remove(shot);
    EXPECT_EQ(image.getWidth(), 90);
    EXPECT_EQ(image.getHeight(), 160);
    // The first frame shows the splash alone, its night sky from corner to corner, fully
    // opaque.
    const std::uint32_t ground = image.getPixel(0, 0);
    // The lowest byte is alpha, then come blue, green and red, so the shifts by 8 and 24 pick out
    // blue and red.
    EXPECT_EQ(ground & 0xffu, 0xffu);
    EXPECT_GT((ground >> 8) & 0xffu, (ground >> 24) & 0xffu) << "more blue than red";
    EXPECT_EQ(image.getPixel(89, 159) & 0xffu, 0xffu);
}

TEST(MiravelBinaryGLTest, AScreenshotThatCannotBeWrittenFails) {
    const std::string command = std::string("'") + MIRAVEL_BINARY_DIR +
                                "/miravel' --frames 1 --size 90x160 --screenshot "
                                "/nonexistent-dir/shot.png 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Exactly 1 is expected, because the shell gives 127 when it cannot find the program, which
    // must not pass as the failure meant here.
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
