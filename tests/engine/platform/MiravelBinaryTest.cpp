// The miravel executable, run as a user would run it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/CaseName.h"

namespace {

/// Runs the built binary with `arguments` and returns its exit status (-1 when it did not
/// exit normally). The game's files go to a scratch data directory, never the user's.
int runMiravel(const std::string& arguments) {
    // The process id keeps two test programs running at once from sharing a data directory. Runs
    // within one process reuse the same name, which works because each run removes the directory
    // afterwards.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("miravel-binary-test-" + std::to_string(::getpid()));
    // The single quotes keep the shell from splitting the paths at spaces, while `arguments` stays
    // unquoted so that "--headless --frames 5" reaches the program as three words.
    const std::string command = std::string("'") + MIRAVEL_BINARY_DIR + "/miravel' --data-dir '" +
                                data.string() + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::filesystem::remove_all(data);
    // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512,
    // so the macros must unpack it.
    if (status == -1 || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

struct Case {
    const char* name;
    const char* arguments;
    int status;
};

class MiravelBinaryTest : public ::testing::TestWithParam<Case> {};

TEST_P(MiravelBinaryTest, ExitsWithTheExpectedStatus) {
    EXPECT_EQ(runMiravel(GetParam().arguments), GetParam().status) << GetParam().arguments;
}

// Refused command lines expect exactly 2, not just any failure, so the shell's own 127 for a
// program it cannot find does not pass for a refusal.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, MiravelBinaryTest,
    ::testing::Values(Case{"HeadlessFrames", "--headless --frames 5", 0},
                      Case{"HeadlessLargeFrame", "--headless --frames 1 --size 1080x1920", 0},
                      Case{"Help", "--help", 0}, Case{"Version", "--version", 0},
                      Case{"UnknownOption", "--no-such-option", 2},
                      Case{"ZeroFrames", "--headless --frames 0", 2},
                      Case{"FramesNotANumber", "--headless --frames many", 2},
                      Case{"SizeWithoutHeight", "--headless --size 450", 2},
                      Case{"SizeZero", "--headless --size 0x800 --frames 1", 2},
                      Case{"SizeThreeParts", "--headless --size 450x800x2 --frames 1", 2},
                      Case{"HeadlessScreenshot", "--headless --frames 1 --screenshot out.png", 2},
                      Case{"HeadlessWithoutFrames", "--headless", 2},
                      Case{"StrayArgument", "stray", 2}),
    CaseName());

}  // namespace
