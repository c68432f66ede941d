#pragma once

#include <cstddef>
#include <vector>

namespace fonts {

/// Places rectangles on one page with shelves, tallest first, for a deterministic layout.
///
/// Glyph pages are small (a hundred glyphs), so shelves waste little and keep the result
/// stable: the same sizes always give the same positions, which the byte-identical asset
/// rebuild depends on.
class AtlasPacker {
public:
    struct Box {
        int width = 0;
        int height = 0;
        int x = 0;  // filled in by pack()
        int y = 0;
    };

    /// Packs `boxes` (positions written back) with `spacing` pixels around each, on the
    /// smallest power-of-two page, width first, that holds them. Returns false when they do
    /// not fit on a page of `maxSide` × `maxSide`.
    static bool pack(std::vector<Box>& boxes, int spacing, int maxSide, int& pageWidth,
                     int& pageHeight);

private:
    static bool tryWidth(std::vector<Box>& boxes, const std::vector<std::size_t>& order,
                         int spacing, int width, int& usedHeight);
};

}  // namespace fonts
