/*
 * Fills the thriftbox with its three bonuses; the base init has to come first because it empties
 * the bonus map.
 */
#include "model/CheatBonusGroup.h"

#include <new>

#include "engine/base/Create.h"

CheatBonusGroup* CheatBonusGroup::create() {
    return engine::Create::object<CheatBonusGroup>();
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
