/*
 * Small read-only lookups that achievement rules share: some read the game state, others the
 * request's data holder. A null holder counts as a request that made nothing, but the state must
 * not be null.
 */
#include "rules/AchievementHelper.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "model/GameState.h"
#include "model/Statistic.h"

namespace AchievementHelper {

int getCurrentLevel(const GameState* state) {
    return state->getProgress()->getCurrentLevelType();
}

int getMerges(const DataHolder* holder) {
    return holder ? holder->getIntData(DataKey::MERGES, 0) : 0;
}

int getMiravelsBefore(const GameState* state) {
    return state->getStatistic()->getGameData(Statistic::CRYSTAL_BASE + MIRAVEL_TYPE);
}

int getMiravelsNow(const DataHolder* holder) {
    return holder ? holder->getIntData(DataKey::NEW_CRYSTAL_BASE + MIRAVEL_TYPE, 0) : 0;
}

int getMiravelsInAll(const GameState* state, const DataHolder* holder) {
    // Added in 64 bits because the int sum could overflow: 2147483647 before plus 1 now is held at
    // 2147483647.
    const std::int64_t sum = std::int64_t{getMiravelsBefore(state)} + getMiravelsNow(holder);
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace AchievementHelper
