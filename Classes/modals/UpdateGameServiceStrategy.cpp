/*
 * Arranges the game-service panel for one of two states, taken from a single sign-in query at the
 * start of the refresh. Each button is looked up by tag and skipped if absent, so the others still
 * get their state.
 */
#include "modals/UpdateGameServiceStrategy.h"

#include "engine/base/Create.h"
#include "modals/InitGameServiceStrategy.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "nodes/ModalButtonNode.h"
#include "shell/PlatformDirector.h"

namespace {

// Null both when no child has the tag and when the child is of another type.
ModalButtonNode* button(const ModalNode* panel, int tag) {
    return dynamic_cast<ModalButtonNode*>(panel->getModalNode(tag));
}

}  // namespace

UpdateGameServiceStrategy* UpdateGameServiceStrategy::create(RootNode* root) {
    return engine::Create::object<UpdateGameServiceStrategy>(root);
}

bool UpdateGameServiceStrategy::condition(ModalNode* modal, DataHolder*) {
    return modal && modal->getTag() == ModalId::GAME_SERVICE;
}

bool UpdateGameServiceStrategy::handle(AnimationBuilder*, ModalNode* modal, DataHolder*) {
    const bool signedIn = PlatformDirector::getInstance()->isGameServiceSignedIn();
    if (ModalButtonNode* signIn = button(modal, InitGameServiceStrategy::SIGN_IN_TAG)) {
        signIn->setVisible(!signedIn);
    }
    if (ModalButtonNode* achievements = button(modal, InitGameServiceStrategy::ACHIEVEMENTS_TAG)) {
        achievements->setDisabled(!signedIn);
        // Signed out, both service buttons stand 80 lower (270 and 190) to leave room for the
        // sign-in button; signed in, they move up to 350 and 270.
        achievements->setPositionY(signedIn ? 350.0f : 270.0f);
    }
    if (ModalButtonNode* leaderboard = button(modal, InitGameServiceStrategy::LEADERBOARD_TAG)) {
        leaderboard->setDisabled(!signedIn);
        leaderboard->setPositionY(signedIn ? 270.0f : 190.0f);
    }
    if (ModalButtonNode* signOut = button(modal, InitGameServiceStrategy::SIGN_OUT_TAG)) {
        signOut->setVisible(signedIn);
        signOut->setPositionY(110.0f);
    }
    return false;
}
