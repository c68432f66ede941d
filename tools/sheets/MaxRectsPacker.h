#pragma once

#include <vector>

#include "tools/common/ImageOps.h"

namespace sheets {

/// A deterministic MaxRects bin packer (best short side fit) for one texture page.
///
/// The free space is kept as the list of maximal free rectangles; a placement splits every
/// free rectangle it overlaps and drops the ones contained in others. Candidates are scanned
/// in list order and only a strictly better score wins, so equal input always gives the
/// same layout.
class MaxRectsPacker {
public:
    using Rect = tools::ImageOps::Rect;

    struct Placement {
        int x = 0;
        int y = 0;
        /// True when the item went in turned 90°: it then occupies height × width.
        bool rotated = false;
    };

    MaxRectsPacker(int width, int height);

    /// Places a width × height item, turned if `canRotate` and that fits better. False when
    /// it fits nowhere (the page is unchanged).
    bool insert(int width, int height, bool canRotate, Placement& placement);

    /// Every rectangle placed so far, as occupied (already turned).
    const std::vector<Rect>& used() const { return used_; }
    const std::vector<Rect>& freeRects() const { return free_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void place(const Rect& rect);
    void prune();

    int width_;
    int height_;
    std::vector<Rect> free_;
    std::vector<Rect> used_;
};

}  // namespace sheets
