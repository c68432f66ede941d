#pragma once

#include <string>

#include "engine/math/Color3B.h"

namespace engine {
class Label;
}

/// The game's text styles: which bitmap font and colour each kind of text uses.
///
/// Every label is left-aligned, unwrapped and keeps the engine's default anchor for labels
/// (its middle) until the caller sets another. Each factory returns null when the font cannot
/// be opened, so callers must cope with a missing label.
class LabelHelper {
public:
    static const engine::Color3B GOLD;
    static const engine::Color3B BROWN;
    static const engine::Color3B RED;

    static constexpr const char* LARGE_FONT = "zantroke_28.fnt";
    static constexpr const char* SMALL_FONT = "zantroke_14.fnt";
    static constexpr const char* TUTORIAL_FONT = "blambot_casual_60.fnt";

    /// Gold on the board: counters, compliments, advice.
    static engine::Label* createNormalLabel(const std::string& text);
    /// Brown: texts on the light banners (congratulation, the power change).
    static engine::Label* createExudedLabel(const std::string& text);
    /// Black, small: the text of a panel button or panel paragraph.
    static engine::Label* createNormalButtonLabel(const std::string& text);
    /// Brown, small: titles and costs on panels.
    static engine::Label* createExudedButtonLabel(const std::string& text);
    static engine::Label* createNormalTutorialLabel(const std::string& text);
    /// Red: what the tutorial wants the player to notice.
    static engine::Label* createExudedTutorialLabel(const std::string& text);
    /// Red with the dark rim of the board's texts: what the player must know about the game
    /// itself (a save that failed). Drawn small by its node.
    static engine::Label* createNoticeLabel(const std::string& text);

private:
    static engine::Label* create(const char* font, const std::string& text,
                                 const engine::Color3B& color);
};
