// The baked fonts as the engine's labels read them: accepted by the font parser, every game
// text typeset without a missing glyph, and the same size on screen in every bucket.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FontPreview.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/LabelLayout.h"

namespace fs = std::filesystem;
using engine::BMFontConfiguration;
using engine::LabelLayout;

namespace {

// Here the scale is the factor handed to the layout, which divides it out again so that results
// from all buckets compare in the same design units.
struct Bucket {
    const char* folder;
    float scale;
};
constexpr Bucket BUCKETS[] = {{"mdpi", 1.0f}, {"hdpi", 2.0f}, {"xhdpi", 4.0f}};
// Written out by hand and not read from fonts.txt, so a new font needs an entry here to be
// covered.
const char* const FONTS[] = {"zantroke_28.fnt", "zantroke_14.fnt", "blambot_casual_60.fnt"};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Skips blank lines and those starting with '#', and cuts each text at its last bar, so blanks
// before that bar survive.
std::vector<std::string> gameTexts() {
    std::vector<std::string> texts;
    std::istringstream lines(
        readFile(fs::path(MIRAVEL_SOURCE_DIR) / "tests/tools/fonts/texts.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#') {
            texts.push_back(line.substr(0, line.rfind('|')));
        }
    }
    return texts;
}

// Reports a parse error and still returns, because gtest's fatal checks cannot be used in a
// function that returns a value. The result may therefore be null, and callers assert it before
// use. The folder is passed with a trailing slash so that the page name can be joined to it.
engine::RefPtr<BMFontConfiguration> load(const char* font, const char* bucket) {
    fs::path dir = fs::path(MIRAVEL_BINARY_DIR) / "assets" / bucket;
    std::string error;
    auto config = BMFontConfiguration::parse(readFile(dir / font), error, dir.string() + "/");
    EXPECT_TRUE(config) << font << " in " << bucket << ": " << error;
    return config;
}

}  // namespace

TEST(FontLayout, TheEngineReadsEveryFontWithItsPage) {
    for (const char* font : FONTS) {
        for (const Bucket& bucket : BUCKETS) {
            SCOPED_TRACE(std::string(font) + " in " + bucket.folder);
            auto config = load(font, bucket.folder);
            ASSERT_TRUE(config);
            // The 95 printable characters from code 32 to 126, and nothing besides.
            EXPECT_EQ(config->getGlyphCount(), 95u);
            ASSERT_EQ(config->getPageFiles().size(), 1u);
            // The page entry is used as a path as it stands, so it must already include the folder
            // that load() passed in.
            EXPECT_TRUE(fs::exists(config->getPageFiles()[0])) << config->getPageFiles()[0];
            EXPECT_LT(config->getKerning('T', 'o'), 0);
        }
    }
}

// Lays out each text twice, once with the bucket's font and once with the mdpi font at scale 1,
// and expects nearly the same size. A label then keeps its place whichever bucket a device picks.
TEST(FontLayout, EveryGameTextTypesetsWithoutMissingGlyphsAtOneSizeInEveryBucket) {
    const std::vector<std::string> texts = gameTexts();
    for (const char* font : FONTS) {
        auto one = load(font, "mdpi");
        ASSERT_TRUE(one);
        for (const Bucket& bucket : BUCKETS) {
            auto config = load(font, bucket.folder);
            ASSERT_TRUE(config);
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::string(font) + " in " + bucket.folder + ": \"" + text + "\"");
                LabelLayout::Result r = LabelLayout::layout(
                    *config, text, engine::TextHAlignment::LEFT, 0, bucket.scale);
                EXPECT_TRUE(r.missing.empty());
                LabelLayout::Result base =
                    LabelLayout::layout(*one, text, engine::TextHAlignment::LEFT, 0, 1.0f);
                // Advances are rounded to whole pixels per bucket, so a text may drift by
                // up to half a design unit per glyph; anything more is a scaling fault.
                EXPECT_NEAR(r.width, base.width, 0.5 * static_cast<double>(text.size()) + 1.0);
                // Unlike the width, the height gets a fixed allowance that does not grow with the
                // text. For the width, 20 characters allow 0.5 * 20 + 1 = 11 units.
                EXPECT_NEAR(r.height, base.height, 2.0);
            }
        }
    }
}

TEST(FontLayout, PanelTextsWrapAtTheButtonWidth) {
    // The longest panel texts wrap in labels 150 wide; every line must fit.
    const std::vector<std::string> texts = gameTexts();
    for (const Bucket& bucket : BUCKETS) {
        auto config = load("zantroke_14.fnt", bucket.folder);
        ASSERT_TRUE(config);
        for (const std::string& text : texts) {
            // Shorter texts may fit on one line, and the check for more than one line would then
            // fail for no reason.
            if (text.size() < 40) {
                continue;
            }
            SCOPED_TRACE(std::string(bucket.folder) + ": \"" + text + "\"");
            LabelLayout::Result r =
                LabelLayout::layout(*config, text, engine::TextHAlignment::LEFT, 150, bucket.scale);
            EXPECT_GT(r.lineWidths.size(), 1u);
            // The widths come back in design units, so the same limit of 150 holds in each bucket.
            for (float width : r.lineWidths) {
                EXPECT_LE(width, 150.0f);
            }
        }
    }
}

// Renders the samples with the hdpi fonts at the matching scale of 2, then counts the pixels that
// have exactly one of two label colours.
TEST(FontPreview, ShowsTheSamplesInTheirLabelColours) {
    fonts::FontPreview preview;
    const std::string bucket = std::string(MIRAVEL_BINARY_DIR) + "/assets/hdpi";
    ASSERT_TRUE(preview.render(bucket, 2.0f, fonts::FontPreview::gameSamples()))
        << preview.getError();
    const engine::Image& image = preview.getImage();
    EXPECT_EQ(image.getWidth(), 1800);
    int gold = 0;
    int red = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            uint32_t p = image.getPixel(x, y);
            // The comparison adds 0 or 1. Only fully covered pixels match exactly; edges blended
            // with the background do not count.
            gold += p == 0xe7bf5dffu;  // 231, 191, 93: a glyph fill in the normal colour
            red += p == 0xf31918ffu;   // 243, 25, 24: the exuded tutorial colour
        }
    }
    EXPECT_GT(gold, 1000);
    EXPECT_GT(red, 1000);

    // A new object, so the error text can only come from this failed call and not from the
    // successful one above.
    fonts::FontPreview missing;
    EXPECT_FALSE(missing.render("/nonexistent", 1.0f, fonts::FontPreview::gameSamples()));
    EXPECT_FALSE(missing.getError().empty());
}
