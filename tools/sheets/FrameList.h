#pragma once

#include <string>
#include <vector>

namespace sheets {

/// The one list of every picture the builder makes: frame name, design size, art source and
/// options, grouped by the sheet it belongs to. It drives the packing and the generated
/// catalogs alike, so a frame exists in code exactly when it exists in the sheets.
///
/// Text format (art/frames.txt): `[main]`, `[crystal]`, `[splash]` and `[texture]` open a
/// section; every other non-blank line outside `#` comments is
///     name  width  height  source.svg  [option …]
/// with the design size in whole units and the source relative to the art folder. Options:
/// `gem=NN` fills a template's gem placeholders from gems/gemNN.svg; `fixed` keeps the frame
/// untrimmed and unrotated (frames whose texture rectangle the game re-cuts); `facets=N`
/// quantises a gem's normal directions into N facets.
class FrameList {
public:
    enum class Sheet { Main, Crystal, Splash, Texture };

    struct Frame {
        std::string name;
        int width = 0;
        int height = 0;
        std::string source;
        std::string gem;
        bool fixed = false;
        int facets = 0;
        Sheet sheet = Sheet::Main;
        int line = 0;
    };

    /// Parses the list; false with a message naming the line on the first error (unknown
    /// section or option, bad size, duplicate name, frame before any section).
    bool parse(const std::string& text, std::string* error);
    bool load(const std::string& path, std::string* error);

    const std::vector<Frame>& frames() const { return frames_; }
    std::vector<Frame> framesOf(Sheet sheet) const;

    /// The largest design side accepted; the splash screen is 450 × 800.
    static constexpr int MAX_DESIGN_SIDE = 1024;

private:
    std::vector<Frame> frames_;
};

}  // namespace sheets
