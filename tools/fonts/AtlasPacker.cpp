/*
 * Tries page widths in powers of two from 32 up, laying the boxes out in rows for each, and
 * accepts the first layout whose rounded-up height does not exceed the width. Each attempt
 * overwrites the box positions, so they are meaningful only when pack returns true.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace fonts {

bool AtlasPacker::pack(std::vector<Box>& boxes, int spacing, int maxSide, int& pageWidth,
                       int& pageHeight) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first, ties by index, so equal inputs give equal pages.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });
    long area = 0;
    for (const Box& box : boxes) {
        area += static_cast<long>(box.width + spacing) * (box.height + spacing);
    }
    for (int width = 32; width <= maxSide; width *= 2) {
        // The height may not exceed the width, so width × width is the largest page possible here;
        // a smaller one than the boxes with their gaps cannot work and is skipped.
        if (static_cast<long>(width) * width < area) {
            continue;
        }
        int used = 0;
        if (!tryWidth(boxes, order, spacing, width, used)) {
            continue;
        }
        int height = 32;
        while (height < used) {
            height *= 2;
        }
        // A page taller than wide wastes texture memory on most GPUs; widen instead.
        if (height > width || height > maxSide) {
            continue;
        }
        pageWidth = width;
        pageHeight = height;
        return true;
    }
    return false;
}

bool AtlasPacker::tryWidth(std::vector<Box>& boxes, const std::vector<size_t>& order, int spacing,
                           int width, int& usedHeight) {
    int x = spacing;
    int y = spacing;
    int shelf = 0;
    for (size_t index : order) {
        Box& box = boxes[index];
        // A box that passes fits on a fresh shelf, so the wrap below needs no second check.
        if (box.width + 2 * spacing > width) {
            return false;
        }
        // With width 32, spacing 1 and boxes of 10 × 10, x runs 1, 12, 23; the third would end at
        // 34, so it moves to x = 1, y = 12.
        if (x + box.width + spacing > width) {
            x = spacing;
            y += shelf + spacing;
            shelf = 0;
        }
        box.x = x;
        box.y = y;
        x += box.width + spacing;
        shelf = std::max(shelf, box.height);
    }
    usedHeight = y + shelf + spacing;
    return true;
}

}  // namespace fonts
