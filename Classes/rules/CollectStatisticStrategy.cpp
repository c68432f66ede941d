/*
 * Adds the counters gathered in the request's holder to the statistics, and does nothing when
 * either is missing.
 */
#include "rules/CollectStatisticStrategy.h"

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "model/Statistic.h"

namespace {
// Types 0 to 11 are copied; a higher one would not be counted.
constexpr int CRYSTAL_TYPES = 12;
}

CollectStatisticStrategy* CollectStatisticStrategy::create(RootNode* root) {
    return engine::Create::object<CollectStatisticStrategy>(root);
}

bool CollectStatisticStrategy::handle(AnimationBuilder* /*builder*/, DataHolder* holder) {
    Statistic* statistic = getGameState()->getStatistic();
    if (!holder || !statistic) {
        return true;
    }
    // A zero count leaves its key absent: the statistic panel shows only what happened.
    statistic->incGameData(Statistic::MOVES, holder->getIntData(DataKey::MOVES, 0));
    const int merges = holder->getIntData(DataKey::MERGES, 0);
    statistic->incGameData(Statistic::MERGES, merges);
    // A move with several merges is also counted by its size: three merges add 1 under
    // MULTI_MERGE_BASE + 3.
    if (merges > 1) {
        statistic->incGameData(Statistic::MULTI_MERGE_BASE + merges, 1);
    }
    for (int type = 0; type < CRYSTAL_TYPES; ++type) {
        statistic->incGameData(Statistic::CRYSTAL_BASE + type,
                               holder->getIntData(DataKey::NEW_CRYSTAL_BASE + type, 0));
    }
    return true;
}
