/*
 * Lays out a string in a bitmap font and draws it as textured quads. initWithBMFont loads the font
 * and its page textures before the first layout, since updateLayout dereferences the font.
 * Changing the text, alignment or wrap width reruns updateLayout, which refreshes glyph positions,
 * content size and culling bounds together. draw reads that stored result and applies colour and
 * the page offset on the fly.
 */
#include "engine/nodes/Label.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

/// The code point as text for the log: printable ASCII as is, the rest as U+XXXX.
std::string describe(std::uint32_t codePoint) {
    if (codePoint >= 0x20 && codePoint < 0x7F) {
        return std::string("'") + static_cast<char>(codePoint) + "'";
    }
    // %04X pads to at least four digits, so 0xE9 prints as U+00E9.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
    return buffer;
}

float contentScaleFactor() {
    return Director::hasInstance() ? Director::getInstance()->getContentScaleFactor() : 1.0f;
}

}  // namespace

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment alignment, int maxLineWidth,
                               const Vec2& imageOffset) {
    return Create::object<Label>(&Label::initWithBMFont, fntFile, text, alignment, maxLineWidth,
                                 imageOffset);
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text,
                           TextHAlignment alignment, int maxLineWidth, const Vec2& imageOffset) {
    if (!Node::init()) {
        return false;
    }
    font_ = BMFontConfiguration::getOrLoad(fntFile);
    if (!font_) {
        return false;  // getOrLoad said why
    }
    const auto& files = font_->getPageFiles();
    // Slots follow page ids, and gaps stay null, so that a glyph's page can index the vector
    // directly.
    pages_.resize(files.size());
    for (std::size_t page = 0; page < files.size(); ++page) {
        if (files[page].empty()) {
            continue;
        }
        pages_[page] = TextureCache::getInstance()->addImage(files[page]);
        if (!pages_[page]) {
            log("Label: page %zu of \"%s\" (\"%s\") cannot be opened", page, fntFile.c_str(),
                files[page].c_str());
            return false;
        }
    }
    fontFile_ = fntFile;
    alignment_ = alignment;
    maxLineWidth_ = static_cast<float>(std::max(0, maxLineWidth));
    imageOffset_ = imageOffset;
    text_ = text;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateLayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    updateLayout();
}

void Label::setAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    updateLayout();
}

void Label::setMaxLineWidth(float width) {
    // A NaN fails this comparison too and becomes 0; otherwise it would never equal the stored
    // width and would force a layout on each call.
    width = width > 0 ? width : 0;
    if (width == maxLineWidth_) {
        return;
    }
    maxLineWidth_ = width;
    updateLayout();
}

