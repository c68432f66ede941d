/*
 * Flips the sound flag in the game state, acts on the new value, and posts the menu's update last,
 * so whoever handles it reads the changed flag.
 */
#include "services/SwitchAudioStrategy.h"

#include "action/EventType.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"

SwitchAudioStrategy* SwitchAudioStrategy::create(RootNode* root) {
    return engine::Create::object<SwitchAudioStrategy>(root);
}

bool SwitchAudioStrategy::handle(AnimationBuilder*, DataHolder*) {
    GameState* state = getGameState();
    state->setAudioEnabled(!state->isAudioEnabled());
    // Tested after the flip: going from on to off stops the sounds, while going from off to on
    // restarts none.
    if (!state->isAudioEnabled()) {
        engine::AudioEngine::stopAll();
    }
    // The menu refreshes itself on this and shows the sound button that matches the flag.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::MODAL_UPDATE, getModalStack()->getModalNode(ModalId::MENU));
    return true;
}
