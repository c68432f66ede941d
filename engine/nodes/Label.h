#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color4B.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/LabelLayout.h"
#include "engine/nodes/TextHAlignment.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// A text in a bitmap font (BMFont text `.fnt`): one textured quad per glyph.
///
/// The content size is the text block: the widest line by the number of lines times the line
/// height, in design units; the anchor is the block's middle by default. Glyphs the font lacks
/// are left out (and named once per label in the log). The quad colours are the displayed
/// colour and opacity multiplied by the text colour (white unless set).
class Label : public Node {
public:
    /// A label of `fntFile` (through the search paths). `maxLineWidth` in design units, 0 for
    /// no wrapping; `imageOffset` in pixels shifts every glyph's rectangle in the page (fonts
    /// packed into a larger sheet). Null, with a log line, when the font file is missing or
    /// rejected or a page texture cannot be opened.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT,
                                   int maxLineWidth = 0, const Vec2& imageOffset = Vec2::ZERO);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    /// Wrap width in design units; 0 turns wrapping off.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    /// The same as `setMaxLineWidth`.
    void setWidth(float width) { setMaxLineWidth(width); }
    void setTextColor(const Color4B& color) { textColor_ = color; }

    const std::string& getFontFile() const { return fontFile_; }
    const BMFontConfiguration* getFontConfiguration() const { return font_.get(); }
    /// The current typesetting: glyph quads, line widths, glyphs the font lacks.
    const LabelLayout::Result& getLayout() const { return layout_; }
    std::size_t getLineCount() const { return layout_.lineWidths.size(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

protected:
    Label() = default;
    friend class Create;
    bool initWithBMFont(const std::string& fntFile, const std::string& text,
                        TextHAlignment alignment, int maxLineWidth, const Vec2& imageOffset);

private:
    void updateLayout();

    std::string fontFile_;
    RefPtr<BMFontConfiguration> font_;
    std::vector<RefPtr<Texture2D>> pages_;  // by page id; null for ids the font did not name
    std::string text_;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    float maxLineWidth_ = 0;
    Vec2 imageOffset_;
    Color4B textColor_ = Color4B::WHITE;
    LabelLayout::Result layout_;
    Rect glyphBounds_;  // every glyph's quad, in the label's space
    std::unordered_set<std::uint32_t> reportedMissing_;
    std::vector<Quad> quads_;  // scratch for drawing
};

}  // namespace engine
