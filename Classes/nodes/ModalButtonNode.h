#pragma once

#include <string>

#include "engine/base/Create.h"
#include "nodes/ButtonNode.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// The wide button of the panels: a frame, an icon on the left, a wrapped text, and a
/// highlighted and a disabled look.
///
/// Served at touch priority 2, before the panel's own listener (5), and only inside the
/// bounding box of its grandparent — the panel's scroll view — so content scrolled out of view
/// cannot be pressed.
class ModalButtonNode : public ButtonNode {
public:
    static constexpr int TOUCH_PRIORITY = 2;
    static constexpr float PRESSED_SCALE = 0.98f;
    static constexpr float TEXT_X = 75.0f;
    static constexpr float TEXT_WIDTH = 150.0f;

    /// `icon` may be null.
    static ModalButtonNode* create(engine::Node* icon, const std::string& text,
                                   const std::string& eventName);

    void setTextLabelString(const std::string& text) const;
    /// Null when the button font could not be opened.
    engine::Label* getTextLabel() const { return textLabel_; }

    /// Shows the highlighted frame instead of the normal one.
    void setHighlighted(bool highlighted) const;
    /// A disabled button shows its shadow frame and takes no touch at all (not even the click).
    void setDisabled(bool disabled);
    bool isEnabled() const { return enabled_; }

    engine::Sprite* getBorder() const { return border_; }
    engine::Sprite* getHighlightedBorder() const { return highlightedBorder_; }
    engine::Sprite* getShadowBorder() const { return shadowBorder_; }

    /// The base test, and the touch also lies in the grandparent's bounding box, tested the
    /// same way. Without a grandparent there is nothing that clips the button.
    bool isTouchInside(engine::Touch* touch) override;
    bool canHandleTouch() override;
    virtual bool init(engine::Node* icon, const std::string& text, const std::string& eventName);

protected:
    ModalButtonNode() = default;
    friend class engine::Create;  // runs the protected creation step
    using ButtonNode::init;

private:
    bool enabled_ = true;
    engine::Label* textLabel_ = nullptr;  // children, owned by the tree
    engine::Sprite* border_ = nullptr;
    engine::Sprite* highlightedBorder_ = nullptr;
    engine::Sprite* shadowBorder_ = nullptr;
};
