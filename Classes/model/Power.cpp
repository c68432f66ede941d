/*
 * Keeps the currency arithmetic inside the int range by computing in 64 bits and clamping the
 * result.
 */
#include "model/Power.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "engine/base/Create.h"

Power* Power::create() {
    return engine::Create::object<Power>();
}

bool Power::init() {
    return true;
}

namespace {

int saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void Power::addAmount(int delta) {
    amount_ = saturate(static_cast<std::int64_t>(amount_) + delta);
}

int Power::getBoostedAmount(int n) const {
    // With n = 2,000,000,000 the 64-bit product is 4,000,000,000, which clamps to 2,147,483,647.
    return boosted_ ? saturate(static_cast<std::int64_t>(n) * 2) : n;
}

int Power::getReducedCost(int n) const {
    // An odd price rounds down: 5 becomes 2.
    return reduced_ ? n / 2 : n;
}
