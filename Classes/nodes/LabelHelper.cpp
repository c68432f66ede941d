/*
 * Turns each text style into a fixed pair of font and colour and passes it to one private factory,
 * where the label is built and tinted. Styles that share a font differ by colour alone, so a
 * change to that factory reaches all of them.
 */
#include "nodes/LabelHelper.h"

#include "engine/nodes/Label.h"

const engine::Color3B LabelHelper::GOLD{231, 191, 93};
const engine::Color3B LabelHelper::BROWN{84, 42, 11};
const engine::Color3B LabelHelper::RED{243, 25, 24};

engine::Label* LabelHelper::createNormalLabel(const std::string& text) {
    return create(LARGE_FONT, text, GOLD);
}

engine::Label* LabelHelper::createExudedLabel(const std::string& text) {
    return create(LARGE_FONT, text, BROWN);
}

engine::Label* LabelHelper::createNormalButtonLabel(const std::string& text) {
    return create(SMALL_FONT, text, engine::Color3B::BLACK);
}

engine::Label* LabelHelper::createExudedButtonLabel(const std::string& text) {
    return create(SMALL_FONT, text, BROWN);
}

engine::Label* LabelHelper::createNormalTutorialLabel(const std::string& text) {
    return create(TUTORIAL_FONT, text, GOLD);
}

engine::Label* LabelHelper::createExudedTutorialLabel(const std::string& text) {
    return create(TUTORIAL_FONT, text, RED);
}

engine::Label* LabelHelper::createNoticeLabel(const std::string& text) {
    return create(LARGE_FONT, text, RED);
}

engine::Label* LabelHelper::create(const char* font, const std::string& text,
                                   const engine::Color3B& color) {
    // The 0 is the line width limit and means no wrapping. A caller that needs wrapped text sets a
    // width on the finished label, as ModalButtonNode does.
    engine::Label* label =
        engine::Label::createWithBMFont(font, text, engine::TextHAlignment::LEFT, 0);
    // The null passes through to the caller; only the tint is skipped.
    if (label) {
        // The node colour, not the text colour: it cascades like every other tint, so a
        // parent that fades or tints the label takes the style along.
        label->setColor(color);
    }
    return label;
}
