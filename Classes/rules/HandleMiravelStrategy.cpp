/*
 * Toggles between two views, with the board state as the only record of which one is shown.
 * condition admits just BOARD_PLAY and BOARD_PROGRESS, so handle can take anything but BOARD_PLAY
 * to mean the track and switch back.
 */
#include "rules/HandleMiravelStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "rules/MiravelHelper.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"
#include "tutorial/TutorialHelper.h"

HandleMiravelStrategy* HandleMiravelStrategy::create(RootNode* root) {
    return engine::Create::object<HandleMiravelStrategy>(root);
}

bool HandleMiravelStrategy::condition(DataHolder*) {
    const GameState* state = getGameState();
    const int board = state->getBoardState();
    if (board != GameState::BOARD_PLAY && board != GameState::BOARD_PROGRESS) {
        return false;  // gems are being chosen for a bonus
    }
    return TutorialHelper::allowsMiravelSwitch(getRoot());
}

bool HandleMiravelStrategy::handle(AnimationBuilder* builder, DataHolder*) {
    GameState* state = getGameState();
    GameStateNode* screen = getGameStateNode();
    constexpr int step = AnimationStep::VIEW_SWITCH;
    if (state->getBoardState() != GameState::BOARD_PLAY) {
        MiravelHelper::initSwitchToGameActions(screen, builder, step);
        // The state is set after the actions are added; both branches must keep view and state
        // paired, or the next tap would swap the wrong way.
        state->setBoardState(GameState::BOARD_PLAY);
    } else {
        MiravelHelper::initSwitchToProgressActions(screen, builder, step);
        state->setBoardState(GameState::BOARD_PROGRESS);
    }
    // Without a builder the state still flips, but no sound is queued.
    if (builder) {
        builder->addAction(step, screen, PlayAudioAction::create(AudioEffect::MIRAVEL_SWITCH));
    }
    return false;
}
