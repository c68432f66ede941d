/*
 * Typesets sample texts with baked fonts and blends them into one picture, stacked from top to
 * bottom. render() first loads the fonts and lays out all samples, because the picture's height is
 * the sum of their heights, then creates the image and draws the stored layouts in the same order.
 * Layout works in design units and drawing in pixels, with `scale` converting between them. On
 * failure the error is set and the image from before the call remains.
 */
#include "FontPreview.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/LabelLayout.h"

namespace fonts {

namespace {

constexpr float WIDTH = 900.0f;  // design units
constexpr float MARGIN = 12.0f;
constexpr uint32_t BACKDROP = 0x142a5cffu;  // deep blue, opaque

// A file that cannot be opened gives an empty string rather than an error of its own.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// The bars in texts such as "WHAT|" are deliberate: that character carries the slanted exclamation
// mark in the baked fonts.
std::vector<FontPreview::Sample> FontPreview::gameSamples() {
    return {
        {"zantroke_28.fnt", 231, 191, 93, "DOUBLE! TRIPLE! SUPER! AWESOME! WHAT| WTF|"},
        {"zantroke_28.fnt", 231, 191, 93, "MURLAY  VERECA  TAMPAR  MIRAVEL  0123456789"},
        {"zantroke_28.fnt", 84, 42, 11, "ALLOWI!  DAILY BONUS 20  +18  -90"},
        {"zantroke_14.fnt", 0, 0, 0, "CONTINUE  SOUND OFF  STATISTIC  CHOICE x3  RANDOM x3"},
        {"zantroke_14.fnt", 84, 42, 11, "PRODUCERS:  GAME DESIGNER:  150  ANCIENT POWER"},
        {"zantroke_14.fnt", 0, 0, 0,
         "Thriftbox lets you return spent ancient power. It's active and you can choose."},
        {"blambot_casual_60.fnt", 231, 191, 93, "HI! IT'S NOT A MATCH-3"},
        {"blambot_casual_60.fnt", 243, 25, 24, "SWIPE  TAP  12/12"},
        {"blambot_casual_60.fnt", 231, 191, 93, "YOU'VE DONE IT! WTF|"},
        {"zantroke_28.fnt", 231, 191, 93, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"},
        {"zantroke_28.fnt", 231, 191, 93, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        {"blambot_casual_60.fnt", 231, 191, 93, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"blambot_casual_60.fnt", 231, 191, 93, "abcdefghijklmnopqrstuvwxyz"},
    };
}

bool FontPreview::render(const std::string& bucketDir, float scale,
                         const std::vector<Sample>& samples) {
    struct Loaded {
        engine::RefPtr<engine::BMFontConfiguration> config;
        engine::Image page;
    };
    // Keyed by file name, so a font shared by several samples is read and decoded once.
    std::map<std::string, Loaded> fonts;
    std::vector<engine::LabelLayout::Result> layouts;
    float height = MARGIN;
    for (const Sample& sample : samples) {
        auto it = fonts.find(sample.font);
        if (it == fonts.end()) {
            Loaded loaded;
            std::string error;
            loaded.config = engine::BMFontConfiguration::parse(
                readFile(bucketDir + "/" + sample.font), error, bucketDir + "/");
            // Only the first page is loaded, which is enough for fonts baked onto a single page.
            if (!loaded.config || loaded.config->getPageFiles().empty() ||
                !loaded.page.initWithPngFile(loaded.config->getPageFiles()[0])) {
                error_ = "cannot read " + sample.font + " in " + bucketDir;
                return false;
            }
            it = fonts.emplace(sample.font, std::move(loaded)).first;
        }
        // Lines may fill 900 - 2 * 12 = 876 design units, which leaves a margin on both sides.
        layouts.push_back(engine::LabelLayout::layout(*it->second.config, sample.text,
                                                      engine::TextHAlignment::LEFT,
                                                      WIDTH - 2 * MARGIN, scale));
        // One margin follows each block, after the one at the top: blocks of 30 and 40 units need
        // 12 + 42 + 52 = 106 units, or 212 pixels at scale 2.
        height += layouts.back().height + MARGIN;
    }

    const int pixelWidth = static_cast<int>(std::lround(WIDTH * scale));
    const int pixelHeight = static_cast<int>(std::lround(height * scale));
    image_ = engine::Image(pixelWidth, pixelHeight, BACKDROP);
    float top = MARGIN;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        const Loaded& font = fonts.at(sample.font);
        const engine::LabelLayout::Result& layout = layouts[i];
        for (const auto& glyph : layout.glyphs) {
            // Block coordinates are y up from the block's bottom; the picture is y down.
            const int left = static_cast<int>(std::lround((MARGIN + glyph.x) * scale));
            // With top 12, a block 40 high and a glyph 20 high at y = 10, the glyph starts at 12 +
            // 40 - 10 - 20 = 22 units, which is pixel 44 at scale 2.
            const int glyphTop = static_cast<int>(
                std::lround((top + layout.height - glyph.y - glyph.height) * scale));
            // Texels are copied one to one and only positions are scaled, so `scale` has to match
            // the resolution the bucket was baked at.
            for (int row = 0; row < glyph.textureHeight; ++row) {
                for (int col = 0; col < glyph.textureWidth; ++col) {
                    uint32_t texel = font.page.getPixel(glyph.textureX + col, glyph.textureY + row);
                    float a = static_cast<float>(texel & 0xff) / 255.0f;
                    if (a <= 0.0f) {
                        continue;
                    }
                    // The label's colour multiplies the glyph, as the vertex colour does.
                    float t = static_cast<float>(texel >> 24) / 255.0f;
                    float src[3] = {sample.r * t, sample.g * t, sample.b * t};
                    int x = left + col;
                    int y = glyphTop + row;
                    uint32_t under = image_.getPixel(x, y);
                    float dst[3] = {static_cast<float>(under >> 24),
                                    static_cast<float>(under >> 16 & 0xff),
                                    static_cast<float>(under >> 8 & 0xff)};
                    // Starts with opaque alpha; the loop then puts red, green and blue at shifts
                    // 24, 16 and 8.
                    uint32_t out = 0xff;
                    for (int c = 0; c < 3; ++c) {
                        // Straight-alpha blending: red 231 at half coverage over the backdrop's 20
                        // gives 125.5, stored as 126.
                        float v = src[c] * a + dst[c] * (1.0f - a);
                        out |= static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f)))
                               << (24 - 8 * c);
                    }
                    image_.setPixel(x, y, out);
                }
            }
        }
        // Must advance exactly as the height sum did, or the last blocks would run off the
        // picture.
        top += layout.height + MARGIN;
    }
    return true;
}

}  // namespace fonts
