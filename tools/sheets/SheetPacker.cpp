/*
 * Computes where each trimmed frame goes on the texture pages and then draws those pages. `trimOf`
 * supplies the rectangles that `pack` lays out, and `compose` uses the resulting positions to copy
 * pixels. `pack` tries a single page through `packOnePage` first and falls back to `firstFit` over
 * several full-size pages. Everything is tied together by index: entry i of the inputs, of the
 * packed list and of the images given to `compose` must be the same frame, whatever order the
 * packing used.
 */
#include "tools/sheets/SheetPacker.h"

#include <algorithm>
#include <numeric>

#include "tools/sheets/MaxRectsPacker.h"

namespace sheets {

namespace {

// Doubles from 16, so 100 gives 128 and anything up to 16 gives 16.
int powerOfTwoAtLeast(int v) {
    int p = 16;
    while (p < v) {
        p *= 2;
    }
    return p;
}

}  // namespace

SheetPacker::Rect SheetPacker::trimOf(const engine::Image& image, bool fixed) {
    const Rect whole{0, 0, image.getWidth(), image.getHeight()};
    if (fixed) {
        return whole;
    }
    Rect r = tools::ImageOps::opaqueBounds(image);
    if (r.isEmpty()) {
        return whole;
    }
    // An odd difference means at least one spare column exists, so one side can always grow. In a
    // source 10 wide, an opaque part at x = 3 of width 5 becomes width 6; one at x = 5 already
    // touches the right edge and becomes x = 4, width 6.
    if ((whole.width - r.width) % 2 != 0) {
        if (r.x + r.width < whole.width) {
            ++r.width;
        } else {
            --r.x;
            ++r.width;
        }
    }
    if ((whole.height - r.height) % 2 != 0) {
        if (r.y + r.height < whole.height) {
            ++r.height;
        } else {
            --r.y;
            ++r.height;
        }
    }
    return r;
}

namespace {

// First fit of `items` (input indices in packing order) onto pages of w × h, numbered from
// `firstPage`. False when they need more than `maxPages` pages.
bool firstFit(const std::vector<SheetPacker::Input>& inputs, const std::vector<std::size_t>& items,
              int w, int h, int maxPages, int firstPage, std::vector<SheetPacker::Packed>& packed,
              int& pagesUsed) {
    // Each frame books its extruded ring on both sides plus the padding, which ends up to the
    // right and below. With a border of 4, a 30 × 20 frame books 34 × 24. The border is equal on
    // both axes, so turning the cell needs no correction.
    const int border = 2 * SheetPacker::EXTRUDE + SheetPacker::PADDING;
    std::vector<MaxRectsPacker> bins;
    for (std::size_t index : items) {
        const SheetPacker::Input& in = inputs[index];
        const int iw = in.trim.width + border;
        const int ih = in.trim.height + border;
        MaxRectsPacker::Placement placement;
        std::size_t bin = 0;
        for (; bin < bins.size(); ++bin) {
            if (bins[bin].insert(iw, ih, in.canRotate, placement)) {
                break;
            }
        }
        if (bin == bins.size()) {
            if (static_cast<int>(bins.size()) >= maxPages) {
                return false;
            }
            bins.emplace_back(w, h);
            // Failing on a fresh page means the item is too big for this page size, which is how
            // `packOnePage` finds out that a small size will not do.
            if (!bins.back().insert(iw, ih, in.canRotate, placement)) {
                return false;
            }
        }
        // Entries are written while packing goes on, so a failed attempt leaves some behind; the
        // next attempt over the same items overwrites them.
        SheetPacker::Packed& p = packed[index];
        p.name = in.name;
        p.page = firstPage + static_cast<int>(bin);
        // Steps over the extruded ring, so x and y name the first real pixel of the frame.
        p.x = placement.x + SheetPacker::EXTRUDE;
        p.y = placement.y + SheetPacker::EXTRUDE;
        p.rotated = placement.rotated;
        p.trim = in.trim;
        p.sourceWidth = in.sourceWidth;
        p.sourceHeight = in.sourceHeight;
    }
    pagesUsed = static_cast<int>(bins.size());
    return true;
}

// Power-of-two page sizes up to maxSide: smallest area first, then the squarer, then the wider.
std::vector<std::pair<int, int>> pageSizes(int maxSide) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSide; w *= 2) {
        for (int h = 16; h <= maxSide; h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    // Up to a side of 64 the order starts 16 × 16, 32 × 16, 16 × 32, 32 × 32, 64 × 16: the last
    // two have equal area, and the shorter long side goes first.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long long areaA = static_cast<long long>(a.first) * a.second;
        const long long areaB = static_cast<long long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        const int longA = std::max(a.first, a.second);
        const int longB = std::max(b.first, b.second);
        return longA != longB ? longA < longB : a.first > b.first;
    });
    return sizes;
}

