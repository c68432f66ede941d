#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {

struct Sink {
    std::mutex mutex;
    LogHandler handler;
};

Sink& sink() {
    // Never destroyed: a line may be logged from a static destructor after this would be gone.
    static Sink* s = new Sink();
    return *s;
}

// Set while this thread runs the handler, so a handler that logs does not wait on itself.
thread_local bool inHandler = false;
thread_local std::uint64_t linesLogged = 0;

struct InHandler {
    InHandler() { inHandler = true; }
    ~InHandler() { inHandler = false; }
    InHandler(const InHandler&) = delete;
    InHandler& operator=(const InHandler&) = delete;
};

}  // namespace

void writeLogLineToStderr(std::string_view line) {
    std::string text(line);
    text.push_back('\n');
    // One write per line, so lines from several threads do not interleave mid-line.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::uint64_t loggedLineCount() {
    return linesLogged;
}

LogHandler setLogHandler(LogHandler handler) {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::exchange(s.handler, std::move(handler));
}

void log(const char* format, ...) {
    if (!format) {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        va_end(args);
        return;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.resize(static_cast<std::size_t>(length));
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    ++linesLogged;

    if (inHandler) {
        writeLogLineToStderr(text);
        return;
    }
    Sink& s = sink();
    // The handler runs under the lock: lines reach it one at a time, and a handler being
    // replaced is never mid-call once `setLogHandler` returns.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.handler) {
        writeLogLineToStderr(text);
        return;
    }
    const InHandler running;
    s.handler(text);
}

}  // namespace engine
