#include "model/UpgradeBonusGroup.h"

#include <new>

UpgradeBonusGroup* UpgradeBonusGroup::create() {
    auto* group = new (std::nothrow) UpgradeBonusGroup();
    if (group && group->init()) {
        group->autorelease();
        return group;
    }
    delete group;
    return nullptr;
}

bool UpgradeBonusGroup::init() {
    if (!BonusGroup::init(LIMIT)) {
        return false;
    }
    addBonus(Bonus::create(UPGRADE_1, 220, 0));
    addBonus(Bonus::create(UPGRADE_2, 440, 0));
    addBonus(Bonus::create(UPGRADE_3, 550, 0));
    return true;
}
