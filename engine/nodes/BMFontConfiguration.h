#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// A parsed BMFont text font (`.fnt`): line metrics, pages, glyphs and kerning pairs.
///
/// Every metric is in pixels of the bucket the font was baked for; labels divide by the
/// content scale factor. Loaded fonts are cached by full path, so all labels of one font share
/// one configuration.
class BMFontConfiguration : public Ref {
public:
    struct Glyph {
        std::uint32_t id = 0;  // Unicode code point
        int x = 0;             // rectangle in the page texture, origin top left
        int y = 0;
        int width = 0;
        int height = 0;
        int xOffset = 0;  // from the pen position to the rectangle's left edge
        int yOffset = 0;  // from the line's top down to the rectangle's top edge
        int xAdvance = 0;
        int page = 0;
    };

    /// The cached configuration of `fntFile` (looked up through the search paths), parsed on
    /// first use; null, with a log line, when the file is missing or rejected. Page file names
    /// are resolved against the font file's folder.
    static BMFontConfiguration* getOrLoad(const std::string& fntFile);
    /// Forgets every cached configuration; labels keep the ones they use. Also done on the
    /// director's reset.
    static void purgeCache();

    /// Parses the text of a font. Lines that cannot be read are skipped; the font is rejected
    /// (null, `error` says why) when it has no usable common line or no page. Page file names
    /// are kept as written, prefixed by `pageFolder`.
    static RefPtr<BMFontConfiguration> parse(std::string_view text, std::string& error,
                                             const std::string& pageFolder = "");

    const std::string& getFace() const { return face_; }
    int getFontSize() const { return fontSize_; }
    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getScaleW() const { return scaleW_; }
    int getScaleH() const { return scaleH_; }
    /// Page files by page id; an id the font did not name holds an empty string.
    const std::vector<std::string>& getPageFiles() const { return pageFiles_; }

    /// The glyph of a code point, or null when the font lacks it.
    const Glyph* getGlyph(std::uint32_t id) const;
    std::size_t getGlyphCount() const { return glyphs_.size(); }
    /// Extra advance between two consecutive code points (0 for most pairs).
    int getKerning(std::uint32_t first, std::uint32_t second) const;

private:
    BMFontConfiguration() = default;

    static std::uint64_t pairKey(std::uint32_t first, std::uint32_t second) {
        return static_cast<std::uint64_t>(first) << 32 | second;
    }

    std::string face_;
    int fontSize_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    int scaleW_ = 0;
    int scaleH_ = 0;
    std::vector<std::string> pageFiles_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kernings_;
};

}  // namespace engine
