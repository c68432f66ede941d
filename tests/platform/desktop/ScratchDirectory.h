#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/desktop/UtcTime.h"

/// A data directory of this test alone (named after the process and the test), removed after
/// it, and a clock the test sets.
class ScratchDirectory {
public:
    ScratchDirectory() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("miravel-desktop-") + std::to_string(::getpid()) + "-" +
                           test->test_suite_name() + "-" + test->name();
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// The folder with its trailing '/', as the data directory is given.
    std::string folder() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

/// A wall clock that stands still until the test moves it; starts at 2025-06-01T09:30:00Z.
class TestClock {
public:
    static std::chrono::system_clock::time_point at(long long secondsSinceEpoch,
                                                    int milliseconds = 0) {
        return std::chrono::system_clock::time_point(std::chrono::seconds(secondsSinceEpoch) +
                                                     std::chrono::milliseconds(milliseconds));
    }
    static constexpr long long START = 1748770200;  // 2025-06-01T09:30:00Z

    desktop::WallClock clock() {
        return [this] { return now; };
    }

    std::chrono::system_clock::time_point now = at(START);
};
