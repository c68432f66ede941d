#pragma once

#include <string>
#include <string_view>

namespace tools {

/// Writes builder outputs so that unchanged results leave the file (and its time stamp)
/// alone, and a crash never leaves a half-written asset behind.
class OutputFile {
public:
    /// Creates the parent folders, then writes `data` to `path` through a temporary file and
    /// a rename, unless the file already holds exactly `data`. False with `error` on failure.
    static bool writeIfChanged(const std::string& path, std::string_view data,
                               std::string* error = nullptr);
    /// The whole file, or "" when it cannot be read.
    static std::string read(const std::string& path);
};

}  // namespace tools
