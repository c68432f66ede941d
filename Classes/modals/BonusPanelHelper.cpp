/*
 * Places labels, dividers and bonus buttons in a panel, and later finds them again by tag to
 * rewrite their prices. The tag given when an element is added is the only link between building
 * and refreshing, so both sides must use the same one.
 */
#include "modals/BonusPanelHelper.h"

#include "effects/MainTexture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "modals/ModalNode.h"
#include "model/Power.h"
#include "nodes/BonusNode.h"

namespace BonusPanelHelper {

engine::Label* addTextBlock(ModalNode* modal, engine::Label* label, float y, int tag) {
    // The label comes back even when there is no panel; it is then neither laid out nor attached.
    if (!modal || !label) {
        return label;
    }
    label->setAnchorPoint({0.5f, 1.0f});
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setMaxLineWidth(TEXT_WIDTH);
    label->setPosition(0.0f, y);
    if (tag >= 0) {
        label->setTag(tag);
    }
    modal->addModalNode(label);
    return label;
}

void addDivider(ModalNode* modal, float y) {
    engine::Sprite* divider = TexturePacker::MainTexture::createModalDividerSprite();
    if (modal && divider) {
        divider->setPosition(0.0f, y);
        modal->addModalNode(divider);
    }
}

void addBonusNode(ModalNode* modal, BonusNode* button, float y, int tag) {
    if (!modal || !button) {
        return;
    }
    button->setPosition(0.0f, y);
    button->setTag(tag);
    modal->addModalNode(button);
}

// The cast also turns a tag held by another kind of node into null.
BonusNode* getBonusNode(const ModalNode* modal, int tag) {
    return modal ? dynamic_cast<BonusNode*>(modal->getModalNode(tag)) : nullptr;
}

engine::Label* getLabel(const ModalNode* modal, int tag) {
    return modal ? dynamic_cast<engine::Label*>(modal->getModalNode(tag)) : nullptr;
}

// Null is accepted throughout, so a lookup by `getBonusNode` can be passed in directly.
void showCost(const BonusNode* button, const Power* power) {
    if (!button || !power || !button->getBonus()) {
        return;
    }
    button->setCostLabel(std::to_string(power->getReducedCost(button->getBonus()->getCost())));
    button->setPowerIcon(power->isReduced());
}

}  // namespace BonusPanelHelper
