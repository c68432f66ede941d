#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace desktop {

/// Where the desktop's platform side reads the time of day: the system clock, or a test's.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

/// The time in UTC as ISO 8601, "2025-06-01T09:30:00Z", or with milliseconds
/// "2025-06-01T09:30:00.250Z": the stamps of the kept achievements, scores and reports.
std::string formatUtcTime(std::chrono::system_clock::time_point time, bool withMilliseconds);

}  // namespace desktop
