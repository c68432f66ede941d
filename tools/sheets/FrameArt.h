#pragma once

#include <map>
#include <string>

#include "engine/render/Image.h"
#include "tools/sheets/FrameList.h"

namespace sheets {

/// Turns a frame's art source into pixels: reads the SVG, fills template placeholders from
/// the frame's gem, and renders it at design size × scale.
///
/// Templates let one source draw a whole family (the fame slots, level marks and statistic
/// icons of the twelve gems) from the gem art itself, so a gem's look is defined once.
/// Placeholders: `{{N}}` the two-digit gem number; `{{GEM_BODY}}` everything inside the gem
/// document's root element; `{{GEM_OUTLINE}}` the path data of its element with
/// id="outline"; `{{GEM_COLOR}}` its root's data-color attribute. `{{GEM_BODY:NN}}` draws
/// gem NN in any source, for pictures that show several gems.
class FrameArt {
public:
    explicit FrameArt(std::string artDir);

    /// The frame's finished SVG text, or "" with `error`.
    std::string svgFor(const FrameList::Frame& frame, std::string* error);
    /// The frame rendered at `scale` pixels per design unit (empty with `error`).
    engine::Image render(const FrameList::Frame& frame, int scale, std::string* error);

    /// Fills the placeholders of `templateText` from `gemSvg`; false with `error` when the
    /// gem lacks what the template asks for.
    static bool fill(std::string& templateText, const std::string& gemNumber,
                     const std::string& gemSvg, std::string* error);

private:
    std::string readSource(const std::string& relative, std::string* error);

    std::string artDir_;
    std::map<std::string, std::string> cache_;
};

}  // namespace sheets
