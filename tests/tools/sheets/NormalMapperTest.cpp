/*
 * Builds normal maps from simple drawn shapes and reads single pixels back as vectors to see which
 * way the surface leans. A square is checked at three scales for the direction of its sides and
 * its flat middle, a disc for slopes that fall into eight directions, and empty input for what
 * comes back. Colours are packed with red in the top byte and alpha in the lowest, in the shapes
 * drawn here as well as in the maps read.
 */
#include "tools/sheets/NormalMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using sheets::NormalMapper;

namespace {

struct Normal {
    float x, y, z;
    int alpha;
};

// Unpacks a map pixel: each colour byte from 0 to 255 becomes a component from -1 to 1, so 0 gives
// -1 and 255 gives 1. Zero falls between bytes 127 and 128, so a flat component reads as about
// ±0.004 and needs a tolerance.
Normal normalAt(const engine::Image& map, int x, int y) {
    const std::uint32_t p = map.getPixel(x, y);
    auto channel = [&](int shift) { return static_cast<float>((p >> shift) & 0xffu) / 127.5f - 1; };
    return {channel(24), channel(16), channel(8), static_cast<int>(p & 0xffu)};
}

// Size and margin are in unscaled units and are multiplied by scale, so the same unit position
// times scale hits the same spot of the shape at every scale. Pixels in the margin are never set.
engine::Image square(int size, int margin, int scale) {
    engine::Image image(size * scale, size * scale);
    for (int y = margin * scale; y < (size - margin) * scale; ++y) {
        for (int x = margin * scale; x < (size - margin) * scale; ++x) {
            image.setPixel(x, y, 0x80c0ffffu);
        }
    }
    return image;
}

}  // namespace

// A square cut is a pyramid: four facets leaning out towards their own edge, a flat table.
TEST(NormalMapper, SquareFacetsFaceTheirEdgesInSpriteSpace) {
    for (int scale : {1, 2, 4}) {
        SCOPED_TRACE(scale);
        const auto gem = square(60, 5, scale);
        const auto map = NormalMapper::build(gem, scale, 0);
        ASSERT_EQ(map.getWidth(), gem.getWidth());
        ASSERT_EQ(map.getHeight(), gem.getHeight());
        const int s = scale;
        // The opaque square runs from 5 to 55 units. At scale 1, pixels 9 and 50 have their
        // centres 4.5 units inside the left and right edges, well out on the slopes; 30 is in the
        // flat middle.
        const Normal left = normalAt(map, 9 * s, 30 * s);
        const Normal right = normalAt(map, 50 * s, 30 * s);
        const Normal top = normalAt(map, 30 * s, 9 * s);  // image row near the top
        const Normal bottom = normalAt(map, 30 * s, 50 * s);
        const Normal centre = normalAt(map, 30 * s, 30 * s);
        EXPECT_LT(left.x, -0.5f);
        EXPECT_NEAR(left.y, 0.0f, 0.1f);
        EXPECT_GT(right.x, 0.5f);
        // y is up in the sprite: the facet at the top of the picture leans upwards.
        EXPECT_GT(top.y, 0.5f);
        EXPECT_NEAR(top.x, 0.0f, 0.1f);
        EXPECT_LT(bottom.y, -0.5f);
        EXPECT_NEAR(centre.x, 0.0f, 0.02f);
        EXPECT_NEAR(centre.y, 0.0f, 0.02f);
        EXPECT_GT(centre.z, 0.98f);
        for (const Normal& n : {left, right, top, bottom, centre}) {
            EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 0.02f);
            EXPECT_EQ(n.alpha, 255);
        }
        // Outside the gem the map is as transparent as the gem.
        EXPECT_EQ(normalAt(map, 1, 1).alpha, 0);
    }
}

TEST(NormalMapper, FacetCountSnapsTheSlopeDirections) {
    const int size = 80;
    engine::Image disc(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - size / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - size / 2.0f;
            if (dx * dx + dy * dy < 36.0f * 36.0f) {
                disc.setPixel(x, y, 0xffffffffu);
            }
        }
    }
    const auto map = NormalMapper::build(disc, 1, 8);
    std::set<int> directions;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Normal n = normalAt(map, x, y);
            // The sideways length of the normal tells slope from table: flat pixels have no
            // meaningful direction and would spoil the angle check.
            if (n.alpha == 255 && std::hypot(n.x, n.y) > 0.5f) {
                const float angle = std::atan2(n.y, n.x) * 180.0f / 3.14159265f;
                // Adding 360 keeps the angle positive before rounding, and the modulo joins both
                // ends of the circle: -180 gives 4, and 180 gives 12, which is 4 again.
                directions.insert(static_cast<int>(std::lround((angle + 360.0f) / 45.0f)) % 8);
                // The signed distance to the nearest multiple of 45 degrees: 133 gives -2, as 135
                // is nearest.
                const float off = std::remainder(angle, 45.0f);
                EXPECT_NEAR(off, 0.0f, 4.0f) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(directions.size(), 8u);
}

TEST(NormalMapper, EmptyInputGivesEmptyMap) {
    EXPECT_TRUE(NormalMapper::build(engine::Image(), 1, 0).isEmpty());
    // A scale of zero is answered with an empty map even though the image has pixels.
    EXPECT_TRUE(NormalMapper::build(engine::Image(4, 4), 0, 0).isEmpty());
    // A wholly transparent image is not empty input: it gets a real map whose alpha is zero.
    const auto clear = NormalMapper::build(engine::Image(8, 8), 1, 0);
    ASSERT_FALSE(clear.isEmpty());
    EXPECT_EQ(clear.getPixel(4, 4) & 0xffu, 0u);
}
