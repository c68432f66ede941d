#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

namespace fonts {

/// The kerning pairs a face's designers set, in em: read from its GPOS table through
/// HarfBuzz, else from its old kern table through FreeType, else none.
///
/// Each pair is shaped on its own with the face's default features but no ligatures, so a
/// pair's amount is exactly what a text shaper would move the second glyph by. The values
/// are the face's own integer design units over its units per em, so every bucket bakes the
/// same pairs, only scaled, and the same bytes every run.
class FaceKerning {
public:
    enum class Source { GPOS, KERN_TABLE, NONE };

    struct Result {
        Source source = Source::NONE;
        std::map<std::pair<char, char>, float> pairs;  // non-zero amounts only
        std::string error;                             // set when the face cannot be read
    };

    /// The pairs among `chars` (printable ASCII) in the face at `facePath`. `stands` maps a
    /// baked character to the one whose kerning it takes (a glyph drawn from another's
    /// outline spaces like it).
    static Result read(const std::string& facePath, const std::set<char>& chars,
                       const std::map<char, char>& stands = {});
};

}  // namespace fonts
