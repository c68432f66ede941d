#include "platform/desktop/UtcTime.h"

#include <cstdio>
#include <ctime>

namespace desktop {

std::string formatUtcTime(std::chrono::system_clock::time_point time, bool withMilliseconds) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
    // Floor, not truncation: a time before 1970 still lands in its own second.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const std::time_t whole = static_cast<std::time_t>(wholeSeconds.count());
    std::tm parts{};
    char text[48];
    if (::gmtime_r(&whole, &parts) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts) == 0) {
        return "";  // a year the C library cannot show
    }
    std::string stamp = text;
    if (withMilliseconds) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03d",
                      static_cast<int>((sinceEpoch - wholeSeconds).count()));
        stamp += fraction;
    }
    return stamp + "Z";
}

}  // namespace desktop
