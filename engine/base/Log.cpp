#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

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
    if (text.empty() || text.back() != '\n') {
        text.push_back('\n');
    }
    // One write per line, so lines from several threads do not interleave mid-line.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace engine
