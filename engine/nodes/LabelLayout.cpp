/*
 * Turns UTF-8 text into glyph quads of a bitmap font, keeping no state between calls. The text is
 * decoded to code points, cut at newlines and wrapped into index ranges; the ranges are then
 * walked once to measure the lines and once more to place glyphs against those widths. Wrapping,
 * measuring and placing move the pen with the same function, so they agree on where a glyph lands.
 * The arithmetic runs in font pixels with y up, and the results are scaled to design units.
 */
#include "engine/nodes/LabelLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

/// Pen state while walking one line, in font pixels.
struct Pen {
    float x = 0;       // advance so far
    float extent = 0;  // rightmost glyph edge so far
    // Null until the line's first glyph, which therefore gets no kerning. Code points without a
    // glyph leave it alone, so the glyphs on either side of one are kerned as neighbours.
    const BMFontConfiguration::Glyph* previous = nullptr;

    // Ink can reach past the advance, and a trailing space advances past the ink. A first glyph
    // with xOffset 2, width 12 and xAdvance 10 gives extent 14 and x 10, so the width is 14.
    float width() const { return std::max(x, extent); }
};

/// Where `glyph` starts after `pen`, kerning included.
float glyphOrigin(const BMFontConfiguration& font, const Pen& pen,
                  const BMFontConfiguration::Glyph& glyph) {
    const int kerning = pen.previous ? font.getKerning(pen.previous->id, glyph.id) : 0;
    return pen.x + static_cast<float>(kerning);
}

void advance(const BMFontConfiguration& font, Pen& pen, const BMFontConfiguration::Glyph& glyph) {
    // Taken before x and previous change, since it depends on both.
    const float origin = glyphOrigin(font, pen, glyph);
    if (glyph.width > 0) {
        // Summed as floats: a font may carry any int in both fields, and their int sum can
        // overflow.
        pen.extent = std::max(pen.extent, origin + static_cast<float>(glyph.xOffset) +
                                              static_cast<float>(glyph.width));
    }
    pen.x = origin + static_cast<float>(glyph.xAdvance);
    pen.previous = &glyph;
}

// Half-open indices into the decoded text; begin == end is a blank line, which still takes a full
// line height.
struct LineRange {
    std::size_t begin;
    std::size_t end;
};

/// Greedy wrap of one paragraph [begin, end) into lines no wider than `limit` pixels
/// (limit <= 0: one line).
void wrapParagraph(const BMFontConfiguration& font, const std::u32string& text, std::size_t begin,
                   std::size_t end, float limit, std::vector<LineRange>& lines) {
    if (limit <= 0) {
        lines.push_back({begin, end});
        return;
    }
    // Spaces at the end of a wrapped line are invisible and must not widen it past the limit.
    auto pushTrimmed = [&](std::size_t from, std::size_t to) {
        while (to > from && text[to - 1] == U' ') {
            --to;
        }
        lines.push_back({from, to});
    };
    std::size_t lineBegin = begin;
    while (true) {
        Pen pen;
        std::size_t lastWordEnd = lineBegin;  // where the line may end at a space
        std::size_t breakAt = end;
        for (std::size_t i = lineBegin; i < end; ++i) {
            const char32_t c = text[i];
            // Only the first space after a word counts, so in "ab  cd" the line may end at 2, not
            // 3; leading spaces give no break.
            if (c == U' ' && i > lineBegin && text[i - 1] != U' ') {
                lastWordEnd = i;
            }
            const auto* glyph = font.getGlyph(c);
            if (!glyph) {
                continue;
            }
            Pen next = pen;
            advance(font, next, *glyph);
            // Spaces never overflow: they are dropped when the line breaks at them. The first
            // glyph of a line always stays, so every line makes progress.
            if (c != U' ' && next.width() > limit && i > lineBegin && pen.previous) {
                // In "hello world" an overflow at index 8 breaks at 5, after "hello". In a single
                // long word that overflows at index 3 the line ends there, and that letter opens
                // the next line.
                breakAt = lastWordEnd > lineBegin ? lastWordEnd : i;
                break;
            }
            pen = next;
        }
        if (breakAt == end) {
            pushTrimmed(lineBegin, end);
            return;
        }
        pushTrimmed(lineBegin, breakAt);
        lineBegin = breakAt;
        while (lineBegin < end && text[lineBegin] == U' ') {
            ++lineBegin;
        }
        if (lineBegin == end) {
            return;
        }
    }
}

}  // namespace

