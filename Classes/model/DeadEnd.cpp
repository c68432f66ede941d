#include "model/DeadEnd.h"

#include <new>

DeadEnd* DeadEnd::create() {
    auto* deadEnd = new (std::nothrow) DeadEnd();
    if (deadEnd && deadEnd->init()) {
        deadEnd->autorelease();
        return deadEnd;
    }
    delete deadEnd;
    return nullptr;
}

bool DeadEnd::init() {
    active_ = false;
    bonuses_.clear();
    for (Bonus* bonus : {Bonus::create(REMOVE_CHOICE, 90, 0), Bonus::create(REMOVE_RANDOM, 60, 0),
                         Bonus::create(REMOVE_BEST, 10, 0)}) {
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
