/*
 * Checks the rectangle packer through its public calls: insert places one box or refuses it, used
 * lists the placed rectangles and freeRects the space left over. Each test packs boxes into fresh
 * pages and then inspects the outcome for bounds, overlap, turning, exact filling or
 * repeatability. The box sizes are fixed or come from generators with fixed seeds, so a failure
 * repeats on the next run.
 */
#include "tools/sheets/MaxRectsPacker.h"

#include <gtest/gtest.h>

#include <random>

using sheets::MaxRectsPacker;

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: x 0 with width 16
// beside x 16 fails at 16 < 16.
bool overlap(const MaxRectsPacker::Rect& a, const MaxRectsPacker::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

TEST(MaxRectsPacker, PlacementsStayInsideAndNeverOverlap) {
    std::mt19937 random(42);
    std::uniform_int_distribution<int> side(4, 120);
    MaxRectsPacker packer(512, 512);
    int placed = 0;
    for (int i = 0; i < 200; ++i) {
        MaxRectsPacker::Placement p;
        if (packer.insert(side(random), side(random), true, p)) {
            ++placed;
        }
    }
    ASSERT_GT(placed, 20);
    const auto& used = packer.used();
    long long area = 0;
    for (std::size_t i = 0; i < used.size(); ++i) {
        EXPECT_GE(used[i].x, 0);
        EXPECT_GE(used[i].y, 0);
        EXPECT_LE(used[i].x + used[i].width, 512);
        EXPECT_LE(used[i].y + used[i].height, 512);
        area += static_cast<long long>(used[i].width) * used[i].height;
        for (std::size_t j = i + 1; j < used.size(); ++j) {
            EXPECT_FALSE(overlap(used[i], used[j])) << i << " and " << j;
        }
    }
    // MaxRects on random boxes fills most of the page before it refuses.
    EXPECT_GT(area, 512LL * 512 * 7 / 10);
}

TEST(MaxRectsPacker, TurnsAnItemOnlyWhenAllowedAndUseful) {
    MaxRectsPacker tall(20, 100);
    MaxRectsPacker::Placement p;
    ASSERT_TRUE(tall.insert(100, 20, true, p));
    EXPECT_TRUE(p.rotated);
    // The stored rectangle has the turned size: the 100 × 20 item takes up 20 × 100 on the page.
    EXPECT_EQ(tall.used().front().width, 20);
    EXPECT_EQ(tall.used().front().height, 100);

    MaxRectsPacker fixed(20, 100);
    EXPECT_FALSE(fixed.insert(100, 20, false, p));
    EXPECT_TRUE(fixed.used().empty());

    MaxRectsPacker wide(100, 20);
    ASSERT_TRUE(wide.insert(100, 20, true, p));
    EXPECT_FALSE(p.rotated);
}

TEST(MaxRectsPacker, FillsExactlyAndRefusesWhenFull) {
    MaxRectsPacker packer(64, 64);
    MaxRectsPacker::Placement p;
    // Sixteen boxes of 16 × 16 cover 64 × 64 with nothing left over, which works only if the
    // packer adds no spacing of its own.
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(packer.insert(16, 16, false, p)) << i;
    }
    EXPECT_TRUE(packer.freeRects().empty());
    EXPECT_FALSE(packer.insert(1, 1, true, p));
    EXPECT_FALSE(packer.insert(0, 5, true, p));
}

TEST(MaxRectsPacker, SameInputGivesSameLayout) {
    auto run = [] {
        MaxRectsPacker packer(256, 256);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> side(3, 60);
        std::vector<MaxRectsPacker::Rect> out;
        for (int i = 0; i < 60; ++i) {
            MaxRectsPacker::Placement p;
            packer.insert(side(random), side(random), true, p);
        }
        // Returned by value, so the layout outlives the packer it came from.
        return packer.used();
    };
    EXPECT_EQ(run(), run());
}
