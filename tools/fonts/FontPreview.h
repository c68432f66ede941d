#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace fonts {

/// A review picture of the baked fonts: sample texts in the game's label styles (font and
/// colour) on the game's deep-blue backdrop, typeset by the engine's own label layout.
///
/// Written beside the sprite-sheet contact sheets, never into the shipped assets.
class FontPreview {
public:
    struct Sample {
        std::string font;  // .fnt file in the bucket folder
        uint8_t r, g, b;   // the label colour
        std::string text;
    };

    /// The game's six label styles, each with texts it shows.
    static std::vector<Sample> gameSamples();

    /// Renders `samples` with the fonts of `bucketDir` at `scale` pixels per design unit.
    /// False, with `getError()`, when a font or its page cannot be read.
    bool render(const std::string& bucketDir, float scale, const std::vector<Sample>& samples);

    const engine::Image& getImage() const { return image_; }
    const std::string& getError() const { return error_; }

private:
    engine::Image image_;
    std::string error_;
};

}  // namespace fonts
