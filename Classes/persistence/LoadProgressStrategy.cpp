/*
 * Restores the current level, then each listed level's completed flag, first in the model and then
 * on its mark. Levels the file does not list keep the state they have.
 */
#include "persistence/LoadProgressStrategy.h"

#include <set>

#include "engine/base/Create.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "model/Progress.h"
#include "nodes/GameStateNode.h"
#include "nodes/LevelNode.h"
#include "nodes/ProgressNode.h"
#include "persistence/StateRecordGuard.h"

LoadProgressStrategy* LoadProgressStrategy::create(RootNode* root) {
    return engine::Create::object<LoadProgressStrategy>(root);
}

bool LoadProgressStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                  DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    const ProgressMessage& progress = message->progress();
    getGameState()->getProgress()->setCurrentLevel(
        StateRecordGuard::guardCurrentLevel(progress.current_level()));
    std::set<int> seen;  // a level listed twice keeps its first entry
    for (const LevelMessage& entry : progress.levels()) {
        // The type is checked before it is inserted, so an invalid entry is dropped without
        // entering `seen`.
        if (StateRecordGuard::isLevelType(entry.type()) && seen.insert(entry.type()).second) {
            loadLevel(entry);
        }
    }
    return true;
}

// A type the model does not know is ignored, its mark included, so the track shows no completion
// the model lacks.
void LoadProgressStrategy::loadLevel(const LevelMessage& message) const {
    Level* level = getGameState()->getProgress()->getLevel(message.type());
    if (!level) {
        return;
    }
    level->setCompleted(message.completed());
    ProgressNode* track = getGameStateNode() ? getGameStateNode()->getProgressNode() : nullptr;
    // The screen, the track or the mark may each be missing; the model already has the flag by
    // then.
    if (LevelNode* node = track ? track->getLevelNode(message.type()) : nullptr) {
        node->setCompleted(message.completed());
    }
}
