/*
 * Matches the menu by its tag and sets the visibility of its two sound buttons from the audio
 * setting, read once so that the pair cannot disagree.
 */
#include "modals/UpdateMenuNodeStrategy.h"

#include "engine/base/Create.h"
#include "modals/InitMenuNodeStrategy.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "model/GameState.h"

UpdateMenuNodeStrategy* UpdateMenuNodeStrategy::create(RootNode* root) {
    return engine::Create::object<UpdateMenuNodeStrategy>(root);
}

bool UpdateMenuNodeStrategy::condition(ModalNode* modal, DataHolder*) {
    return modal && modal->getTag() == ModalId::MENU;
}

bool UpdateMenuNodeStrategy::handle(AnimationBuilder*, ModalNode* modal, DataHolder*) {
    const bool audio = getGameState()->isAudioEnabled();
    if (engine::Node* soundOff = modal->getModalNode(InitMenuNodeStrategy::SOUND_OFF_TAG)) {
        // With audio on, the button that turns it off shows; the other gets the opposite value
        // below.
        soundOff->setVisible(audio);
    }
    if (engine::Node* soundOn = modal->getModalNode(InitMenuNodeStrategy::SOUND_ON_TAG)) {
        soundOn->setVisible(!audio);
    }
    return false;
}
