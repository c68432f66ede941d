/*
 * Counts by key in a map where reading leaves absent keys absent and writing creates them.
 */
#include "model/Statistic.h"

#include <limits>
#include <new>

#include "engine/base/Create.h"

Statistic* Statistic::create() {
    return engine::Create::object<Statistic>();
}

bool Statistic::init() {
    data_.clear();
    return true;
}

int Statistic::getGameData(int key) const {
    auto found = data_.find(key);
    return found == data_.end() ? 0 : found->second;
}

void Statistic::setGameData(int key, int value) {
    data_[key] = value;
}

void Statistic::incGameData(int key, int delta) {
    if (delta < 1) {
        return;
    }
    // Creates the key at 0 when absent, so deltas below 1 must have returned already.
    int& value = data_[key];
    // A loaded counter may sit anywhere in the int range; never overflow it.
    constexpr int maximum = std::numeric_limits<int>::max();
    // Comparing before adding avoids the overflow itself; the subtraction is in range because
    // delta is positive.
    value = value > maximum - delta ? maximum : value + delta;
}
