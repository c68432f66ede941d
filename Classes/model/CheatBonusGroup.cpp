#include "model/CheatBonusGroup.h"

#include <new>

CheatBonusGroup* CheatBonusGroup::create() {
    auto* group = new (std::nothrow) CheatBonusGroup();
    if (group && group->init()) {
        group->autorelease();
        return group;
    }
    delete group;
    return nullptr;
}

bool CheatBonusGroup::init() {
    if (!BonusGroup::init(LIMIT)) {
        return false;
    }
    addBonus(Bonus::create(CHEAT_1, 150, 250));
    addBonus(Bonus::create(CHEAT_2, 300, 500));
    addBonus(Bonus::create(CHEAT_3, 350, 650));
    return true;
}
