/*
 * Tests the path from frame pictures to finished sheets: trimOf finds the part worth storing, pack
 * assigns each frame a page and position, compose draws a page and SheetPlist::write describes it.
 * The main test runs these steps in that order and then reverses them, rebuilding the pictures
 * from page and plist to compare them pixel by pixel. Inputs, source images and the fixed flags
 * are parallel lists, tied together by index.
 */
#include "tools/sheets/SheetPacker.h"

#include <gtest/gtest.h>

#include "SheetTestUtil.h"
#include "tools/sheets/SheetPlist.h"

using sheets::SheetPacker;

namespace {

// A frame picture: an opaque, position-coded block inside a transparent margin.
engine::Image picture(int w, int h, int left, int top, int right, int bottom, int seed) {
    // The unset margin pixels keep the image's initial value, which the tests rely on being
    // transparent.
    engine::Image image(w, h);
    for (int y = top; y < h - bottom; ++y) {
        for (int x = left; x < w - right; ++x) {
            // 37 and 53 are odd, so within one frame no two columns below 256 share a red value
            // and no two rows a green one. A shift of one pixel or a wrong turn therefore shows up
            // in the comparison, and the seed tells frames apart.
            const auto r = static_cast<std::uint32_t>((x * 37 + seed * 11) & 0xff);
            const auto g = static_cast<std::uint32_t>((y * 53 + seed * 29) & 0xff);
            const auto b = static_cast<std::uint32_t>((seed * 71) & 0xff);
            image.setPixel(x, y, (r << 24) | (g << 16) | (b << 8) | 0xffu);
        }
    }
    return image;
}

}  // namespace

TEST(SheetPacker, TrimKeepsOpaqueBoundsWithWholePixelOffsets) {
    // The last four numbers are the transparent margins, so {20, 20, 3, 4, 5, 6} has an opaque
    // block of 12 × 10 at (3, 4).
    struct Case {
        int w, h, left, top, right, bottom;
    };
    const Case cases[] = {
        {20, 20, 0, 0, 0, 0}, {20, 20, 3, 4, 5, 6}, {21, 20, 3, 4, 5, 6},
        {20, 21, 2, 2, 2, 3}, {9, 9, 0, 0, 8, 8},   {10, 10, 9, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " margins " << c.left << ","
                                        << c.top << "," << c.right << "," << c.bottom);
        const auto image = picture(c.w, c.h, c.left, c.top, c.right, c.bottom, 1);
        const auto trim = SheetPacker::trimOf(image, false);
        // Covers every opaque pixel…
        EXPECT_LE(trim.x, c.left);
        EXPECT_LE(trim.y, c.top);
        EXPECT_GE(trim.x + trim.width, c.w - c.right);
        EXPECT_GE(trim.y + trim.height, c.h - c.bottom);
        // …by at most one extra pixel per axis, which keeps the offsets whole.
        EXPECT_LE(trim.width - (c.w - c.left - c.right), 1);
        EXPECT_LE(trim.height - (c.h - c.top - c.bottom), 1);
        // The trimmed centre is (2x + width - full width) / 2 away from the full one, so an even
        // difference makes the offset whole. With w 10 and left 9 the block is 1 wide and 10 - 1
        // is odd, so the trim must be 2 wide and grow to the left, to x 8.
        EXPECT_EQ((c.w - trim.width) % 2, 0);
        EXPECT_EQ((c.h - trim.height) % 2, 0);
        EXPECT_GE(trim.x, 0);
        EXPECT_LE(trim.x + trim.width, c.w);
        // With the flag set, trimming is off and the whole frame is kept.
        EXPECT_EQ(SheetPacker::trimOf(image, true), (SheetPacker::Rect{0, 0, c.w, c.h}));
    }
    // A frame without any opaque pixel keeps its full size instead of shrinking to nothing.
    EXPECT_EQ(SheetPacker::trimOf(engine::Image(6, 4), false), (SheetPacker::Rect{0, 0, 6, 4}));
}

