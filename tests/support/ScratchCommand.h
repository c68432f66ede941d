#pragma once

// Running a command through the shell from a test, each test in a scratch folder of its own
// that goes with it. Header-only; every test program has tests/ on its include path.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

/// What a command left: its exit status (−1 when it did not exit, e.g. killed) and both outputs.
struct CommandOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A fixture whose tests each get a fresh folder, "<prefix>-<test name>-<pid>" in the
/// temporary directory, removed afterwards.
class ScratchCommandTest : public ::testing::Test {
protected:
    explicit ScratchCommandTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (prefix_ + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// Runs `command` (shell words) with standard input from `input` when given (nothing
    /// otherwise), both outputs kept.
    CommandOutcome runCommand(const std::string& command, const std::string& input = "") {
        const std::filesystem::path out = dir_ / "out.txt";
        const std::filesystem::path err = dir_ / "err.txt";
        std::string full = command;
        if (!input.empty()) {
            const std::filesystem::path in = dir_ / "in.txt";
            std::ofstream(in) << input;
            full += " < '" + in.string() + "'";
        } else {
            full += " < /dev/null";
        }
        full += " > '" + out.string() + "' 2> '" + err.string() + "'";
        const int raw = std::system(full.c_str());
        CommandOutcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = readWholeFile(out);
        outcome.err = readWholeFile(err);
        return outcome;
    }

    std::filesystem::path dir_;

private:
    std::string prefix_;
};

}  // namespace testsupport
