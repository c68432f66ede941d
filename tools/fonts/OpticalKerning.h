#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fonts {

/// Kerning pairs measured from the glyphs' shapes, for faces that carry no kerning table.
///
/// Each glyph is reduced to its left and right edge per scan line (relative to the pen); a
/// pair whose closest approach is wider than that of two straight stems ("HH") is pulled
/// together by part of the excess. The measurement runs once at a fixed reference size, so
/// every resolution bucket gets the same pairs, only scaled.
class OpticalKerning {
public:
    /// One glyph's coverage at the reference size.
    struct Shape {
        int left = 0;  // pen to the bitmap's left edge, pixels
        int top = 0;   // baseline to the bitmap's top row, pixels (up is positive)
        int width = 0;
        int height = 0;
        float advance = 0.0f;
        std::vector<unsigned char> coverage;  // width × height, rows top to bottom
    };

    /// `emPixels`: the reference size the shapes were rendered at.
    explicit OpticalKerning(float emPixels);

    void addShape(char c, Shape shape);

    /// Kerning in em units for every pair of the kerned characters that needs one; pairs
    /// that need none are left out. Needs an "H" among the shapes (the stem reference).
    std::map<std::pair<char, char>, float> compute() const;

private:
    struct Profile {
        int firstRow = 0;             // baseline-relative row of the first entry (down is positive)
        std::vector<float> leftEdge;  // pen-relative, +inf on empty rows
        std::vector<float> rightEdge;  // pen-relative, -inf on empty rows
        float advance = 0.0f;
    };

    Profile makeProfile(const Shape& shape) const;
    /// The narrowest gap between `a` followed by `b`, or a negative number when their rows
    /// never meet.
    static float closestApproach(const Profile& a, const Profile& b, bool& meets);

    float emPixels_;
    std::map<char, Shape> shapes_;
};

}  // namespace fonts
