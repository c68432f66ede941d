/*
 * Copies two plain settings and the progress of two bonus groups from the game state into the save
 * message. One helper serves both groups, and a group that is null is saved with progress 0.
 */
#include "persistence/SaveGameStateStrategy.h"

#include "engine/base/Create.h"
#include "model/BonusGroup.h"
#include "model/GameState.h"

SaveGameStateStrategy* SaveGameStateStrategy::create(RootNode* root) {
    return engine::Create::object<SaveGameStateStrategy>(root);
}

bool SaveGameStateStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                   DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    GameState* state = getGameState();
    message->set_tutorial_state(state->getTutorialState());
    message->set_audio_enabled(state->isAudioEnabled());
    // The mutable_ calls create both sub-messages even when the progress is 0;
    // StateRecordGuard::isSaveOfThisGame turns down a message that lacks either of them.
    saveBonusGroup(message->mutable_cheatbonus(), state->getCheatBonusGroup());
    saveBonusGroup(message->mutable_upgradebonus(), state->getUpgradeBonusGroup());
    return true;
}

void SaveGameStateStrategy::saveBonusGroup(BonusGroupMessage* message, const BonusGroup* group) {
    // Progress is a whole number well inside a float's exact range (limits are 300 and 1000).
    message->set_progress(group ? static_cast<float>(group->getProgress()) : 0.0f);
}
