// Checks the sheets the build made for every bucket: complete, consistent with their plists,
// sized for the layout, encrypted with the configured key, and the normal map in the gem
// sheet's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "SheetTestUtil.h"
#include "TextureKey.h"
#include "engine/render/TextureContainer.h"
#include "support/CaseName.h"
#include "tools/common/OutputFile.h"
#include "tools/sheets/FrameList.h"

using engine::TextureContainer;
using sheets::FrameList;

namespace {

struct Bucket {
    const char* name;
    int scale;
};
const Bucket BUCKETS[] = {{"mdpi", 1}, {"hdpi", 2}, {"xhdpi", 4}};

void PrintTo(const Bucket& bucket, std::ostream* os) {
    *os << bucket.name;
}

std::string assetPath(const Bucket& b, const std::string& file) {
    return std::string(MIRAVEL_BINARY_DIR) + "/assets/" + b.name + "/" + file;
}

void useConfiguredKey() {
    TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
    TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
    TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
}

struct Sheet {
    std::string plistFile;
    sheet_test::Plist plist;
    TextureContainer::Decoded texture;
};

// Every sheet of a bucket by plist name, textures decoded with the configured key.
class BuiltSheets : public ::testing::TestWithParam<Bucket> {
protected:
    void SetUp() override {
        useConfiguredKey();
        std::string error;
        ASSERT_TRUE(list_.load(MIRAVEL_SOURCE_DIR "/art/frames.txt", &error)) << error;
    }

    Sheet load(const std::string& plistFile) {
        Sheet sheet;
        sheet.plistFile = plistFile;
        sheet.plist =
            sheet_test::readPlist(tools::OutputFile::read(assetPath(GetParam(), plistFile)));
        if (sheet.plist.ok) {
            sheet.texture = TextureContainer::decode(
                tools::OutputFile::read(assetPath(GetParam(), sheet.plist.texture)));
        }
        return sheet;
    }

    std::vector<Sheet> mainParts() {
        std::vector<Sheet> parts;
        for (int i = 0; i < 8; ++i) {
            const std::string file = "tidewell_" + std::to_string(i) + ".plist";
            if (!std::filesystem::exists(assetPath(GetParam(), file))) {
                break;
            }
            parts.push_back(load(file));
        }
        return parts;
    }

    // Design size of a frame as the built plists give it.
    std::map<std::string, std::pair<float, float>> designSizes() {
        std::map<std::string, std::pair<float, float>> sizes;
        auto add = [&](const Sheet& s) {
            for (const auto& [name, f] : s.plist.frames) {
                sizes[name] = {static_cast<float>(f.width) / GetParam().scale,
                               static_cast<float>(f.height) / GetParam().scale};
            }
        };
        for (const auto& s : mainParts()) {
            add(s);
        }
        add(load("crystal.plist"));
        add(load("splash.plist"));
        return sizes;
    }

    FrameList list_;
};

}  // namespace

TEST_P(BuiltSheets, EveryListedFrameIsInExactlyOneSheetOfItsKind) {
    const auto parts = mainParts();
    ASSERT_GE(parts.size(), 1u);
    ASSERT_LE(parts.size(), 8u);
    // No part after a gap: the catalog loads parts 1 … 7 only where they exist.
    for (int i = static_cast<int>(parts.size()); i < 8; ++i) {
        EXPECT_FALSE(std::filesystem::exists(
            assetPath(GetParam(), "tidewell_" + std::to_string(i) + ".pvr.ccz")));
    }
    std::multiset<std::string> mainNames;
    for (const auto& part : parts) {
        ASSERT_TRUE(part.plist.ok) << part.plistFile;
        for (const auto& entry : part.plist.frames) {
            mainNames.insert(entry.first);
        }
    }
    std::multiset<std::string> expected;
    for (const auto& f : list_.framesOf(FrameList::Sheet::Main)) {
        expected.insert(f.name);
    }
    EXPECT_EQ(mainNames, expected);

    const Sheet crystal = load("crystal.plist");
    ASSERT_TRUE(crystal.plist.ok);
    ASSERT_EQ(crystal.plist.frames.size(), 12u);
    for (int type = 1; type <= 12; ++type) {
        char name[32];
        std::snprintf(name, sizeof name, "crystal/%02d/crystal", type);
        EXPECT_EQ(crystal.plist.frames.count(name), 1u) << name;
    }
    const Sheet splash = load("splash.plist");
    ASSERT_TRUE(splash.plist.ok);
    EXPECT_EQ(splash.plist.frames.size(), 1u);
    EXPECT_EQ(splash.plist.frames.count("splash"), 1u);
}

