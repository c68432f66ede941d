#include "model/Bonus.h"

#include <new>

Bonus* Bonus::create(int type, int cost, int amount) {
    auto* bonus = new (std::nothrow) Bonus();
    if (bonus && bonus->init(type, cost, amount)) {
        bonus->autorelease();
        return bonus;
    }
    delete bonus;
    return nullptr;
}

bool Bonus::init(int type, int cost, int amount) {
    type_ = type;
    cost_ = cost;
    amount_ = amount;
    return true;
}
