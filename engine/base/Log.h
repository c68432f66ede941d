#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

/// Receives every line the engine logs, one call per line, without its newline.
using LogHandler = std::function<void(std::string_view line)>;

/// Logs one printf-style line through the log handler (a trailing newline is dropped: the
/// handler is given the line itself).
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

/// Replaces the log handler and returns the one it replaces; an empty handler brings back the
/// default, which writes each line to stderr. Lines from several threads reach the handler one
/// at a time, and once this returns the old handler is not running and is never called again.
/// A line logged from inside the handler goes straight to stderr.
LogHandler setLogHandler(LogHandler handler);

/// The default handler: the line and a newline, in one write to stderr.
void writeLogLineToStderr(std::string_view line);

/// How many lines this thread has logged so far: a caller that ran a step which may fail can
/// tell whether the step already said why.
std::uint64_t loggedLineCount();

}  // namespace engine
