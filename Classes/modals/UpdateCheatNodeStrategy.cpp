/*
 * Rewrites the caption and the three return buttons of the thriftbox panel from the current model
 * each time the panel is refreshed. The step matches the panel by its tag, and handle() then
 * passes it to one helper per button. The power model is held only between onEnter and onExit, and
 * the buttons are left untouched without it.
 */
#include "modals/UpdateCheatNodeStrategy.h"

#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "modals/BonusPanelHelper.h"
#include "modals/InitCheatNodeStrategy.h"
#include "modals/ModalId.h"
#include "model/CheatBonusGroup.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "nodes/BonusNode.h"

UpdateCheatNodeStrategy* UpdateCheatNodeStrategy::create(RootNode* root) {
    return engine::Create::object<UpdateCheatNodeStrategy>(root);
}

void UpdateCheatNodeStrategy::onEnter() {
    ActionStepStrategy::onEnter();
    power_ = getGameState()->getPower();
}

void UpdateCheatNodeStrategy::onExit() {
    power_ = nullptr;
    ActionStepStrategy::onExit();
}

bool UpdateCheatNodeStrategy::condition(ModalNode* modal, DataHolder*) {
    return modal && modal->getTag() == ModalId::CHEAT_BONUS;
}

std::string UpdateCheatNodeStrategy::buildCaptionString() const {
    const CheatBonusGroup* thriftbox = getGameState()->getCheatBonusGroup();
    // The same isActive() flag picks the caption and enables the buttons, so text and buttons
    // agree.
    if (thriftbox->isActive()) {
        return "Thriftbox lets you return spent ancient power. It's active and you can choose "
               "your return volume.";
    }
    return "Thriftbox lets you return spent ancient power. But it's not active for now. You "
           "have to spend " +
           std::to_string(thriftbox->getRest()) + " ancient power to activate it.";
}

void UpdateCheatNodeStrategy::updateCheatBonusNode(ModalNode* modal, int tag) const {
    BonusNode* button = BonusPanelHelper::getBonusNode(modal, tag);
    if (!button || !power_) {
        return;
    }
    // The amount goes through the power model's boost, so the button promises the boosted figure
    // and not the bonus's own base amount.
    button->setTextLabelString(
        "+" + std::to_string(power_->getBoostedAmount(button->getBonus()->getAmount())) +
        " ANCIENT POWER");
    BonusPanelHelper::showCost(button, power_.get());
    // Set on each refresh in both directions: a button greyed earlier becomes usable again once
    // the group is active.
    button->setDisabled(!getGameState()->getCheatBonusGroup()->isActive());
}

bool UpdateCheatNodeStrategy::handle(AnimationBuilder*, ModalNode* modal, DataHolder*) {
    if (engine::Label* caption =
            BonusPanelHelper::getLabel(modal, InitCheatNodeStrategy::CAPTION_TAG)) {
        caption->setString(buildCaptionString());
    }
    for (int tag : {InitCheatNodeStrategy::CHEAT_1_TAG, InitCheatNodeStrategy::CHEAT_2_TAG,
                    InitCheatNodeStrategy::CHEAT_3_TAG}) {
        updateCheatBonusNode(modal, tag);
    }
    return false;
}