// The smallest page that takes all of `items` at once; false when even maxSide cannot.
bool packOnePage(const std::vector<SheetPacker::Input>& inputs,
                 const std::vector<std::size_t>& items, int maxSide, int page,
                 std::vector<SheetPacker::Packed>& packed) {
    int used = 0;
    // The sizes come in ascending order of area, so the first success is the answer.
    for (const auto& [w, h] : pageSizes(maxSide)) {
        if (firstFit(inputs, items, w, h, 1, page, packed, used)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool SheetPacker::pack(const std::vector<Input>& inputs, int maxSide, int maxPages,
                       std::vector<Page>& pages, std::vector<Packed>& packed, std::string* error) {
    pages.clear();
    // Sized up front because `firstFit` assigns entries by input index rather than appending them.
    packed.assign(inputs.size(), Packed{});
    std::vector<std::size_t> order(inputs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Only indices are sorted, by longer side, then shorter side, then name: 40 × 20 comes before
    // 40 × 10, and both before 30 × 30. Big frames placed late would find the free space already
    // cut up.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Rect& ra = inputs[a].trim;
        const Rect& rb = inputs[b].trim;
        const int la = std::max(ra.width, ra.height);
        const int lb = std::max(rb.width, rb.height);
        if (la != lb) {
            return la > lb;
        }
        const int sa = std::min(ra.width, ra.height);
        const int sb = std::min(rb.width, rb.height);
        if (sa != sb) {
            return sa > sb;
        }
        return inputs[a].name < inputs[b].name;
    });
    const int border = 2 * EXTRUDE + PADDING;
    // Checking each frame alone first lets the error name the culprit instead of reporting that
    // the pages ran out. Pages are square here, so for a frame that may turn only its longer side
    // matters.
    for (const Input& in : inputs) {
        const int shortSide = std::min(in.trim.width, in.trim.height) + border;
        const int longSide = std::max(in.trim.width, in.trim.height) + border;
        const bool fits =
            in.canRotate ? longSide <= maxSide
                         : in.trim.width + border <= maxSide && in.trim.height + border <= maxSide;
        if (!fits || shortSide > maxSide) {
            if (error != nullptr) {
                *error = in.name + " is larger than a page of " + std::to_string(maxSide);
            }
            return false;
        }
    }

    // One page when everything fits on one, as small as it can be; otherwise full pages and
    // a last page shrunk to what is left for it.
    int pageCount = 1;
    if (!packOnePage(inputs, order, maxSide, 0, packed)) {
        if (!firstFit(inputs, order, maxSide, maxSide, maxPages, 0, packed, pageCount)) {
            if (error != nullptr) {
                *error = "frames do not fit into " + std::to_string(maxPages) + " pages of " +
                         std::to_string(maxSide);
            }
            return false;
        }
        // Collected in packing order, so the repacking of the last page also goes from largest to
        // smallest. It keeps its page number, and the earlier pages are not touched.
        std::vector<std::size_t> last;
        for (std::size_t index : order) {
            if (packed[index].page == pageCount - 1) {
                last.push_back(index);
            }
        }
        packOnePage(inputs, last, maxSide, pageCount - 1, packed);
    }

    pages.resize(static_cast<std::size_t>(pageCount));
    // The page size is derived from what the frames really cover, leaving out the padding at the
    // right and bottom. A lone 62 × 62 frame books 66 and needs a 128 page to be placed, but in
    // the corner it reaches only 1 + 62 + 1 = 64, so the page becomes 64 × 64.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Packed& p = packed[i];
        Page& page = pages[static_cast<std::size_t>(p.page)];
        page.frames.push_back(i);
        const int w = p.rotated ? p.trim.height : p.trim.width;
        const int h = p.rotated ? p.trim.width : p.trim.height;
        page.width = std::max(page.width, p.x + w + EXTRUDE);
        page.height = std::max(page.height, p.y + h + EXTRUDE);
    }
    for (Page& page : pages) {
        // The cap matters when `maxSide` is no power of two: with 1000, an extent of 900 would
        // round up to 1024.
        page.width = std::min(maxSide, powerOfTwoAtLeast(page.width));
        page.height = std::min(maxSide, powerOfTwoAtLeast(page.height));
        // Frames in name order inside each page: stable plists, easy to read.
        std::sort(page.frames.begin(), page.frames.end(),
                  [&](std::size_t a, std::size_t b) { return packed[a].name < packed[b].name; });
    }
    return true;
}

engine::Image SheetPacker::compose(const Page& page, const std::vector<Packed>& packed,
                                   const std::vector<const engine::Image*>& images) {
    engine::Image out(page.width, page.height);
    for (std::size_t index : page.frames) {
        const Packed& p = packed[index];
        // A frame without an image is skipped, and its place on the page stays undrawn.
        if (index >= images.size() || images[index] == nullptr) {
            continue;
        }
        // The trim is in source coordinates, so cropping has to come before turning. Extrusion
        // comes last because it repeats edge pixels that must already be on the page, and it uses
        // the size of the turned piece.
        engine::Image piece = tools::ImageOps::crop(*images[index], p.trim);
        if (p.rotated) {
            piece = tools::ImageOps::rotateClockwise(piece);
        }
        tools::ImageOps::copy(out, piece, p.x, p.y);
        tools::ImageOps::extrude(out, {p.x, p.y, piece.getWidth(), piece.getHeight()}, EXTRUDE);
    }
    return out;
}

}  // namespace sheets
