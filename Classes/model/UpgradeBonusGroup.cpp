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
    addBonus(Bonus::create(7, 220, 0));
    addBonus(Bonus::create(8, 440, 0));
    addBonus(Bonus::create(9, 550, 0));
    return true;
}
