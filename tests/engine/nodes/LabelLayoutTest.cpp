#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/LabelLayout.h"

namespace {

using engine::BMFontConfiguration;
using engine::LabelLayout;
using engine::TextHAlignment;

// 'A': 10 × 12 box at x offset 1, advance 12; 'B': 8 × 12, advance 10; A→B kerns by −2;
// space advances 6; line height 20.
constexpr const char* FONT = R"(common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1
page id=0 file="f.png"
char id=65 x=0  y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0
char id=66 x=12 y=0 width=8  height=12 xoffset=0 yoffset=4 xadvance=10 page=0
char id=32 x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0
kerning first=65 second=66 amount=-2
)";

class LabelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        font = BMFontConfiguration::parse(FONT, error);
        ASSERT_TRUE(font) << error;
    }

    LabelLayout::Result layout(const std::string& text, float maxWidth = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT,
                               float scale = 1.0f) {
        return LabelLayout::layout(*font, text, alignment, maxWidth, scale);
    }

    engine::RefPtr<BMFontConfiguration> font;
};

TEST_F(LabelLayoutTest, PlacesGlyphsWithOffsetsAndKerning) {
    const auto result = layout("AB");
    ASSERT_EQ(result.glyphs.size(), 2u);
    // A at pen 0: box from x 1; B at pen 12 − 2 kerning.
    EXPECT_FLOAT_EQ(result.glyphs[0].x, 1);
    EXPECT_FLOAT_EQ(result.glyphs[1].x, 10);
    // Line top 20, y offset 4, height 12: the boxes' bottoms are at 4.
    EXPECT_FLOAT_EQ(result.glyphs[0].y, 4);
    EXPECT_FLOAT_EQ(result.glyphs[1].height, 12);
    EXPECT_EQ(result.glyphs[1].textureX, 12);
    EXPECT_EQ(result.glyphs[1].textureWidth, 8);
    EXPECT_FLOAT_EQ(result.width, 20);
    EXPECT_FLOAT_EQ(result.height, 20);
}

