/*
 * Stores type, cost and amount exactly as given, with no range check, and never fails.
 */
#include "model/Bonus.h"

#include <new>

#include "engine/base/Create.h"

Bonus* Bonus::create(int type, int cost, int amount) {
    return engine::Create::object<Bonus>(type, cost, amount);
}

bool Bonus::init(int type, int cost, int amount) {
    type_ = type;
    cost_ = cost;
    amount_ = amount;
    return true;
}