// Pack, compose and describe a set of frames, then rebuild every frame from the page and the
// plist alone: the plist's rotation and trim bookkeeping must give back the original.
TEST(SheetPacker, PlistDescribesExactlyWhatThePagesHold) {
    std::vector<engine::Image> images;
    std::vector<SheetPacker::Input> inputs;
    std::vector<bool> fixed;
    for (int i = 0; i < 30; ++i) {
        // Widths are at least 6 and the side margins add up to at most 3 + 2, so every picture
        // keeps some opaque pixels. Every fifth frame is 40 taller.
        const int w = 6 + (i * 7) % 40;
        const int h = 6 + (i * 13) % 50 + (i % 5 == 0 ? 40 : 0);
        const bool isFixed = i % 9 == 4;
        images.push_back(picture(w, h, i % 4, i % 3, (i + 1) % 3, i % 2, i));
        fixed.push_back(isFixed);
        // The number starts at 100 so that it always has three digits; the loop over the plist
        // turns it back into the index. The last field permits turning, which fixed frames forbid.
        inputs.push_back({"frame/" + std::to_string(100 + i), w, h,
                          SheetPacker::trimOf(images.back(), isFixed), !isFixed});
    }
    std::vector<SheetPacker::Page> pages;
    std::vector<SheetPacker::Packed> packed;
    std::string error;
    ASSERT_TRUE(SheetPacker::pack(inputs, 128, 8, pages, packed, &error)) << error;
    ASSERT_GE(pages.size(), 2u) << "the set is meant to need several pages";

    // The pointers are taken only once the image list is complete, because growing the vector
    // could move its elements.
    std::vector<const engine::Image*> sources;
    for (const auto& image : images) {
        sources.push_back(&image);
    }
    int rotated = 0;
    int trimmed = 0;
    std::size_t described = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const engine::Image page = SheetPacker::compose(pages[p], packed, sources);
        EXPECT_EQ(page.getWidth(), pages[p].width);
        EXPECT_LE(page.getWidth(), 128);
        // Clearing the lowest set bit leaves zero only when there was just one: 128 & 127 is 0,
        // but 96 & 95 is 64.
        EXPECT_EQ(page.getWidth() & (page.getWidth() - 1), 0) << "power of two";
        EXPECT_EQ(page.getHeight() & (page.getHeight() - 1), 0) << "power of two";
        const auto plist =
            sheet_test::readPlist(sheets::SheetPlist::write(pages[p], packed, "page.pvr.ccz"));
        ASSERT_TRUE(plist.ok);
        EXPECT_EQ(plist.format, 2);
        EXPECT_EQ(plist.width, page.getWidth());
        EXPECT_EQ(plist.height, page.getHeight());
        EXPECT_EQ(plist.texture, "page.pvr.ccz");
        // Frames are counted over all pages, so one that is missing from its plist or listed on
        // two pages makes the total differ from the input count.
        described += plist.frames.size();

        for (const auto& [name, f] : plist.frames) {
            SCOPED_TRACE(name);
            // Skips the six characters of "frame/", so "frame/117" gives index 17.
            const std::size_t index = static_cast<std::size_t>(std::stoi(name.substr(6)) - 100);
            const engine::Image& original = images[index];
            EXPECT_EQ(f.width, original.getWidth());
            EXPECT_EQ(f.height, original.getHeight());
            // The plist gives the unturned size even for a turned frame; on the page that frame is
            // f.h wide and f.w high.
            EXPECT_EQ(f.w, f.sw);
            EXPECT_EQ(f.h, f.sh);
            // Both sides are doubled to stay in whole numbers. Width 20 with sx 3 and sw 12 gives
            // 6 + 12 - 20 = -2, an offset of -1. The vertical formula has the opposite sign
            // because offsets count upwards while image rows count downwards.
            EXPECT_EQ(f.ox * 2, 2 * f.sx + f.sw - f.width);
            EXPECT_EQ(f.oy * 2, f.height - 2 * f.sy - f.sh);
            if (fixed[index]) {
                EXPECT_FALSE(f.rotated);
                EXPECT_EQ(f.sw, f.width);
                EXPECT_EQ(f.sh, f.height);
            }
            rotated += f.rotated ? 1 : 0;
            trimmed += (f.sw != f.width || f.sh != f.height) ? 1 : 0;
            // Every pixel of the untrimmed image, from the page.
            for (int y = 0; y < f.height; ++y) {
                for (int x = 0; x < f.width; ++x) {
                    const int ix = x - f.sx;
                    const int iy = y - f.sy;
                    // Pixels outside the stored part must be fully zero in the original, colour
                    // included.
                    std::uint32_t got = 0;
                    if (ix >= 0 && iy >= 0 && ix < f.w && iy < f.h) {
                        // A turned frame is stored a quarter turn clockwise: its top row becomes
                        // the rightmost column. With f.h 10, the top left pixel is found at f.x +
                        // 9, f.y.
                        got = f.rotated ? page.getPixel(f.x + (f.h - 1 - iy), f.y + ix)
                                        : page.getPixel(f.x + ix, f.y + iy);
                    }
                    ASSERT_EQ(got, original.getPixel(x, y)) << "at " << x << "," << y;
                }
            }
            // Edge extrusion: the pixel just left of the stored region repeats its edge.
            const int sw = f.rotated ? f.h : f.w;
            if (f.x > 0) {
                EXPECT_EQ(page.getPixel(f.x - 1, f.y), page.getPixel(f.x, f.y));
                EXPECT_EQ(page.getPixel(f.x + sw, f.y), page.getPixel(f.x + sw - 1, f.y));
            }
        }
    }
    EXPECT_EQ(described, inputs.size());
    // Without at least one turned and one trimmed frame, the checks above would pass without
    // testing that bookkeeping.
    EXPECT_GT(rotated, 0);
    EXPECT_GT(trimmed, 0);

    // No two stored regions, grown by their extrusion and half the padding, overlap.
    for (std::size_t i = 0; i < packed.size(); ++i) {
        for (std::size_t j = i + 1; j < packed.size(); ++j) {
            if (packed[i].page != packed[j].page) {
                continue;
            }
            // Two grown boxes that do not overlap leave a gap of at least 2 * g between the stored
            // regions along one axis. The trim is in unturned measures, so its sides are swapped
            // first.
            auto grown = [](const SheetPacker::Packed& p) {
                const int w = p.rotated ? p.trim.height : p.trim.width;
                const int h = p.rotated ? p.trim.width : p.trim.height;
                const int g = SheetPacker::EXTRUDE + SheetPacker::PADDING / 2;
                return SheetPacker::Rect{p.x - g, p.y - g, w + 2 * g, h + 2 * g};
            };
            const auto a = grown(packed[i]);
            const auto b = grown(packed[j]);
            const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width &&
                                 a.y < b.y + b.height && b.y < a.y + a.height;
            EXPECT_FALSE(overlap) << packed[i].name << " and " << packed[j].name;
        }
    }
}

TEST(SheetPacker, ReportsFramesThatCannotFit) {
    std::vector<SheetPacker::Page> pages;
    std::vector<SheetPacker::Packed> packed;
    std::string error;
    // 300 units exceed the page limit of 128 and turning is off, so no page can hold it; the error
    // must name the frame.
    const std::vector<SheetPacker::Input> huge = {{"big", 300, 10, {0, 0, 300, 10}, false}};
    EXPECT_FALSE(SheetPacker::pack(huge, 128, 8, pages, packed, &error));
    EXPECT_NE(error.find("big"), std::string::npos);

    std::vector<SheetPacker::Input> many;
    for (int i = 0; i < 10; ++i) {
        // Two sides of 100 do not fit into 128, so each frame needs its own page and ten frames
        // exceed the limit of three.
        many.push_back({"f" + std::to_string(i), 100, 100, {0, 0, 100, 100}, true});
    }
    EXPECT_FALSE(SheetPacker::pack(many, 128, 3, pages, packed, &error));
    EXPECT_NE(error.find("3 pages"), std::string::npos);
}
