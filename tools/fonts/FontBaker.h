#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"

namespace fonts {

/// Bakes one bitmap font (BMFont text format plus one page PNG) from a scalable face.
///
/// Glyphs are rendered unhinted, so a bucket at twice the scale has (to rounding) twice the
/// metrics: the label lays out the same in design units whichever bucket is loaded. Fills
/// are white and rims black, so the label's colour, applied per vertex, tints the fill only.
class FontBaker {
public:
    enum class Effects { PLAIN, OUTLINE };

    struct Settings {
        std::string facePath;
        std::string name;  // file stem: <name>.fnt and <name>.png
        int size = 0;      // nominal pixel size at scale 1
        int scale = 1;     // bucket factor: 1, 2 or 4
        Effects effects = Effects::PLAIN;
        std::string charset;  // every character to carry, any order, duplicates ignored
    };

    explicit FontBaker(Settings settings);

    /// Renders, packs and writes `<outDir>/<name>.fnt` and `<outDir>/<name>.png`. False,
    /// with `getError()`, when the face cannot be read, lacks a character or the files
    /// cannot be written; nothing is written then.
    bool bake(const std::string& outDir);

    const std::string& getError() const { return error_; }

private:
    struct Glyph {
        char id = 0;
        engine::Image bitmap;
        int xOffset = 0;  // pen to the bitmap's left edge
        int yOffset = 0;  // line top to the bitmap's top edge
        int advance = 0;
        int x = 0;  // place on the page
        int y = 0;
    };

    bool fail(std::string message);

    Settings settings_;
    std::string error_;
};

}  // namespace fonts
