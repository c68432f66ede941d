#pragma once

#include "engine/render/Image.h"

namespace tools {

/// The bitmap operations the sheet builders need: trimming, cropping, rotation, copying and
/// edge extrusion on straight-alpha RGBA8 images.
class ImageOps {
public:
    /// A pixel rectangle, origin at the top left.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool isEmpty() const { return width <= 0 || height <= 0; }
        bool operator==(const Rect&) const = default;
    };

    /// The smallest rectangle holding every pixel whose alpha is above `threshold`; empty
    /// for a fully transparent image.
    static Rect opaqueBounds(const engine::Image& image, int threshold = 0);
    /// A copy of `rect` of `image` (clipped to the image).
    static engine::Image crop(const engine::Image& image, const Rect& rect);
    /// The image turned 90° clockwise: a W × H image becomes H × W, its top left pixel
    /// landing at the top right.
    static engine::Image rotateClockwise(const engine::Image& image);
    /// Copies `source` into `target` with its top left at (x, y), replacing what was there;
    /// parts outside `target` are dropped.
    static void copy(engine::Image& target, const engine::Image& source, int x, int y);
    /// Repeats the outermost rows and columns of `rect` outward by `pixels` (clipped to the
    /// image), so that bilinear filtering at a frame's border never samples a neighbour.
    static void extrude(engine::Image& image, const Rect& rect, int pixels);
};

}  // namespace tools
