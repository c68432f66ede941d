#include "tools/sheets/SheetPacker.h"

#include <algorithm>
#include <numeric>

#include "tools/sheets/MaxRectsPacker.h"

namespace sheets {

namespace {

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

bool SheetPacker::pack(const std::vector<Input>& inputs, int maxSide, int maxPages,
                       std::vector<Page>& pages, std::vector<Packed>& packed, std::string* error) {
    pages.clear();
    packed.clear();
    std::vector<std::size_t> order(inputs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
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
    std::vector<MaxRectsPacker> bins;
    packed.resize(inputs.size());
    for (std::size_t index : order) {
        const Input& in = inputs[index];
        const int w = in.trim.width + border;
        const int h = in.trim.height + border;
        MaxRectsPacker::Placement placement;
        std::size_t bin = 0;
        for (; bin < bins.size(); ++bin) {
            if (bins[bin].insert(w, h, in.canRotate, placement)) {
                break;
            }
        }
        if (bin == bins.size()) {
            if (static_cast<int>(bins.size()) >= maxPages) {
                if (error != nullptr) {
                    *error = "frames do not fit into " + std::to_string(maxPages) + " pages of " +
                             std::to_string(maxSide) + " (at " + in.name + ")";
                }
                return false;
            }
            bins.emplace_back(maxSide, maxSide);
            if (!bins.back().insert(w, h, in.canRotate, placement)) {
                if (error != nullptr) {
                    *error = in.name + " is larger than a page of " + std::to_string(maxSide);
                }
                return false;
            }
        }
        Packed& p = packed[index];
        p.name = in.name;
        p.page = static_cast<int>(bin);
        p.x = placement.x + EXTRUDE;
        p.y = placement.y + EXTRUDE;
        p.rotated = placement.rotated;
        p.trim = in.trim;
        p.sourceWidth = in.sourceWidth;
        p.sourceHeight = in.sourceHeight;
    }

    pages.resize(bins.size());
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
        if (index >= images.size() || images[index] == nullptr) {
            continue;
        }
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
