/*
 * Fills the upgrade panel from top to bottom: title, caption, divider and three bonus nodes. Each
 * node pairs an event with a bonus taken from the game state's upgrade group, so what it offers is
 * defined there and not here. Without a panel on the modal stack nothing is built and the step
 * goes on.
 */
#include "modals/InitUpgradeNodeStrategy.h"

#include "action/EventType.h"
#include "engine/base/Create.h"
#include "modals/BonusPanelHelper.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "model/UpgradeBonusGroup.h"
#include "nodes/BonusNode.h"
#include "nodes/LabelHelper.h"

InitUpgradeNodeStrategy* InitUpgradeNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitUpgradeNodeStrategy>(root);
}

bool InitUpgradeNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    using namespace BonusPanelHelper;
    ModalNode* modal = getModalStack()->getModalNode(ModalId::UPGRADE_BONUS);
    // The game state must be in place by now: its upgrade group is asked for even when there is no
    // panel.
    const UpgradeBonusGroup* master = getGameState()->getUpgradeBonusGroup();
    if (!modal) {
        return true;
    }
    ModalHelper::makeClosable(modal);
    addTextBlock(modal, LabelHelper::createExudedButtonLabel("GEMS MASTER"), 470.0f);
    addTextBlock(modal, LabelHelper::createNormalButtonLabel(""), 440.0f, CAPTION_TAG);
    addDivider(modal, 325.0f);
    // Rows stand 80 apart; bonus is the key passed to getBonus, tag the one the node gets on the
    // panel.
    const struct {
        const char* text;
        const std::string& event;
        int bonus;
        float y;
        int tag;
    } upgrades[] = {
        {"1 GEM", EventType::UPGRADE_1_APPLY, UpgradeBonusGroup::UPGRADE_1, 260.0f, UPGRADE_1_TAG},
        {"2 GEMS", EventType::UPGRADE_2_APPLY, UpgradeBonusGroup::UPGRADE_2, 180.0f, UPGRADE_2_TAG},
        {"3 GEMS", EventType::UPGRADE_3_APPLY, UpgradeBonusGroup::UPGRADE_3, 100.0f, UPGRADE_3_TAG},
    };
    for (const auto& row : upgrades) {
        addBonusNode(modal, BonusNode::create(row.text, row.event, master->getBonus(row.bonus)),
                     row.y, row.tag);
    }
    return true;
}
