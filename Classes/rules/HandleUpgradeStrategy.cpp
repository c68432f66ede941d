/*
 * Supplies the UPGRADE_BONUS panel id to the shared button rule; the tap checks and the opening
 * stay inherited.
 */
#include "rules/HandleUpgradeStrategy.h"

#include "engine/base/Create.h"
#include "modals/ModalId.h"

HandleUpgradeStrategy* HandleUpgradeStrategy::create(RootNode* root) {
    return engine::Create::object<HandleUpgradeStrategy>(root);
}

bool HandleUpgradeStrategy::init(RootNode* root) {
    return HandleBonusGroupStrategy::init(root, ModalId::UPGRADE_BONUS);
}
