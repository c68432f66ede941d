#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}

/// The small line at the top of the board screen that tells the player their game is not
/// being saved, and why. Hidden while saving works.
///
/// It draws above the board and its widgets but takes no touches, so the board stays
/// playable under it. A text wider than the screen is drawn smaller until it fits.
class SaveNoticeNode : public engine::Node {
public:
    /// The label's size against the board's own texts (the notice must not compete with
    /// them).
    static constexpr float TEXT_SCALE = 0.5f;
    /// From the top of the visible area to the line's middle, in design units.
    static constexpr float TOP_MARGIN = 14.0f;
    /// Kept clear at either side, in design units.
    static constexpr float SIDE_MARGIN = 8.0f;

    static SaveNoticeNode* create();

    bool init() override;

    /// Shows `text`, or hides the notice when it is empty.
    void setNotice(const std::string& text);
    /// The text shown; "" while hidden.
    const std::string& getNotice() const { return notice_; }

    /// Null when the font could not be opened (the notice is then kept, but not drawn).
    engine::Label* getTextLabel() const { return textLabel_; }

protected:
    SaveNoticeNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    engine::Label* textLabel_ = nullptr;  // child, owned by the tree
    std::string notice_;
    float visibleWidth_ = 0.0f;
};
