/*
 * Brings the master panel in line with the model on each refresh: the caption first, then the
 * price and the usable state of its three upgrade buttons. The panel is recognised by its tag. The
 * power model that sets the prices is taken after the base class has entered and dropped before it
 * leaves.
 */
#include "modals/UpdateUpgradeNodeStrategy.h"

#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "modals/BonusPanelHelper.h"
#include "modals/InitUpgradeNodeStrategy.h"
#include "modals/ModalId.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "model/UpgradeBonusGroup.h"
#include "nodes/BonusNode.h"

UpdateUpgradeNodeStrategy* UpdateUpgradeNodeStrategy::create(RootNode* root) {
    return engine::Create::object<UpdateUpgradeNodeStrategy>(root);
}

void UpdateUpgradeNodeStrategy::onEnter() {
    ActionStepStrategy::onEnter();
    power_ = getGameState()->getPower();
}

void UpdateUpgradeNodeStrategy::onExit() {
    power_ = nullptr;
    ActionStepStrategy::onExit();
}

bool UpdateUpgradeNodeStrategy::condition(ModalNode* modal, DataHolder*) {
    return modal && modal->getTag() == ModalId::UPGRADE_BONUS;
}

std::string UpdateUpgradeNodeStrategy::buildCaptionString() const {
    const UpgradeBonusGroup* master = getGameState()->getUpgradeBonusGroup();
    // While the group is inactive the caption also carries getRest(), so it has to be rebuilt on
    // each refresh as that number changes.
    if (master->isActive()) {
        return "Master lets you perfect any gems, except best ones. It's active and you can "
               "choose your option.";
    }
    return "Master lets you perfect any gems, except best ones. But it's not active for now. "
           "You have to earn " +
           std::to_string(master->getRest()) + " action points to activate it.";
}

void UpdateUpgradeNodeStrategy::updateUpgradeBonusNode(ModalNode* modal, int tag) const {
    BonusNode* button = BonusPanelHelper::getBonusNode(modal, tag);
    // A missing button or power model skips just this button; the caption is already set by then.
    if (!button || !power_) {
        return;
    }
    BonusPanelHelper::showCost(button, power_.get());
    // Depends only on the group being active, not on whether the player can afford the price
    // shown.
    button->setDisabled(!getGameState()->getUpgradeBonusGroup()->isActive());
}

bool UpdateUpgradeNodeStrategy::handle(AnimationBuilder*, ModalNode* modal, DataHolder*) {
    if (engine::Label* caption =
            BonusPanelHelper::getLabel(modal, InitUpgradeNodeStrategy::CAPTION_TAG)) {
        caption->setString(buildCaptionString());
    }
    for (int tag : {InitUpgradeNodeStrategy::UPGRADE_1_TAG, InitUpgradeNodeStrategy::UPGRADE_2_TAG,
                    InitUpgradeNodeStrategy::UPGRADE_3_TAG}) {
        updateUpgradeBonusNode(modal, tag);
    }
    return false;
}