void Label::updateLayout() {
    // Uses the scale factor of this moment; a later change to it shows only after the next layout.
    layout_ = LabelLayout::layout(*font_, text_, alignment_, maxLineWidth_, contentScaleFactor());
    std::string newlyMissing;
    for (std::uint32_t codePoint : layout_.missing) {
        // `insert` tells whether the code point is new, so a label edited repeatedly names each
        // missing glyph once, and those found together share one log line.
        if (reportedMissing_.insert(codePoint).second) {
            newlyMissing += (newlyMissing.empty() ? "" : " ") + describe(codePoint);
        }
    }
    if (!newlyMissing.empty()) {
        log("Label: \"%s\" has no glyph for %s", fontFile_.c_str(), newlyMissing.c_str());
    }
    setContentSize(Size{layout_.width, layout_.height});
    glyphBounds_ = Rect::ZERO;
    if (!layout_.glyphs.empty()) {
        // Starting from the first glyph rather than from zero keeps the origin out of the bounds
        // when no glyph reaches it.
        float minX = layout_.glyphs[0].x;
        float minY = layout_.glyphs[0].y;
        float maxX = minX;
        float maxY = minY;
        for (const auto& glyph : layout_.glyphs) {
            minX = std::min(minX, glyph.x);
            minY = std::min(minY, glyph.y);
            maxX = std::max(maxX, glyph.x + glyph.width);
            maxY = std::max(maxY, glyph.y + glyph.height);
        }
        glyphBounds_ = Rect{minX, minY, maxX - minX, maxY - minY};
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t) {
    if (layout_.glyphs.empty() || !renderer.isDrawing()) {
        return;
    }
    const Color3B& color = getDisplayedColor();
    const auto channel = [](std::uint8_t a, std::uint8_t b) {
        // Adding 127 rounds to the nearest value: 100 * 130 gives 13127 / 255 = 51, where plain
        // division would give 50. A factor of 255 leaves the other one unchanged.
        return static_cast<std::uint8_t>((a * b + 127) / 255);
    };
    const Color4B vertexColor{channel(color.r, textColor_.r), channel(color.g, textColor_.g),
                              channel(color.b, textColor_.b),
                              channel(getDisplayedOpacity(), textColor_.a)};
    // Straight alpha weighted by the source: clear glyphs change no pixel, and nor do glyphs
    // wholly outside what can be drawn to.
    if (vertexColor.a == 0 || !renderer.isVisible(nodeToWorld.applyTo(glyphBounds_))) {
        return;
    }

    // Glyphs are submitted in text order; consecutive glyphs of one page form one command.
    std::size_t run = 0;
    // The glyph at `run` matches its own page, so `end` moves at least one step and the loop
    // finishes.
    while (run < layout_.glyphs.size()) {
        const int page = layout_.glyphs[run].page;
        std::size_t end = run;
        // Clearing keeps the vector's capacity, so later runs and frames can reuse its memory.
        quads_.clear();
        Texture2D* texture = page >= 0 && static_cast<std::size_t>(page) < pages_.size()
                                 ? pages_[page].get()
                                 : nullptr;
        const float pageWidth = texture ? static_cast<float>(texture->getPixelsWide()) : 0.0f;
        const float pageHeight = texture ? static_cast<float>(texture->getPixelsHigh()) : 0.0f;
        for (; end < layout_.glyphs.size() && layout_.glyphs[end].page == page; ++end) {
            if (!texture || pageWidth <= 0 || pageHeight <= 0) {
                // The loop still steps past the glyph, so a page without a usable texture is
                // consumed without a draw.
                continue;
            }
            const auto& glyph = layout_.glyphs[end];
            // Pixels become 0–1 texture coordinates: textureX 10 with an offset of 6 on a
            // 256-pixel page gives 16 / 256 = 0.0625, and a textureWidth of 32 then puts u1 at
            // 0.1875.
            const float u0 = (static_cast<float>(glyph.textureX) + imageOffset_.x) / pageWidth;
            const float v0 = (static_cast<float>(glyph.textureY) + imageOffset_.y) / pageHeight;
            const float u1 = u0 + static_cast<float>(glyph.textureWidth) / pageWidth;
            const float v1 = v0 + static_cast<float>(glyph.textureHeight) / pageHeight;
            const float x0 = glyph.x;
            const float y0 = glyph.y;
            const float x1 = glyph.x + glyph.width;
            const float y1 = glyph.y + glyph.height;
            // Texture v grows downwards: the quad's top edge samples v0.
            quads_.push_back(Quad{
                {nodeToWorld.applyTo(Vec2{x0, y0}), Vec2{u0, v1}, vertexColor},
                {nodeToWorld.applyTo(Vec2{x1, y0}), Vec2{u1, v1}, vertexColor},
                {nodeToWorld.applyTo(Vec2{x0, y1}), Vec2{u0, v0}, vertexColor},
                {nodeToWorld.applyTo(Vec2{x1, y1}), Vec2{u1, v0}, vertexColor},
            });
        }
        if (!quads_.empty()) {
            renderer.drawQuads(quads_.data(), quads_.size(), texture, nullptr,
                               BlendFunc::ALPHA_NON_PREMULTIPLIED);
        }
        run = end;
    }
}

}  // namespace engine
