#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/TextHAlignment.h"

namespace engine {

/// Places the glyphs of a text in a bitmap font: line breaks, word wrap, kerning, alignment.
///
/// Kept apart from `Label` so the typesetting is a pure function of font, text and settings;
/// the label only turns the result into quads.
class LabelLayout {
public:
    /// One visible glyph: its quad in the text block (design units, y up, origin at the
    /// block's bottom left) and its rectangle in the page texture (pixels, origin top left).
    struct PlacedGlyph {
        std::uint32_t id = 0;
        int page = 0;
        int line = 0;
        float x = 0;  // left edge
        float y = 0;  // bottom edge
        float width = 0;
        float height = 0;
        int textureX = 0;
        int textureY = 0;
        int textureWidth = 0;
        int textureHeight = 0;
    };

    struct Result {
        std::vector<PlacedGlyph> glyphs;
        std::vector<float> lineWidths;  // design units, top line first
        float width = 0;                // the widest line
        float height = 0;               // lines × line height
        /// Code points the font lacks, each once, in order of first appearance.
        std::vector<std::uint32_t> missing;
    };

    /// Lays out `text` (UTF-8). `maxLineWidth` in design units, 0 for no wrapping; font
    /// metrics are divided by `contentScaleFactor`. Explicit "\n" always breaks; wrapping
    /// breaks at spaces (spaces at the ends of wrapped lines take no room) and splits a word
    /// that alone is wider than the limit between its characters. An empty text is an empty block
    /// (0 × 0).
    static Result layout(const BMFontConfiguration& font, std::string_view text,
                         TextHAlignment alignment, float maxLineWidth, float contentScaleFactor);

    /// Decodes UTF-8; every malformed sequence becomes U+FFFD, so bad bytes end up as one
    /// missing glyph each instead of shifting the rest of the text.
    static std::u32string decodeUtf8(std::string_view text);
};

}  // namespace engine