TEST_F(LabelLayoutTest, DividesMetricsByTheContentScaleFactor) {
    const auto result = layout("AB", 0, TextHAlignment::LEFT, 2.0f);
    ASSERT_EQ(result.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(result.glyphs[1].x, 5);
    EXPECT_FLOAT_EQ(result.glyphs[1].width, 4);
    EXPECT_FLOAT_EQ(result.width, 10);
    EXPECT_FLOAT_EQ(result.height, 10);
    // Texture rectangles stay in pixels.
    EXPECT_EQ(result.glyphs[1].textureWidth, 8);

    // The wrapping width is in design units: 15 units are 30 pixels, room for "AB" only.
    const auto wrapped = layout("AB AB", 15, TextHAlignment::LEFT, 2.0f);
    EXPECT_EQ(wrapped.lineWidths.size(), 2u);
}

TEST_F(LabelLayoutTest, AlignsEachLineWithinTheWidestOne) {
    struct Case {
        TextHAlignment alignment;
        float secondLineLeft;  // left edge of the second line's 'A' box
    };
    // Line widths: "AB" 20, "A" 12 (its advance is wider than its box).
    const Case cases[] = {
        {TextHAlignment::LEFT, 0 + 1},
        {TextHAlignment::CENTER, 4 + 1},
        {TextHAlignment::RIGHT, 8 + 1},
    };
    for (const Case& c : cases) {
        const auto result = layout("AB\nA", 0, c.alignment);
        ASSERT_EQ(result.glyphs.size(), 3u);
        EXPECT_FLOAT_EQ(result.glyphs[0].x, 1) << "first line is the widest";
        EXPECT_FLOAT_EQ(result.glyphs[2].x, c.secondLineLeft);
        EXPECT_EQ(result.glyphs[2].line, 1);
        EXPECT_FLOAT_EQ(result.glyphs[0].y, 24);
        EXPECT_FLOAT_EQ(result.glyphs[2].y, 4);
        EXPECT_FLOAT_EQ(result.width, 20);
        EXPECT_FLOAT_EQ(result.height, 40);
    }
}

TEST_F(LabelLayoutTest, WrapsAtSpacesAndBreaksLongWordsByCharacters) {
    struct Case {
        const char* text;
        float limit;
        std::vector<float> lineWidths;
    };
    // "AA" is 24 wide, "AA AA" 54, "AA AA AA" 84.
    const Case cases[] = {
        {"AA AA AA", 60, {54, 24}},
        {"AA AA AA", 84, {84}},
        {"AA   AA", 30, {24, 24}},    // all spaces at the break are dropped
        {"AAAAA", 30, {24, 24, 12}},  // a word wider than the limit splits
        {"AA AAAAA", 30, {24, 24, 24, 12}},
        {"AA", 5, {12, 12}},         // narrower than one glyph: one glyph a line
        {"A\n\nA", 0, {12, 0, 12}},  // explicit breaks, an empty line keeps its height
        {"AA AA\nA", 30, {24, 24, 12}},
        {"AA AA   ", 30, {24, 24}},  // trailing spaces at a break vanish
    };
    for (const Case& c : cases) {
        const auto result = layout(c.text, c.limit);
        ASSERT_EQ(result.lineWidths.size(), c.lineWidths.size()) << c.text << " / " << c.limit;
        float widest = 0;
        for (std::size_t i = 0; i < c.lineWidths.size(); ++i) {
            EXPECT_FLOAT_EQ(result.lineWidths[i], c.lineWidths[i]) << c.text << " line " << i;
            widest = std::max(widest, c.lineWidths[i]);
        }
        EXPECT_FLOAT_EQ(result.width, widest) << c.text;
        EXPECT_FLOAT_EQ(result.height, 20.0f * static_cast<float>(c.lineWidths.size()));
    }
}

TEST_F(LabelLayoutTest, SkipsMissingGlyphsAndReportsEachOnce) {
    const auto result = layout("AxxB\xC3\xA9");
    ASSERT_EQ(result.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(result.glyphs[1].x, 10) << "a skipped glyph takes no room";
    EXPECT_EQ(result.missing, (std::vector<std::uint32_t>{'x', 0xE9}));
    EXPECT_FLOAT_EQ(result.width, 20);
}

TEST_F(LabelLayoutTest, EmptyTextIsAnEmptyBlock) {
    const auto result = layout("");
    EXPECT_TRUE(result.glyphs.empty());
    EXPECT_FLOAT_EQ(result.width, 0);
    EXPECT_FLOAT_EQ(result.height, 0);
    const auto spaces = layout("  ");
    EXPECT_TRUE(spaces.glyphs.empty());
    EXPECT_FLOAT_EQ(spaces.width, 12);
    EXPECT_FLOAT_EQ(spaces.height, 20);
}

TEST(LabelLayoutExtremeFontTest, MetricsAtTheEndsOfIntStillLayOutInFiniteNumbers) {
    // Every field the parser accepts may hold any int; offset plus size must not be summed in
    // int, where INT_MAX + INT_MAX overflows.
    const std::string font =
        "common lineHeight=2147483647 base=0 pages=1\n"
        "page id=0 file=\"f.png\"\n"
        "char id=65 x=0 y=0 width=2147483647 height=2147483647 xoffset=2147483647 "
        "yoffset=2147483647 xadvance=2147483647 page=0\n";
    std::string error;
    const auto config = BMFontConfiguration::parse(font, error);
    ASSERT_TRUE(config) << error;
    const auto result = LabelLayout::layout(*config, "AA", TextHAlignment::RIGHT, 0, 1.0f);
    ASSERT_EQ(result.glyphs.size(), 2u);
    constexpr float BIG = 2147483647.0f;
    // The second box starts one advance plus its offset to the right of the first.
    EXPECT_FLOAT_EQ(result.glyphs[0].x, BIG);
    EXPECT_FLOAT_EQ(result.glyphs[1].x, 2 * BIG);
    EXPECT_FLOAT_EQ(result.width, 3 * BIG);
    // Top of the line minus offset and height: one line height below the block's bottom.
    EXPECT_FLOAT_EQ(result.glyphs[0].y, -BIG);
}

TEST(LabelLayoutUtf8Test, DecodesAndReplacesMalformedSequences) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xE2\x82\xAC\xF0\x9F\x92\x8E", U"\u20AC\U0001F48E"},
        {"\xC3", U"\uFFFD"},  // truncated at the end
        {"\xE2\x82"
         "A",
         U"\uFFFDA"},                 // truncated before an ASCII letter
        {"\xC0\xAF", U"\uFFFD"},      // overlong
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
        {"\xFF"
         "B",
         U"\uFFFDB"},
        {"\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LabelLayout::decodeUtf8(c.bytes), c.expected);
    }
}

}  // namespace
