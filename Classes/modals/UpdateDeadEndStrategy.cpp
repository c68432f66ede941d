#include "modals/UpdateDeadEndStrategy.h"

#include "engine/base/Create.h"
#include "modals/BonusPanelHelper.h"
#include "modals/InitDeadEndNodeStrategy.h"
#include "modals/ModalId.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/BestBonusNode.h"
#include "nodes/BonusNode.h"
#include "rules/RemoveRandomStrategy.h"

UpdateDeadEndStrategy* UpdateDeadEndStrategy::create(RootNode* root) {
    return engine::Create::object<UpdateDeadEndStrategy>(root);
}

bool UpdateDeadEndStrategy::condition(ModalNode* modal, DataHolder*) {
    return modal && modal->getTag() == ModalId::DEAD_END;
}

bool UpdateDeadEndStrategy::handle(AnimationBuilder*, ModalNode* modal, DataHolder*) {
    using namespace BonusPanelHelper;
    const GameState* state = getGameState();
    for (int tag : {InitDeadEndNodeStrategy::CHOICE_TAG, InitDeadEndNodeStrategy::RANDOM_TAG,
                    InitDeadEndNodeStrategy::BEST_TAG}) {
        showCost(getBonusNode(modal, tag), state->getPower());
    }
    // A board without a gem the random bonus could take refuses it; greyed, the button says
    // so before it is tapped.
    if (BonusNode* random = getBonusNode(modal, InitDeadEndNodeStrategy::RANDOM_TAG)) {
        random->setDisabled(RemoveRandomStrategy::getCandidates(state).empty());
    }
    // The panel opens on a full board, so a best gem is there; a damaged save may say
    // otherwise, and the button then keeps the gem it showed.
    auto* best =
        dynamic_cast<BestBonusNode*>(modal->getModalNode(InitDeadEndNodeStrategy::BEST_TAG));
    if (const Crystal* crystal = state->getGrid()->getBestCrystal(); best && crystal) {
        best->setCrystalType(crystal->getType());
    }
    return false;
}
