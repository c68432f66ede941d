/*
 * Starts with the panel down and the three bonuses in place; init empties the map first, so a
 * repeated call leaves no stale entry.
 */
#include "model/DeadEnd.h"

#include <new>

#include "engine/base/Create.h"

DeadEnd* DeadEnd::create() {
    return engine::Create::object<DeadEnd>();
}

bool DeadEnd::init() {
    active_ = false;
    bonuses_.clear();
    for (Bonus* bonus : {Bonus::create(REMOVE_CHOICE, 90, 0), Bonus::create(REMOVE_RANDOM, 60, 0),
                         Bonus::create(REMOVE_BEST, 10, 0)}) {
        // A bonus that was not created is skipped, so the map holds no null.
        if (bonus) {
            bonuses_[bonus->getType()] = bonus;
        }
    }
    return true;
}

Bonus* DeadEnd::getBonus(int type) const {
    auto found = bonuses_.find(type);
    return found == bonuses_.end() ? nullptr : found->second.get();
}
