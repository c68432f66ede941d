/*
 * Feeds BMFont text descriptions to the parser and checks the font or the error that comes back.
 * Input problems fall into two groups: a bad page, char or kerning line is dropped and the rest is
 * kept, while a text without a usable common line or page is refused as a whole. The text is
 * passed in memory, and the page images it names need not exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/BMFontConfiguration.h"

namespace {

using engine::BMFontConfiguration;

// The columns are padded with runs of spaces, the face name has a space inside its quotes, and the
// last char line leaves out page and chnl, so the parser has to cope with all three.
constexpr const char* FONT = R"(info face="Fixture Sans" size=24 bold=0 padding=0,0,0,0 spacing=1,1
common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1 packed=0
page id=0 file="fixture_0.png"
chars count=4
char id=65   x=0  y=0  width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0 chnl=15
char id=66   x=12 y=0  width=8  height=12 xoffset=0 yoffset=4 xadvance=10 page=0 chnl=15
char id=32   x=0  y=0  width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0 chnl=15
char id=124  x=30 y=20 width=4  height=16 xoffset=2 yoffset=2 xadvance=8
kernings count=1
kerning first=65 second=66 amount=-2
)";

TEST(BMFontConfigurationTest, ReadsMetricsPagesGlyphsAndKerning) {
    std::string error;
    // The third argument is put in front of page file names, so fixture_0.png comes back as
    // fonts/fixture_0.png.
    const auto font = BMFontConfiguration::parse(FONT, error, "fonts/");
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->getFace(), "Fixture Sans");
    EXPECT_EQ(font->getFontSize(), 24);
    EXPECT_EQ(font->getLineHeight(), 20);
    EXPECT_EQ(font->getBase(), 16);
    EXPECT_EQ(font->getScaleW(), 128);
    EXPECT_EQ(font->getScaleH(), 64);
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    EXPECT_EQ(font->getPageFiles()[0], "fonts/fixture_0.png");
    EXPECT_EQ(font->getGlyphCount(), 4u);

    const auto* b = font->getGlyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 12);
    EXPECT_EQ(b->width, 8);
    EXPECT_EQ(b->height, 12);
    EXPECT_EQ(b->yOffset, 4);
    EXPECT_EQ(b->xAdvance, 10);
    // The bar is a glyph like any other; a char line without a page is on page 0.
    const auto* bar = font->getGlyph('|');
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->page, 0);
    EXPECT_EQ(bar->y, 20);

    // An unknown character gives null rather than a substitute glyph, so callers have to check.
    EXPECT_EQ(font->getGlyph('Z'), nullptr);
    EXPECT_EQ(font->getKerning('A', 'B'), -2);
    // Kerning depends on the order of the pair, and an unlisted pair counts as 0.
    EXPECT_EQ(font->getKerning('B', 'A'), 0);
}

TEST(BMFontConfigurationTest, SkipsMalformedLinesAndKeepsTheRest) {
    // The text starts with a UTF-8 byte order mark, ends its lines with CR LF and leaves a quote
    // open on the info line. None of these may spoil the common line that follows.
    const std::string text =
        "\xEF\xBB\xBF"
        "info face=\"Unclosed size=3\r\n"
        "common lineHeight=30 base=24 scaleW=64 scaleH=64 pages=2\r\n"
        "page id=0 file=\"a.png\"\r\n"
        "page id=7 file=\"beyond_the_declared_pages.png\"\r\n"
        "page id=1\r\n"
        "char id=65 x=0 y=0 width=10 height=12 xoffset=0 yoffset=0 xadvance=11 page=0\r\n"
        "char id=66 x=0 y=0 width=ten height=12 xoffset=0 yoffset=0 xadvance=11 page=0\r\n"
        "char id=67 x=0 y=0 width=-3 height=12 xoffset=0 yoffset=0 xadvance=11 page=0\r\n"
        "char id=68 x=0 y=0 width=3 height=12 xoffset=0 yoffset=0 page=0\r\n"
        "char id=69 x=0 y=0 width=3 height=12 xoffset=0 yoffset=0 xadvance=4 page=1\r\n"
        "char id=70 x=0 y=0 width=3 height=12 xoffset=0 yoffset=0 xadvance=99999999999 page=0\r\n"
        "char id=-1 x=0 y=0 width=3 height=12 xoffset=0 yoffset=0 xadvance=4 page=0\r\n"
        "kerning first=65 second=65\r\n"
        "kerning first=65 second=66 amount=x\r\n"
        "garbage line with = signs = everywhere\r\n"
        "\r\n";
    std::string error;
    const auto font = BMFontConfiguration::parse(text, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->getLineHeight(), 30);
    // Two pages are declared, yet one remains: id 7 is outside 0 to 1, and id 1 names no file.
    ASSERT_EQ(font->getPageFiles().size(), 1u);
    EXPECT_EQ(font->getPageFiles()[0], "a.png");
    // Only 'A' survives: bad number, negative size, missing advance, a page without a file,
    // an out-of-range number and a negative id are all skipped.
    EXPECT_EQ(font->getGlyphCount(), 1u);
    EXPECT_NE(font->getGlyph('A'), nullptr);
    // Both kerning lines are dropped, one for its missing amount and one for an amount that is not
    // a number, so the pairs fall back to 0.
    EXPECT_EQ(font->getKerning('A', 'A'), 0);
    EXPECT_EQ(font->getKerning('A', 'B'), 0);
}

TEST(BMFontConfigurationTest, RejectsAFontWithoutCommonLineOrPage) {
    struct Case {
        const char* what;
        const char* text;
    };
    // A line height of 0 or a missing base makes the common line unusable. With pages=1 the one
    // valid page id is 0, so a page with id 1 leaves the font without any.
    const Case cases[] = {
        {"empty", ""},
        {"no common",
         "page id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 "
         "yoffset=0 xadvance=1\n"},
        {"no page", "common lineHeight=20 base=16 scaleW=8 scaleH=8 pages=1\n"},
        {"zero line height", "common lineHeight=0 base=16 pages=1\npage id=0 file=\"a.png\"\n"},
        {"common without base", "common lineHeight=20 pages=1\npage id=0 file=\"a.png\"\n"},
        {"page beyond the declared count",
         "common lineHeight=20 base=16 pages=1\npage id=1 file=\"a.png\"\n"},
        {"page without file", "common lineHeight=20 base=16 pages=1\npage id=0\n"},
        {"absurd page count",
         "common lineHeight=20 base=16 pages=100000000\npage id=0 file=\"a.png\"\n"},
        {"binary noise", "\x01\x02\xff\xfe=\"\n\0\0"},
    };
    for (const Case& c : cases) {
        // The string is fresh for each case, so a message from an earlier one cannot satisfy the
        // check for a reason below.
        std::string error;
        EXPECT_FALSE(BMFontConfiguration::parse(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
