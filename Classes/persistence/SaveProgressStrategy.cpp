/*
 * Stores which level is current and then one entry per level type, first to last, both ends
 * included. The game state is only read.
 */
#include "persistence/SaveProgressStrategy.h"

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "model/Progress.h"

SaveProgressStrategy* SaveProgressStrategy::create(RootNode* root) {
    return engine::Create::object<SaveProgressStrategy>(root);
}

bool SaveProgressStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                  DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    const Progress* progress = getGameState()->getProgress();
    ProgressMessage* out = message->mutable_progress();
    out->set_current_level(progress->getCurrentLevelType());
    for (int type = Progress::FIRST_LEVEL; type <= Progress::LAST_LEVEL; ++type) {
        saveLevel(out->add_levels(), progress->getLevel(type));
    }
    return true;
}

// The caller has already added the entry, so a null level leaves it there with its fields unset;
// the number of entries stays the same whatever getLevel returns.
void SaveProgressStrategy::saveLevel(LevelMessage* message, const Level* level) {
    if (level) {
        message->set_type(level->getType());
        message->set_completed(level->isCompleted());
    }
}
