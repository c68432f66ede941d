/*
 * Restores the tutorial state and sound flag, then both bonus groups through one shared helper.
 * The model gets the guarded values first, and the tutorial screen and the buttons are set from
 * what the model then holds, so the display cannot disagree with it. The tutorial screen is queued
 * on the builder, while the buttons change at once.
 */
#include "persistence/LoadGameStateStrategy.h"

#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/BonusGroup.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "nodes/ProgressButtonNode.h"
#include "persistence/StateRecordGuard.h"
#include "tutorial/TutorialHelper.h"

LoadGameStateStrategy* LoadGameStateStrategy::create(RootNode* root) {
    return engine::Create::object<LoadGameStateStrategy>(root);
}

bool LoadGameStateStrategy::handle(AnimationBuilder* builder, GameStateMessage* message,
                                   DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    GameState* state = getGameState();
    // Must precede the check below, which reads the guarded state back from the model.
    state->setTutorialState(StateRecordGuard::guardTutorialState(message->tutorial_state()));
    state->setAudioEnabled(message->audio_enabled());
    // A resumed tutorial starts again at the first screen of its state, over the saved
    // board; a state no save can hold has been taken for the finished tutorial, which has none.
    if (state->getTutorialState() != GameState::TUTORIAL_FINISHED) {
        TutorialHelper::addAppearAction(
            getRoot(), builder, AnimationStep::RESTORE_SCREEN,
            TutorialHelper::getFirstTutorialScreenForState(getRoot(), state->getTutorialState()));
    }

    GameStateNode* screen = getGameStateNode();
    loadBonusGroup(state->getCheatBonusGroup(), message->cheatbonus(),
                   screen ? screen->getCheatBonusNode() : nullptr);
    loadBonusGroup(state->getUpgradeBonusGroup(), message->upgradebonus(),
                   screen ? screen->getUpgradeBonusNode() : nullptr);
    return true;
}

// Without a group nothing changes, the button included; without a button only the model is
// restored.
void LoadGameStateStrategy::loadBonusGroup(BonusGroup* group, const BonusGroupMessage& message,
                                           ProgressButtonNode* button) const {
    if (!group) {
        return;
    }
    // Guarded against the group's own limit, so each group may have a different one.
    group->setProgress(
        StateRecordGuard::guardBonusGroupProgress(message.progress(), group->getLimit()));
    if (button) {
        button->setProgress(group->getProgressPercent());
        // Set directly rather than through `initHighlightAction`, so a group that was already
        // active glows at once, without the activation sound.
        button->setHighlighted(group->isActive());
    }
}
