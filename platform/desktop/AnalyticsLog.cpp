/*
 * Turns reports into JSON lines and appends them to a size-capped file. append() builds the text
 * and write() does the file work in a fixed order: check the size, open, rotate if needed, look at
 * the last byte, then send the line. The file is opened and closed within each call, so between
 * calls only the note that a failure was already logged is kept.
 */
#include "platform/desktop/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.h"

namespace desktop {
namespace {

/// Closes the descriptor when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(-1); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }

private:
    int fd_;
};

// write() may take fewer bytes than asked, so this loops until nothing is left. An interrupted
// call is repeated from the same place; on false, part of the data may already be in the file.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Read too: the last byte tells whether the previous line was finished.
int openForAppend(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::string path, std::string rotatedPath, std::size_t limitBytes,
                           WallClock clock)
    : path_(std::move(path)),
      rotatedPath_(std::move(rotatedPath)),
      limitBytes_(limitBytes),
      clock_(clock ? std::move(clock) : WallClock(std::chrono::system_clock::now)) {}

bool AnalyticsLog::append(const std::string& category, const std::string& event,
                          const std::map<std::string, std::string>& parameters) {
    const nlohmann::ordered_json line = {
        {"time", formatUtcTime(clock_(), /*withMilliseconds=*/true)},
        {"category", category},
        {"event", event},
        {"parameters", parameters},
    };
    // Bytes that are not UTF-8 become U+FFFD: a report never stops the game.
    return write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                 '\n');
}

bool AnalyticsLog::write(const std::string& line) {
    // One more byte for the fence before a torn last line.
    if (line.size() + 1 > limitBytes_) {
        // With a limit of 100, a line of 99 bytes (newline included) goes on and one of 100 is
        // dropped here, without a log message.
        return false;
    }
    auto fail = [this](const char* what) {
        if (!failureLogged_) {  // once: a full disk would otherwise fill the log instead
            failureLogged_ = true;
            engine::log("desktop: analytics reports are dropped: cannot %s %s (%s)", what,
                        path_.c_str(), std::strerror(errno));
        }
        return false;
    };
    FileDescriptor file(openForAppend(path_));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        return fail("open");
    }
    if (!S_ISREG(info.st_mode)) {
        // fstat() succeeded, so errno is set by hand for the message that fail() prints.
        errno = EINVAL;
        return fail("append to");
    }
    auto size = static_cast<std::size_t>(info.st_size);
    // With a limit of 1000 and 900 bytes in the file, a line of 99 still fits (900 + 99 + 1) and
    // one of 100 rotates. An empty file is never rotated.
    if (size > 0 && size + line.size() + 1 > limitBytes_) {
        if (std::rename(path_.c_str(), rotatedPath_.c_str()) != 0) {
            return fail("rotate");
        }
        // The open descriptor follows the renamed file, so the path must be opened again to start
        // a new one.
        file.reset(openForAppend(path_));
        if (file.get() < 0) {
            return fail("open");
        }
        size = 0;
    }
    char last = '\n';
    // If the last byte cannot be read, the previous line counts as finished and no fence is added.
    if (size > 0 && ::pread(file.get(), &last, 1, static_cast<off_t>(size - 1)) != 1) {
        last = '\n';
    }
    std::string bytes;
    bytes.reserve(line.size() + 1);
    if (last != '\n') {
        bytes.push_back('\n');  // the previous line was cut short; it stays alone on its line
    }
    bytes += line;
    if (!writeAll(file.get(), bytes.data(), bytes.size())) {
        return fail("write");
    }
    return true;
}

}  // namespace desktop
