#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

/// Takes the engine's log lines while it lives, instead of stderr, so a test can check what
/// was logged: `EXPECT_THAT(log.lines(), Contains(HasSubstr("ghost.plist")))`. The handler it
/// replaced is back when it goes.
class LogCapture {
public:
    LogCapture()
        : previous_(engine::setLogHandler([this](std::string_view line) {
              std::lock_guard<std::mutex> lock(mutex_);
              lines_.emplace_back(line);
          })) {}
    ~LogCapture() { engine::setLogHandler(std::move(previous_)); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines logged so far, oldest first, without their newlines.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogHandler previous_;
};
