/*
 * Assembles a panel button from an icon, three frames laid over each other and a wrapped label.
 * Highlighting swaps the normal and highlighted frames, while disabling lays the shadow frame over
 * everything and also blocks touches through canHandleTouch. The two states are independent, so a
 * button can be highlighted and disabled at once. Touches must pass the base test and then the
 * clip against the grandparent.
 */
#include "nodes/ModalButtonNode.h"

#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "nodes/LabelHelper.h"

using TexturePacker::MainTexture;

namespace {

// A frame missing from the sheets leaves an empty sprite in its place: the button keeps its
// structure (and its setters something to act on) instead of failing as a whole.
engine::Sprite* orEmpty(engine::Sprite* sprite) {
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

ModalButtonNode* ModalButtonNode::create(engine::Node* icon, const std::string& text,
                                         const std::string& eventName) {
    return engine::Create::object<ModalButtonNode>(icon, text, eventName);
}

bool ModalButtonNode::init(engine::Node* icon, const std::string& text,
                           const std::string& eventName) {
    if (!ButtonNode::init(icon, eventName, TOUCH_PRIORITY)) {
        return false;
    }
    if (getIcon()) {
        getIcon()->setPosition(40.0f, 37.0f);
    }
    setPressedScale(PRESSED_SCALE);

    // Each frame sizes the button in turn; the three are drawn the same size.
    const auto place = [this](engine::Sprite* sprite) {
        // The last frame placed decides the final size. This has to happen before the label is
        // positioned, because the label is centred on the content height.
        setContentSize(sprite->getContentSize());
        sprite->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
        return sprite;
    };
    border_ = place(orEmpty(MainTexture::createModalButtonBorderSprite()));
    highlightedBorder_ = place(orEmpty(MainTexture::createModalButtonBorder_highlightedSprite()));
    shadowBorder_ = place(orEmpty(MainTexture::createModalButtonBorder_shadowSprite()));
    highlightedBorder_->setVisible(false);
    shadowBorder_->setVisible(false);
    addChild(border_, 0);
    addChild(highlightedBorder_, 0);
    // At 10 the shadow covers the text at 1 as well as both frames at 0.
    addChild(shadowBorder_, 10);

    textLabel_ = LabelHelper::createNormalButtonLabel(text);
    if (textLabel_) {
        // Anchored at its left edge, the text starts at x = 75 whatever its length and wraps so
        // that it ends by 75 + 150 = 225.
        textLabel_->setAnchorPoint({0.0f, 0.5f});
        textLabel_->setMaxLineWidth(TEXT_WIDTH);
        textLabel_->setPosition(TEXT_X, getContentSize().height / 2.0f);
        addChild(textLabel_, 1);
    }
    return true;
}

void ModalButtonNode::setTextLabelString(const std::string& text) const {
    if (textLabel_) {
        textLabel_->setString(text);
    }
}

void ModalButtonNode::setHighlighted(bool highlighted) const {
    // No null checks are needed on the frames: init puts an empty sprite in place of a missing
    // one.
    border_->setVisible(!highlighted);
    highlightedBorder_->setVisible(highlighted);
}

void ModalButtonNode::setDisabled(bool disabled) {
    // The flag is what stops touches; the shadow only shows the state, so both must change
    // together.
    enabled_ = !disabled;
    shadowBorder_->setVisible(disabled);
}

bool ModalButtonNode::isTouchInside(engine::Touch* touch) {
    if (!ButtonNode::isTouchInside(touch)) {
        return false;
    }
    // The direct parent is skipped on purpose: it is the content that moves, while the grandparent
    // is the window it is seen through.
    const engine::Node* parent = getParent();
    const engine::Node* grandparent = parent ? parent->getParent() : nullptr;
    return !grandparent || containsTouch(grandparent, touch);
}

bool ModalButtonNode::canHandleTouch() {
    return enabled_ && ButtonNode::canHandleTouch();
}
