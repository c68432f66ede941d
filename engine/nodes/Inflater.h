#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Whole-buffer zlib inflation of gzip- or zlib-wrapped data (the wrapper is detected).
///
/// Used for images embedded in particle dictionaries; the output is capped so a hostile
/// "compression bomb" costs a bounded amount of memory instead of the process.
class Inflater {
public:
    /// Large enough for any texture the game ships, small enough to be harmless.
    static constexpr std::size_t DEFAULT_LIMIT = 64u << 20;

    /// Inflates `compressed` into `out`. Returns false, with `out` empty, when the data is not
    /// a complete gzip or zlib stream (bad header, bad checksum, truncated) or when it would
    /// inflate to more than `limit` bytes. Trailing bytes after the stream are ignored.
    static bool inflate(std::string_view compressed, std::string& out,
                        std::size_t limit = DEFAULT_LIMIT);
};

}  // namespace engine
