/*
 * Places rectangles one at a time into a fixed area, choosing for each the free rectangle that it
 * fills most tightly. Free space is kept as a list of rectangles that may overlap one another,
 * each as large as it can be. Every placement cuts all free rectangles it touches and then removes
 * those lying inside others, which keeps the list correct for the next insert. Nothing is ever
 * moved or given back, so the order of inserts shapes the result.
 */
#include "tools/sheets/MaxRectsPacker.h"

#include <algorithm>
#include <climits>

namespace sheets {

namespace {

// Edges that only touch do not count as overlap, so neighbours can sit side by side.
bool intersects(const tools::ImageOps::Rect& a, const tools::ImageOps::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool contains(const tools::ImageOps::Rect& outer, const tools::ImageOps::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

// A side of zero or less leaves no free space, and every insert then fails.
MaxRectsPacker::MaxRectsPacker(int width, int height) : width_(width), height_(height) {
    if (width > 0 && height > 0) {
        free_.push_back({0, 0, width, height});
    }
}

bool MaxRectsPacker::insert(int width, int height, bool canRotate, Placement& placement) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    int bestShort = INT_MAX;
    int bestLong = INT_MAX;
    Rect best;
    bool bestRotated = false;
    // Scores a candidate by the smaller leftover, then by the larger. A 40 × 45 piece in a 100 ×
    // 50 space leaves 60 and 5 upright, but 55 and 10 when turned, so upright wins with 5.
    auto consider = [&](const Rect& free, int w, int h, bool rotated) {
        if (w > free.width || h > free.height) {
            return;
        }
        const int dx = free.width - w;
        const int dy = free.height - h;
        const int shortSide = std::min(dx, dy);
        const int longSide = std::max(dx, dy);
        // The comparison is strict, so ties go to the earlier space and to the upright position,
        // and the same input gives the same layout.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = {free.x, free.y, w, h};
            bestRotated = rotated;
        }
    };
    for (const Rect& free : free_) {
        consider(free, width, height, false);
        if (canRotate && width != height) {
            consider(free, height, width, true);
        }
    }
    // No candidate fitted; neither the free list nor the caller's placement has been changed.
    if (bestShort == INT_MAX) {
        return false;
    }
    place(best);
    // When rotated is set, the reserved area has width and height swapped compared with the
    // arguments.
    placement = {best.x, best.y, bestRotated};
    return true;
}

void MaxRectsPacker::place(const Rect& rect) {
    std::vector<Rect> next;
    next.reserve(free_.size() + 4);
    for (const Rect& free : free_) {
        if (!intersects(free, rect)) {
            next.push_back(free);
            continue;
        }
        // Up to four maximal pieces of `free` around `rect`.
        if (rect.x > free.x) {
            next.push_back({free.x, free.y, rect.x - free.x, free.height});
        }
        if (rect.x + rect.width < free.x + free.width) {
            next.push_back({rect.x + rect.width, free.y,
                            free.x + free.width - (rect.x + rect.width), free.height});
        }
        if (rect.y > free.y) {
            next.push_back({free.x, free.y, free.width, rect.y - free.y});
        }
        if (rect.y + rect.height < free.y + free.height) {
            next.push_back({free.x, rect.y + rect.height, free.width,
                            free.y + free.height - (rect.y + rect.height)});
        }
    }
    free_ = std::move(next);
    prune();
    used_.push_back(rect);
}

void MaxRectsPacker::prune() {
    std::vector<bool> drop(free_.size(), false);
    for (std::size_t i = 0; i < free_.size(); ++i) {
        for (std::size_t j = 0; j < free_.size() && !drop[i]; ++j) {
            // Skipping dropped rectangles loses nothing: whatever contained them also contains
            // what lay inside them.
            if (i == j || drop[j]) {
                continue;
            }
            // Of two equal rectangles the later one goes, so the survivor is stable.
            if (contains(free_[j], free_[i]) && (!(free_[i] == free_[j]) || j < i)) {
                drop[i] = true;
            }
        }
    }
    std::vector<Rect> kept;
    for (std::size_t i = 0; i < free_.size(); ++i) {
        if (!drop[i]) {
            kept.push_back(free_[i]);
        }
    }
    // The survivors keep their order, on which the tie-breaking in insert depends.
    free_ = std::move(kept);
}

}  // namespace sheets
