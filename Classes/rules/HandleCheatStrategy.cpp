/*
 * Supplies the CHEAT_BONUS panel id to the shared button rule; the checks and the opening stay
 * inherited.
 */
#include "rules/HandleCheatStrategy.h"

#include "engine/base/Create.h"
#include "modals/ModalId.h"

HandleCheatStrategy* HandleCheatStrategy::create(RootNode* root) {
    return engine::Create::object<HandleCheatStrategy>(root);
}

bool HandleCheatStrategy::init(RootNode* root) {
    return HandleBonusGroupStrategy::init(root, ModalId::CHEAT_BONUS);
}
