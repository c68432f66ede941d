// BMFont text files: the parser skips what it cannot read and refuses a font without metrics
// or pages. Whatever it accepts must lay out any text, wrapped or not, in finite numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/LabelLayout.h"
#include "engine/nodes/TextHAlignment.h"

using engine::BMFontConfiguration;
using engine::LabelLayout;
using engine::TextHAlignment;

namespace {

// Letters, digits, the game's punctuation, a space run, a line break and bytes that are not
// UTF-8: the texts labels are asked to show, and the ones they must survive.
constexpr std::string_view SAMPLE =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 +-:!?.,'%/\n"
    "ANCIENT  POWER  x12\r\n\xC3\xA9\xE2\x80\x94\xF0\x9F\x92\x8E\xFF\xC0";

bool finite(float v) {
    return std::isfinite(v);
}

void checkLayout(const LabelLayout::Result& result) {
    if (!finite(result.width) || !finite(result.height) || result.width < 0 || result.height < 0) {
        __builtin_trap();
    }
    for (const float width : result.lineWidths) {
        if (!finite(width)) {
            __builtin_trap();
        }
    }
    for (const auto& glyph : result.glyphs) {
        if (!finite(glyph.x) || !finite(glyph.y) || glyph.width <= 0 || glyph.height <= 0 ||
            glyph.line < 0 || static_cast<std::size_t>(glyph.line) >= result.lineWidths.size()) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto font = BMFontConfiguration::parse(text, error, "fonts/");
    if (!font) {
        if (error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return 0;
    }
    if (font->getLineHeight() <= 0 || font->getPageFiles().empty()) {
        __builtin_trap();
    }
    for (const auto alignment :
         {TextHAlignment::LEFT, TextHAlignment::CENTER, TextHAlignment::RIGHT}) {
        for (const float maxWidth : {0.0f, 1.0f, 120.0f}) {
            checkLayout(LabelLayout::layout(*font, SAMPLE, alignment, maxWidth, 2.0f));
        }
    }
    // The font's own bytes as a text: every glyph it names is asked for at least once.
    checkLayout(LabelLayout::layout(*font, text.substr(0, 512), TextHAlignment::LEFT, 60.0f, 1.0f));
    return 0;
}
