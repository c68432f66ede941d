/*
 * Works on pixels of 4 bytes with alpha last. The cutting and pasting functions first clamp their
 * rectangle to the image and then move row pieces with memcpy. The functions share no state and do
 * not call one another, so a caller chains them, for example by passing the rectangle from
 * opaqueBounds to crop. Where nothing is left to work on, the result is a default-constructed
 * rectangle or image, or an untouched target.
 */
#include "tools/common/ImageOps.h"

#include <algorithm>
#include <cstring>

namespace tools {

ImageOps::Rect ImageOps::opaqueBounds(const engine::Image& image, int threshold) {
    const int w = image.getWidth();
    const int h = image.getHeight();
    // The minimums start past the far edge and the maximums at -1, so the first pixel that passes
    // sets all four, and a maxX still at -1 means that none did.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    const std::uint8_t* data = image.getData();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = data + image.getStride() * static_cast<std::size_t>(y);
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] > threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {};
    }
    // Both ends are inclusive, hence the + 1: passing pixels at (2, 1) and (5, 3) give {2, 1, 4,
    // 3}.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

engine::Image ImageOps::crop(const engine::Image& image, const Rect& rect) {
    // The far edges x1 and y1 are exclusive. A rect at x = -2 with width 5 on an image 10 wide
    // gives x0 = 0 and x1 = 3, so the result is 3 wide and not padded to 5.
    const int x0 = std::max(0, rect.x);
    const int y0 = std::max(0, rect.y);
    const int x1 = std::min(image.getWidth(), rect.x + rect.width);
    const int y1 = std::min(image.getHeight(), rect.y + rect.height);
    if (x1 <= x0 || y1 <= y0) {
        return {};
    }
    engine::Image out(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        std::memcpy(out.getData() + out.getStride() * static_cast<std::size_t>(y - y0),
                    image.getData() + image.getStride() * static_cast<std::size_t>(y) +
                        static_cast<std::size_t>(x0) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    return out;
}

engine::Image ImageOps::rotateClockwise(const engine::Image& image) {
    const int w = image.getWidth();
    const int h = image.getHeight();
    if (w == 0 || h == 0) {
        return {};
    }
    engine::Image out(h, w);
    const std::uint8_t* src = image.getData();
    std::uint8_t* dst = out.getData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Source (x, y) goes to (h − 1 − y, x) in the turned image.
            const std::size_t from = (static_cast<std::size_t>(y) * w + x) * 4;
            // Output rows are h pixels long. With w = 2 and h = 3, source (0, 0) lands at pixel
            // index 2, the top right, and (1, 2) at index 3, the start of the second row.
            const std::size_t to = (static_cast<std::size_t>(x) * h + (h - 1 - y)) * 4;
            std::memcpy(dst + to, src + from, 4);
        }
    }
    return out;
}

void ImageOps::copy(engine::Image& target, const engine::Image& source, int x, int y) {
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(target.getWidth(), x + source.getWidth());
    const int y1 = std::min(target.getHeight(), y + source.getHeight());
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    for (int ty = y0; ty < y1; ++ty) {
        // Subtracting x and y turns target positions back into source ones: with x = -3 and a
        // source 8 wide, x0 is 0 and up to five pixels are taken from source column 3 on. memcpy
        // needs separate buffers, so source and target must not be the same image.
        std::memcpy(target.getData() + target.getStride() * static_cast<std::size_t>(ty) +
                        static_cast<std::size_t>(x0) * 4,
                    source.getData() + source.getStride() * static_cast<std::size_t>(ty - y) +
                        static_cast<std::size_t>(x0 - x) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
}

void ImageOps::extrude(engine::Image& image, const Rect& rect, int pixels) {
    if (rect.isEmpty() || pixels <= 0) {
        return;
    }
    const int w = image.getWidth();
    const int h = image.getHeight();
    std::uint8_t* data = image.getData();
    auto at = [&](int x, int y) {
        return data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4;
    };
    const int left = rect.x;
    const int right = rect.x + rect.width - 1;
    const int top = rect.y;
    const int bottom = rect.y + rect.height - 1;
    // Columns first, then whole rows (which then carry the corners too).
    for (int y = std::max(0, top); y <= std::min(h - 1, bottom); ++y) {
        for (int k = 1; k <= pixels; ++k) {
            if (left - k >= 0) {
                std::memcpy(at(left - k, y), at(left, y), 4);
            }
            if (right + k < w) {
                std::memcpy(at(right + k, y), at(right, y), 4);
            }
        }
    }
    // The span takes in the columns filled above: x = 4, width 3 and pixels = 2 give columns 2 to
    // 8, less whatever the image edge cuts off.
    const int x0 = std::max(0, left - pixels);
    const int x1 = std::min(w - 1, right + pixels);
    for (int k = 1; k <= pixels; ++k) {
        // The second test skips the copy when the source row itself lies outside the image.
        if (top - k >= 0 && top < h) {
            std::memcpy(at(x0, top - k), at(x0, top), static_cast<std::size_t>(x1 - x0 + 1) * 4);
        }
        if (bottom + k < h && bottom >= 0) {
            std::memcpy(at(x0, bottom + k), at(x0, bottom),
                        static_cast<std::size_t>(x1 - x0 + 1) * 4);
        }
    }
}

}  // namespace tools
