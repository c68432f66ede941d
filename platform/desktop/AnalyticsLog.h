#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/desktop/UtcTime.h"

namespace desktop {

/// The desktop's analytics service: every report appended as one JSON line to a file that is
/// capped in size.
///
/// A line: {"time": "2025-06-01T09:30:00.250Z", "category": "LEVEL",
/// "event": "COMPLETE_LEVEL_01", "parameters": {"LEVEL_NUMBER": "1", …}} (the parameters
/// object is empty for a report without any). Each line goes out in one write at the end of
/// the file; a line cut short by a crash is fenced off by a newline before the next one, so
/// every other line stays whole. When a line would take the file past `limitBytes`, the file
/// is first renamed to the rotated name (replacing the older one there): the two files never
/// hold more than twice the limit. A report that cannot be written is dropped.
class AnalyticsLog {
public:
    static constexpr std::size_t DEFAULT_LIMIT_BYTES = 1 << 20;

    AnalyticsLog(std::string path, std::string rotatedPath, std::size_t limitBytes,
                 WallClock clock);

    /// False when the report was dropped (the file cannot be written, or the line alone is
    /// longer than the limit).
    bool append(const std::string& category, const std::string& event,
                const std::map<std::string, std::string>& parameters);

    const std::string& getPath() const { return path_; }
    const std::string& getRotatedPath() const { return rotatedPath_; }

private:
    bool write(const std::string& line);

    std::string path_;
    std::string rotatedPath_;
    std::size_t limitBytes_;
    WallClock clock_;
    bool failureLogged_ = false;
};

}  // namespace desktop
