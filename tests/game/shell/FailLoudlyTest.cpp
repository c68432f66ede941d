// The real binary where a player would otherwise be left guessing: no display, or a binary
// copied without its assets. One line says what is wrong and what to do; the exit status
// says so too; nothing is started or written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ScratchCommand.h"

namespace {

namespace fs = std::filesystem;

const std::string BINARY = MIRAVEL_BINARY_DIR "/miravel";

using testsupport::CommandOutcome;

std::size_t lineCount(const std::string& text) {
    std::size_t lines = 0;
    for (const char ch : text) {
        lines += ch == '\n' ? 1 : 0;
    }
    return lines;
}

class FailLoudlyTest : public testsupport::ScratchCommandTest {
protected:
    FailLoudlyTest() : ScratchCommandTest("miravel-fail") {}

    CommandOutcome run(const std::string& command) { return runCommand(command); }

    /// A desktop session without a display: no X11, no Wayland, SDL left to choose its
    /// driver (its fallback is the offscreen one), a runtime folder of its own.
    std::string withoutDisplay() {
        fs::create_directories(dir_ / "runtime");
        fs::permissions(dir_ / "runtime", fs::perms::owner_all);
        return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" +
               (dir_ / "runtime").string() + "' ";
    }

    std::string data() const { return " --data-dir '" + (dir_ / "data").string() + "'"; }
};

TEST_F(FailLoudlyTest, NoDisplayIsOneLineThatPointsToHeadlessAndStatusTwo) {
    const CommandOutcome outcome = run(withoutDisplay() + BINARY + " --frames 3" + data());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(lineCount(outcome.err), 1u) << outcome.err;
    EXPECT_EQ(outcome.err.rfind("miravel: no display", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("--headless"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(dir_ / "data"));  // nothing started
}

TEST_F(FailLoudlyTest, WithoutADisplayHeadlessStillPlays) {
    const CommandOutcome outcome =
        run(withoutDisplay() + BINARY + " --headless --frames 3" + data());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
}

TEST_F(FailLoudlyTest, ABinaryWithoutItsAssetsNamesWhereItLookedAndStatusOne) {
    const fs::path lone = dir_ / "bin" / "miravel";
    fs::create_directories(lone.parent_path());
    fs::copy_file(BINARY, lone);
    for (const std::string& setUp :
         {std::string(), std::string("mkdir '") + (dir_ / "bin" / "assets").string() + "'; "}) {
        const CommandOutcome outcome =
            run(setUp + "'" + lone.string() + "' --headless --frames 3" + data());
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(lineCount(outcome.err), 1u) << outcome.err;
        EXPECT_EQ(outcome.err.rfind("miravel: no game assets in ", 0), 0u) << outcome.err;
        EXPECT_NE(outcome.err.find((dir_ / "bin" / "assets").string() + "/"), std::string::npos)
            << outcome.err;
        EXPECT_NE(outcome.err.find((dir_ / "share" / "miravel").string() + "/"), std::string::npos)
            << outcome.err;
        EXPECT_FALSE(fs::exists(dir_ / "data"));
    }
}

}  // namespace