TEST_P(BuiltSheets, TexturesDecodeWithTheKeyAndHoldTheirFrames) {
    auto sheets = mainParts();
    sheets.push_back(load("crystal.plist"));
    sheets.push_back(load("splash.plist"));
    int rotated = 0;
    int trimmed = 0;
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.plistFile);
        ASSERT_TRUE(s.texture.ok()) << s.texture.error;
        EXPECT_EQ(s.plist.format, 2);
        EXPECT_EQ(static_cast<int>(s.texture.width), s.plist.width);
        EXPECT_EQ(static_cast<int>(s.texture.height), s.plist.height);
        EXPECT_LE(s.plist.width, GetParam().scale > 2 ? 4096 : 2048);
        EXPECT_EQ(s.plist.texture, s.plistFile.substr(0, s.plistFile.size() - 6) + ".pvr.ccz");
        for (const auto& [name, f] : s.plist.frames) {
            const int w = f.rotated ? f.h : f.w;
            const int h = f.rotated ? f.w : f.h;
            EXPECT_GE(f.x, 0) << name;
            EXPECT_LE(f.x + w, s.plist.width) << name;
            EXPECT_LE(f.y + h, s.plist.height) << name;
            EXPECT_LE(f.sx + f.sw, f.width) << name;
            EXPECT_LE(f.sy + f.sh, f.height) << name;
            rotated += f.rotated ? 1 : 0;
            trimmed += (f.sw < f.width || f.sh < f.height) ? 1 : 0;
        }
    }
    // The real sheets use both of the packer's space savers.
    EXPECT_GT(rotated, 0);
    EXPECT_GT(trimmed, 0);
}

TEST_P(BuiltSheets, AWrongKeyFailsCleanly) {
    const std::string bytes = tools::OutputFile::read(assetPath(GetParam(), "crystal.pvr.ccz"));
    TextureContainer::Header header;
    ASSERT_TRUE(TextureContainer::readHeader(bytes, header));
    EXPECT_TRUE(header.isEncrypted());
    TextureContainer::setKeyPart(3, miravel::texture_key::PART_3 ^ 0x80000000u);
    const auto decoded = TextureContainer::decode(bytes);
    useConfiguredKey();
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.rgba.empty());
    EXPECT_TRUE(TextureContainer::decode(bytes).ok());
}

TEST_P(BuiltSheets, NormalMapMirrorsTheGemSheetLayout) {
    const Sheet crystal = load("crystal.plist");
    ASSERT_TRUE(crystal.texture.ok()) << crystal.texture.error;
    const auto normals = TextureContainer::decode(
        tools::OutputFile::read(assetPath(GetParam(), "crystal_n.pvr.ccz")));
    ASSERT_TRUE(normals.ok()) << normals.error;
    ASSERT_EQ(normals.width, crystal.texture.width);
    ASSERT_EQ(normals.height, crystal.texture.height);
    // Same rectangles, rotation and trim: the coverage is identical pixel for pixel.
    std::size_t covered = 0;
    for (std::size_t i = 3; i < normals.rgba.size(); i += 4) {
        ASSERT_EQ(normals.rgba[i], crystal.texture.rgba[i]) << "pixel " << i / 4;
        covered += normals.rgba[i] > 0 ? 1 : 0;
    }
    EXPECT_GT(covered, 12u * 40 * 40 * GetParam().scale * GetParam().scale);
    // Where the gems are, the map holds unit normals facing the viewer, and facets that lean.
    int leaning = 0;
    for (std::size_t i = 0; i < normals.rgba.size(); i += 4) {
        if (normals.rgba[i + 3] != 255) {
            continue;
        }
        const float x = normals.rgba[i] / 127.5f - 1;
        const float y = normals.rgba[i + 1] / 127.5f - 1;
        const float z = normals.rgba[i + 2] / 127.5f - 1;
        ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 0.03f);
        ASSERT_GT(z, 0.0f);
        leaning += std::hypot(x, y) > 0.4f ? 1 : 0;
    }
    EXPECT_GT(leaning, static_cast<int>(covered / 5));
}

