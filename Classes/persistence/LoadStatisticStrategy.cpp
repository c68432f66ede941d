/*
 * Copies the saved statistic records into the model by key; keys the file does not list are not
 * touched.
 */
#include "persistence/LoadStatisticStrategy.h"

#include <set>

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Statistic.h"
#include "persistence/StateRecordGuard.h"

LoadStatisticStrategy* LoadStatisticStrategy::create(RootNode* root) {
    return engine::Create::object<LoadStatisticStrategy>(root);
}

bool LoadStatisticStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                   DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    Statistic* statistic = getGameState()->getStatistic();
    std::set<int> seen;  // a key listed twice keeps its first record
    for (const StatisticRecordMessage& record : message->statistic().records()) {
        // Key and value are treated differently: a record with an invalid key is dropped whole,
        // while a valid key is stored with whatever the guard returns for its value.
        if (StateRecordGuard::isStatisticKey(record.key()) && seen.insert(record.key()).second) {
            statistic->setGameData(record.key(),
                                   StateRecordGuard::guardStatisticValue(record.value()));
        }
    }
    return true;
}
