/*
 * Fills the dead-end panel with two ways to remove three gems and, below a divider, one to remove
 * the best gem. Each button pairs an event with a bonus from the dead-end model. Unlike the
 * thriftbox, the panel is not made closable, which matches the back key opening the menu over it.
 */
#include "modals/InitDeadEndNodeStrategy.h"

#include "action/EventType.h"
#include "engine/base/Create.h"
#include "modals/BonusPanelHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/DeadEnd.h"
#include "model/GameState.h"
#include "nodes/BestBonusNode.h"
#include "nodes/BonusNode.h"
#include "nodes/LabelHelper.h"

InitDeadEndNodeStrategy* InitDeadEndNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitDeadEndNodeStrategy>(root);
}

bool InitDeadEndNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    using namespace BonusPanelHelper;
    ModalNode* modal = getModalStack()->getModalNode(ModalId::DEAD_END);
    const DeadEnd* deadEnd = getGameState()->getDeadEnd();
    if (!modal) {
        return true;
    }
    // The three paragraphs get no tag, so the refresh can't look them up and their text stays as
    // written here.
    addTextBlock(modal, LabelHelper::createExudedButtonLabel("NO TURNS LEFT"), 470.0f);
    addTextBlock(modal,
                 LabelHelper::createNormalButtonLabel("You can choose 3 gems to remove by "
                                                      "yourself or entrust it to fortune."),
                 440.0f);
    addBonusNode(modal,
                 BonusNode::create("CHOICE x3", EventType::REMOVE_CHOICE_CRYSTAL,
                                   deadEnd->getBonus(DeadEnd::REMOVE_CHOICE)),
                 335.0f, CHOICE_TAG);
    addBonusNode(modal,
                 BonusNode::create("RANDOM x3", EventType::REMOVE_RANDOM_CRYSTAL,
                                   deadEnd->getBonus(DeadEnd::REMOVE_RANDOM)),
                 255.0f, RANDOM_TAG);
    addDivider(modal, 195.0f);
    // Its top is 20 units under the divider at 195, and the text grows downwards towards the
    // button centred at 90.
    addTextBlock(modal,
                 LabelHelper::createNormalButtonLabel("Or you simply can remove your best gem."),
                 175.0f);
    // Added through the same helper as the plain buttons, so `getBonusNode` finds it by
    // `BEST_TAG`.
    addBonusNode(modal,
                 BestBonusNode::create("BEST", EventType::REMOVE_BEST_CRYSTAL,
                                       deadEnd->getBonus(DeadEnd::REMOVE_BEST)),
                 90.0f, BEST_TAG);
    return true;
}
