#pragma once

#include <string>

#include "engine/render/Image.h"

namespace tools {

/// Renders SVG documents into straight-alpha RGBA8 images with librsvg.
///
/// The document's viewBox is stretched over the whole output, so an SVG authored in design
/// units renders at any bucket scale by asking for design size × scale pixels.
class SvgRenderer {
public:
    /// Renders `svg` (the document text) at `width` × `height` pixels. On failure the image
    /// is empty and `error` (when given) says why; `name` only labels the message.
    static engine::Image render(const std::string& svg, int width, int height,
                                const std::string& name, std::string* error = nullptr);
};

}  // namespace tools
