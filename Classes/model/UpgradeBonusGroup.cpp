/*
 * Sets up the group with its limit, then adds its three bonuses in ascending order of number.
 */
#include "model/UpgradeBonusGroup.h"

#include <new>

#include "engine/base/Create.h"

UpgradeBonusGroup* UpgradeBonusGroup::create() {
    return engine::Create::object<UpgradeBonusGroup>();
}

bool UpgradeBonusGroup::init() {
    // No bonus is added here when the base refuses.
    if (!BonusGroup::init(LIMIT)) {
        return false;
    }
    addBonus(Bonus::create(UPGRADE_1, 220, 0));
    addBonus(Bonus::create(UPGRADE_2, 440, 0));
    addBonus(Bonus::create(UPGRADE_3, 550, 0));
    return true;
}