TEST_P(BuiltSheets, StandaloneTexturesArePowerOfTwoTilesWithoutSeams) {
    for (const char* file : {"modalbackground.pvr.ccz", "tutorialbackground.pvr.ccz"}) {
        SCOPED_TRACE(file);
        const auto t =
            TextureContainer::decode(tools::OutputFile::read(assetPath(GetParam(), file)));
        ASSERT_TRUE(t.ok()) << t.error;
        EXPECT_EQ(t.width, 128u * GetParam().scale);
        EXPECT_EQ(t.height, t.width);
        EXPECT_EQ(t.width & (t.width - 1), 0u);
        // The wrap from the last column to the first is no harder a step than neighbouring
        // columns inside the tile (and the same for rows).
        auto px = [&](std::uint32_t x, std::uint32_t y, int c) {
            return static_cast<int>(t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4 + c]);
        };
        auto columnStep = [&](std::uint32_t a, std::uint32_t b) {
            double sum = 0;
            for (std::uint32_t y = 0; y < t.height; ++y) {
                for (int c = 0; c < 4; ++c) {
                    sum += std::abs(px(a, y, c) - px(b, y, c));
                }
            }
            return sum / t.height;
        };
        auto rowStep = [&](std::uint32_t a, std::uint32_t b) {
            double sum = 0;
            for (std::uint32_t x = 0; x < t.width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    sum += std::abs(px(x, a, c) - px(x, b, c));
                }
            }
            return sum / t.width;
        };
        double inside = 0;
        for (std::uint32_t x = 1; x < t.width; ++x) {
            inside = std::max(inside, columnStep(x - 1, x));
        }
        EXPECT_LE(columnStep(t.width - 1, 0), inside * 1.5 + 1.0);
        inside = 0;
        for (std::uint32_t y = 1; y < t.height; ++y) {
            inside = std::max(inside, rowStep(y - 1, y));
        }
        EXPECT_LE(rowStep(t.height - 1, 0), inside * 1.5 + 1.0);
    }
}

