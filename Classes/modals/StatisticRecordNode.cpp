/*
 * Lays out one row from a background strip, an optional icon and two labels, then lets the value
 * be rewritten in place. The strip comes first because its size becomes the row's size, from which
 * the labels take their places. A part that cannot be created is left out and init still succeeds.
 */
#include "modals/StatisticRecordNode.h"

#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "nodes/LabelHelper.h"

StatisticRecordNode* StatisticRecordNode::create(engine::Node* icon, const std::string& text) {
    return engine::Create::object<StatisticRecordNode>(icon, text);
}

bool StatisticRecordNode::init(engine::Node* icon, const std::string& text) {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    // The strip sizes the row; without its frame the row keeps its parts at their places.
    if (engine::Sprite* background =
            TexturePacker::MainTexture::createModalStatisticBackgroundSprite()) {
        setContentSize(background->getContentSize());
        background->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
        addChild(background, 0);
    }
    if (icon) {
        icon->setPosition(ICON_X, ICON_Y);
        addChild(icon, 1);
    }
    // Read after the strip has set the content size; before that it would not reflect the strip's
    // height.
    const float middle = getContentSize().height / 2.0f;
    nameLabel_ = LabelHelper::createNormalButtonLabel(text);
    if (nameLabel_) {
        nameLabel_->setAnchorPoint({0.0f, 0.5f});
        nameLabel_->setPosition(NAME_X, middle);
        addChild(nameLabel_, 1);
    }
    valueLabel_ = LabelHelper::createExudedButtonLabel("0");
    if (valueLabel_) {
        // Anchored at its right edge, so more digits grow to the left: on a strip 300 wide the
        // number ends at x = 280.
        valueLabel_->setAnchorPoint({1.0f, 0.5f});
        valueLabel_->setPosition(getContentSize().width - VALUE_MARGIN, middle);
        addChild(valueLabel_, 1);
    }
    return true;
}

void StatisticRecordNode::setValueLabel(int value) const {
    if (valueLabel_) {
        valueLabel_->setString(std::to_string(value));
    }
}
