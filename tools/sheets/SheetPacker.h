#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tools/common/ImageOps.h"

namespace sheets {

/// Lays trimmed frames out over as few texture pages as possible and composes the pages.
///
/// Every frame keeps `PADDING` clear pixels to its neighbours and `EXTRUDE` pixels of its own
/// edge repeated around it, so linear filtering never bleeds one frame into another. Frames
/// go in largest first (then by name), each into the first page that takes it, so the same
/// frames always give the same layout. A set that fits one page gets the smallest
/// power-of-two page that holds it; a larger set fills full pages and its last page is
/// shrunk the same way.
class SheetPacker {
public:
    using Rect = tools::ImageOps::Rect;

    static constexpr int PADDING = 2;
    static constexpr int EXTRUDE = 1;

    struct Input {
        std::string name;
        int sourceWidth = 0;
        int sourceHeight = 0;
        /// The opaque part kept in the sheet, inside the source image.
        Rect trim;
        bool canRotate = true;
    };

    struct Packed {
        std::string name;
        int page = 0;
        /// Top left of the frame's pixels in the page; a rotated frame covers
        /// trim.height × trim.width there, turned 90° clockwise.
        int x = 0;
        int y = 0;
        bool rotated = false;
        Rect trim;
        int sourceWidth = 0;
        int sourceHeight = 0;
    };

    struct Page {
        int width = 0;
        int height = 0;
        std::vector<std::size_t> frames;  // indices into the packed list
    };

    /// The trimmed rectangle of a rendered frame: its opaque bounds, widened by a pixel where
    /// needed so the untrimmed and trimmed sizes have equal parity (whole-pixel offsets).
    /// `fixed` frames and blank images keep their whole area.
    static Rect trimOf(const engine::Image& image, bool fixed);

    /// Packs `inputs` onto pages of at most `maxSide` square, at most `maxPages` of them.
    /// False with `error` when a frame is larger than a page or the pages run out.
    static bool pack(const std::vector<Input>& inputs, int maxSide, int maxPages,
                     std::vector<Page>& pages, std::vector<Packed>& packed, std::string* error);

    /// Draws page `page` from each frame's untrimmed source image (`images[i]` belongs to
    /// `packed[i]`), with rotation and edge extrusion.
    static engine::Image compose(const Page& page, const std::vector<Packed>& packed,
                                 const std::vector<const engine::Image*>& images);
};

}  // namespace sheets
