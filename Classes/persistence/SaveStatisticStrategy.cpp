/*
 * Flattens the statistic's key-to-value map into a list of records in the save message, each
 * filled by a static helper.
 */
#include "persistence/SaveStatisticStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Statistic.h"

SaveStatisticStrategy* SaveStatisticStrategy::create(RootNode* root) {
    return engine::Create::object<SaveStatisticStrategy>(root);
}

bool SaveStatisticStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                   DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    // Taken before the loop so that the sub-message exists even when no counter has been recorded
    // yet; StateRecordGuard::isSaveOfThisGame needs it to be present.
    StatisticMessage* out = message->mutable_statistic();
    // The map is ordered, so the records come out in ascending key order.
    for (const auto& [key, value] : getGameState()->getStatistic()->getGameDataMap()) {
        saveStatisticRecord(out->add_records(), key, value);
    }
    return true;
}

void SaveStatisticStrategy::saveStatisticRecord(StatisticRecordMessage* message, int key,
                                                int value) {
    message->set_key(key);
    message->set_value(value);
}