// The sizes the layout depends on, read back from the built plists in design units.
TEST_P(BuiltSheets, FramesFitTheLayout) {
    const auto size = designSizes();
    auto expectSize = [&](const std::string& name, float w, float h) {
        ASSERT_EQ(size.count(name), 1u) << name;
        EXPECT_FLOAT_EQ(size.at(name).first, w) << name;
        EXPECT_FLOAT_EQ(size.at(name).second, h) << name;
    };
    // A gem node is 85 × 85 with the picture at its centre.
    for (int type = 1; type <= 12; ++type) {
        char name[32];
        std::snprintf(name, sizeof name, "crystal/%02d/crystal", type);
        expectSize(name, 85, 85);
    }
    // Buttons live in 100 × 100; the gauge window spans 20 … 80 of it.
    for (const char* name :
         {"button/cheat", "button/cheat_highlight", "button/upgrade", "button/upgrade_highlight",
          "progress/miravel", "progress/miravel_highlight"}) {
        expectSize(name, 100, 100);
    }
    expectSize("button/cheat_progress", 60, 60);
    expectSize("button/upgrade_progress", 60, 60);
    // Tutorial highlights are exactly their holes.
    expectSize("tutorial/cell_selection", 110, 110);              // 30–140 × 240–350
    expectSize("tutorial/horizontal_swipe_selection", 450, 110);  // full width × 240–350
    expectSize("tutorial/vertical_swipe_selection", 110, 340);    // 30–140 × 75–415
    expectSize("tutorial/progress_selection", 450, 150);          // full width × 445–595
    expectSize("tutorial/button_selection", 90, 90);              // cx ± 45 × 533–623
    expectSize("tutorial/power_selection", 230, 80);              // cx ± 115, 33 ± 40
    // Panel buttons and statistic rows: icon at (40, 37), text from 75, in the 330 view.
    for (const char* name : {"modal/button/border", "modal/button/border_highlighted",
                             "modal/button/border_shadow", "modal/statistic/background"}) {
        expectSize(name, 300, 74);
    }

    // The board picture, centred at (W/2 − 2, 260), holds every cell (centre from the base
    // point (W/2 − 140, 104) plus the column and row offsets, ± half a cell).
    const float columns[] = {1, 93, 185, 278};
    const float rows[] = {3, 95, 185, 275};
    const auto grid = size.at("grid/grid");
    const float left = 223 - grid.first / 2, right = 223 + grid.first / 2;
    const float bottom = 260 - grid.second / 2, top = 260 + grid.second / 2;
    for (float cx : columns) {
        EXPECT_GE(85 + cx - 45, left);
        EXPECT_LE(85 + cx + 45, right);
    }
    for (float cy : rows) {
        EXPECT_GE(104 + cy - 45, bottom);
        EXPECT_LE(104 + cy + 45, top);
    }
    // Selection and disabled marks cover one cell, no more than the pitch.
    for (const char* name : {"grid/selector", "grid/disabler"}) {
        EXPECT_GE(size.at(name).first, 90);
        EXPECT_LE(size.at(name).first, 92);
        EXPECT_EQ(size.at(name).first, size.at(name).second);
    }

    // The three bands, centred at 200, 487.5 and 687.5, tile the 450 × 800 screen.
    struct Band {
        const char* name;
        float centre;
    };
    float covered = 0;
    for (const Band& b :
         {Band{"background/blue_bottom", 200}, Band{"background/blue_middle", 487.5f},
          Band{"background/blue_top", 687.5f}}) {
        const auto s = size.at(b.name);
        EXPECT_EQ(s.first, 450) << b.name;
        EXPECT_LE(b.centre - s.second / 2, covered) << b.name << " leaves a gap below it";
        covered = b.centre + s.second / 2;
    }
    EXPECT_GE(covered, 800);
    EXPECT_EQ(size.at("background/border_bottom").first, 450);
    EXPECT_EQ(size.at("background/border_top").first, 450);
    EXPECT_GE(200 + size.at("background/border_bottom").second / 2,
              600 - size.at("background/border_top").second / 2);

    // Panel frame: halves at 144 and −145 around the 330 × 495 view centred at −41.
    const auto upper = size.at("modal/border_top");
    const auto lower = size.at("modal/border_bottom");
    EXPECT_GT(upper.first, 330);
    EXPECT_GT(lower.first, 330);
    EXPECT_GE(144 + upper.second / 2, -41 + 495 / 2.0f);
    EXPECT_LE(-145 - lower.second / 2, -41 - 495 / 2.0f);
    EXPECT_GE(-145 + lower.second / 2, 144 - upper.second / 2);
    // The close button at (166, 261) sits inside the frame's header.
    EXPECT_LE(166 + 28, upper.first / 2 + 10);
    EXPECT_LE(261, 144 + upper.second / 2);

    // The splash fills the 450 × 800 screen.
    expectSize("splash", 450, 800);
}

INSTANTIATE_TEST_SUITE_P(Buckets, BuiltSheets, ::testing::ValuesIn(BUCKETS), CaseName());