std::u32string LabelLayout::decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out += static_cast<char32_t>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte's low bits start the value, and minimum is the smallest value that
            // needs this length. C0 80 decodes to 0, below 0x80, and is refused.
            length = 2;
            value = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            minimum = 0x10000;
        } else {
            out += REPLACEMENT;
            ++i;
            continue;
        }
        int taken = 1;
        for (; taken < length && i + taken < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if ((next & 0xC0) != 0x80) {
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            value = value << 6 | (next & 0x3F);
        }
        // Truncated, overlong, surrogate or beyond Unicode: one replacement for what was read.
        if (taken < length || value < minimum || value > 0x10FFFF ||
            (value >= 0xD800 && value <= 0xDFFF)) {
            out += REPLACEMENT;
        } else {
            out += value;
        }
        // Only the bytes read are skipped, so a byte that broke the sequence off is decoded
        // afresh: E2 followed by "A" gives U+FFFD and then "A".
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

LabelLayout::Result LabelLayout::layout(const BMFontConfiguration& font, std::string_view utf8,
                                        TextHAlignment alignment, float maxLineWidth,
                                        float contentScaleFactor) {
    Result result;
    if (utf8.empty()) {
        return result;
    }
    const float pixelsPerUnit = contentScaleFactor > 0 ? contentScaleFactor : 1.0f;
    const float unitsPerPixel = 1.0f / pixelsPerUnit;

    std::u32string text = decodeUtf8(utf8);
    // Carriage returns of "\r\n" texts are not glyphs.
    text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());

    for (char32_t c : text) {
        if (c != U'\n' && !font.getGlyph(c) &&
            std::find(result.missing.begin(), result.missing.end(), c) == result.missing.end()) {
            result.missing.push_back(c);
        }
    }

    // The ranges index text, so it must not change from here on.
    std::vector<LineRange> lines;
    const float limit = maxLineWidth > 0 ? maxLineWidth * pixelsPerUnit : 0;
    std::size_t paragraph = 0;
    while (true) {
        // A newline at the very end leaves an empty last paragraph, so "a\n" makes two lines.
        std::size_t newline = text.find(U'\n', paragraph);
        const std::size_t end = newline == std::u32string::npos ? text.size() : newline;
        wrapParagraph(font, text, paragraph, end, limit, lines);
        if (newline == std::u32string::npos) {
            break;
        }
        paragraph = newline + 1;
    }

    // Centring and right alignment need the widest line, so all lines are measured before any is
    // placed.
    std::vector<float> widths;
    widths.reserve(lines.size());
    float blockWidth = 0;
    for (const LineRange& line : lines) {
        Pen pen;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (const auto* glyph = font.getGlyph(text[i])) {
                advance(font, pen, *glyph);
            }
        }
        widths.push_back(pen.width());
        blockWidth = std::max(blockWidth, pen.width());
    }

    const float lineHeight = static_cast<float>(font.getLineHeight());
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const LineRange& line = lines[index];
        float left = 0;
        if (alignment == TextHAlignment::CENTER) {
            // With a block of 100 and a line of 60, centring starts the line at 20 and right
            // alignment at 40.
            left = (blockWidth - widths[index]) * 0.5f;
        } else if (alignment == TextHAlignment::RIGHT) {
            left = blockWidth - widths[index];
        }
        // The first line has the highest top: three lines of height 20 have tops 60, 40 and 20.
        const float top = blockHeight - lineHeight * static_cast<float>(index);
        Pen pen;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const auto* glyph = font.getGlyph(text[i]);
            if (!glyph) {
                continue;
            }
            // Read before advance() moves the pen past this glyph.
            const float origin = glyphOrigin(font, pen, *glyph);
            advance(font, pen, *glyph);
            if (glyph->width <= 0 || glyph->height <= 0) {
                continue;  // spaces and other empty glyphs only advance
            }
            PlacedGlyph placed;
            placed.id = glyph->id;
            placed.page = glyph->page;
            placed.line = static_cast<int>(index);
            placed.x = (left + origin + static_cast<float>(glyph->xOffset)) * unitsPerPixel;
            // yOffset runs down from the line's top: top 60, yOffset 4 and height 12 put the
            // bottom edge at 44.
            placed.y =
                (top - static_cast<float>(glyph->yOffset) - static_cast<float>(glyph->height)) *
                unitsPerPixel;
            placed.width = static_cast<float>(glyph->width) * unitsPerPixel;
            placed.height = static_cast<float>(glyph->height) * unitsPerPixel;
            placed.textureX = glyph->x;
            placed.textureY = glyph->y;
            placed.textureWidth = glyph->width;
            placed.textureHeight = glyph->height;
            result.glyphs.push_back(placed);
        }
        result.lineWidths.push_back(widths[index] * unitsPerPixel);
    }
    result.width = blockWidth * unitsPerPixel;
    result.height = blockHeight * unitsPerPixel;
    return result;
}

}  // namespace engine
