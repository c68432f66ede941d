#include "model/Power.h"

#include <cstdint>
#include <new>

#include "engine/base/Create.h"

Power* Power::create() {
    return engine::Create::object<Power>();
}

bool Power::init() {
    return true;
}

int Power::getBoostedAmount(int n) const {
    // Shifting the unsigned pattern keeps a huge or negative amount well defined.
    const auto shift = static_cast<unsigned>(boosted_ ? 1 : 0);
    return static_cast<int>(static_cast<std::uint32_t>(n) << shift);
}

int Power::getReducedCost(int n) const {
    return reduced_ ? n / 2 : n;
}
