/*
 * Derives kerning from glyph bitmaps by comparing the gap of each pair with the gap between two
 * "H" stems. Shapes are added first; compute() then reduces them to edge profiles, measures the
 * narrowest gap row by row and turns part of the excess into a negative amount in em. Pairs are
 * only ever tightened, never pushed apart. All shapes must share the baseline convention and the
 * em size given to the constructor, or their rows and gaps would not compare.
 */
#include "OpticalKerning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fonts {

namespace {

// Characters whose pairs get kerned. Digits stay out: counters and scores line up in
// columns, so their advances must not depend on their neighbours.
constexpr const char* KERNED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,'!?:-\"|";

// Coverage at or above this (of 255) counts as ink.
constexpr int INK = 80;
// Edges are smeared over this many em vertically, so a diagonal stroke cannot slip past a
// neighbour's corner through a gap one scan line tall.
constexpr float SMEAR_EM = 0.05f;
// Share of the excess gap that kerning removes, and its limits (em).
constexpr float STRENGTH = 0.55f;
constexpr float MAX_KERN_EM = 0.12f;
constexpr float MIN_KERN_EM = 0.012f;

}  // namespace

OpticalKerning::OpticalKerning(float emPixels) : emPixels_(emPixels) {}

void OpticalKerning::addShape(char c, Shape shape) {
    shapes_[c] = std::move(shape);
}

// Finds the outermost ink of each row, then widens each edge to the extreme of the nearby rows.
// The infinities lose every min and max, so an empty row takes over a neighbour's edge if one is
// in reach.
OpticalKerning::Profile OpticalKerning::makeProfile(const Shape& shape) const {
    constexpr float INF = std::numeric_limits<float>::infinity();
    Profile raw;
    raw.advance = shape.advance;
    raw.firstRow = -shape.top;
    raw.leftEdge.assign(static_cast<size_t>(shape.height), INF);
    raw.rightEdge.assign(static_cast<size_t>(shape.height), -INF);
    for (int row = 0; row < shape.height; ++row) {
        for (int col = 0; col < shape.width; ++col) {
            if (shape.coverage[static_cast<size_t>(row * shape.width + col)] >= INK) {
                float x = static_cast<float>(shape.left + col);
                raw.leftEdge[static_cast<size_t>(row)] =
                    std::min(raw.leftEdge[static_cast<size_t>(row)], x);
                // The right edge is the far side of the pixel, hence the extra 1.
                raw.rightEdge[static_cast<size_t>(row)] =
                    std::max(raw.rightEdge[static_cast<size_t>(row)], x + 1.0f);
            }
        }
    }
    // At 200 pixels per em this is 10 rows each way; at least one row is used at small sizes.
    int smear = std::max(1, static_cast<int>(std::lround(SMEAR_EM * emPixels_)));
    // Reads from `raw` and writes to `out`: smearing in place would carry an edge on from row to
    // row, far beyond the intended reach.
    Profile out = raw;
    for (int row = 0; row < shape.height; ++row) {
        for (int d = -smear; d <= smear; ++d) {
            int other = row + d;
            if (other < 0 || other >= shape.height) {
                continue;
            }
            out.leftEdge[static_cast<size_t>(row)] = std::min(
                out.leftEdge[static_cast<size_t>(row)], raw.leftEdge[static_cast<size_t>(other)]);
            out.rightEdge[static_cast<size_t>(row)] = std::max(
                out.rightEdge[static_cast<size_t>(row)], raw.rightEdge[static_cast<size_t>(other)]);
        }
    }
    return out;
}

// Rows are matched by their distance from the baseline, not by index. When no inked rows coincide,
// `meets` is false and the result is infinity, so callers must test the flag first.
float OpticalKerning::closestApproach(const Profile& a, const Profile& b, bool& meets) {
    meets = false;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < a.rightEdge.size(); ++i) {
        if (!std::isfinite(a.rightEdge[i])) {
            continue;
        }
        long row = a.firstRow + static_cast<long>(i);
        long j = row - b.firstRow;
        if (j < 0 || j >= static_cast<long>(b.leftEdge.size()) ||
            !std::isfinite(b.leftEdge[static_cast<size_t>(j)])) {
            continue;
        }
        // Space left after the first glyph plus space before the second: advance 20, right edge 18
        // and left edge 1.5 give 3.5 pixels.
        float gap = (a.advance - a.rightEdge[i]) + b.leftEdge[static_cast<size_t>(j)];
        best = std::min(best, gap);
        meets = true;
    }
    return best;
}

std::map<std::pair<char, char>, float> OpticalKerning::compute() const {
    std::map<std::pair<char, char>, float> pairs;
    auto stem = shapes_.find('H');
    if (stem == shapes_.end()) {
        return pairs;
    }
    std::map<char, Profile> profiles;
    for (const char* c = KERNED; *c; ++c) {
        auto it = shapes_.find(*c);
        if (it != shapes_.end()) {
            profiles.emplace(*c, makeProfile(it->second));
        }
    }
    Profile stemProfile = makeProfile(stem->second);
    bool meets = false;
    float reference = closestApproach(stemProfile, stemProfile, meets);
    if (!meets) {
        return pairs;
    }
    // Pairs are ordered, so "AV" and "VA" are measured separately, and a character is also paired
    // with itself.
    for (const auto& [first, a] : profiles) {
        for (const auto& [second, b] : profiles) {
            float gap = closestApproach(a, b, meets);
            if (!meets || gap <= reference) {
                continue;
            }
            // At 100 pixels per em with a reference of 10, a gap of 20 gives 0.055 em and a gap of
            // 40 is capped from 0.165 to 0.12. A gap of 12 gives 0.011, below the minimum, and is
            // left out.
            float kernEm = std::min((gap - reference) * STRENGTH / emPixels_, MAX_KERN_EM);
            if (kernEm >= MIN_KERN_EM) {
                pairs[{first, second}] = -kernEm;
            }
        }
    }
    return pairs;
}

}  // namespace fonts
