/*
 * Fills the thriftbox panel from top to bottom: title, caption, divider, then three bonus buttons
 * made from a small local table. Prices and the caption text are not set here; tags let later code
 * find those elements.
 */
#include "modals/InitCheatNodeStrategy.h"

#include "action/EventType.h"
#include "engine/base/Create.h"
#include "modals/BonusPanelHelper.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/CheatBonusGroup.h"
#include "model/GameState.h"
#include "nodes/BonusNode.h"
#include "nodes/LabelHelper.h"

InitCheatNodeStrategy* InitCheatNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitCheatNodeStrategy>(root);
}

bool InitCheatNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    using namespace BonusPanelHelper;
    ModalNode* modal = getModalStack()->getModalNode(ModalId::CHEAT_BONUS);
    const CheatBonusGroup* thriftbox = getGameState()->getCheatBonusGroup();
    if (!modal) {
        return true;
    }
    ModalHelper::makeClosable(modal);
    addTextBlock(modal, LabelHelper::createExudedButtonLabel("MIRAVEL THRIFTBOX"), 470.0f);
    // Hangs from 440 with the divider at 325, which leaves 115 units for the wrapped caption
    // before it runs into the line.
    addTextBlock(modal, LabelHelper::createNormalButtonLabel(""), 440.0f, CAPTION_TAG);
    addDivider(modal, 325.0f);
    // The text is the refresh's, with the amount the return brings.
    const struct {
        const std::string& event;
        int bonus;
        float y;
        int tag;
    } returns[] = {
        {EventType::CHEAT_1_APPLY, CheatBonusGroup::CHEAT_1, 260.0f, CHEAT_1_TAG},
        {EventType::CHEAT_2_APPLY, CheatBonusGroup::CHEAT_2, 180.0f, CHEAT_2_TAG},
        {EventType::CHEAT_3_APPLY, CheatBonusGroup::CHEAT_3, 100.0f, CHEAT_3_TAG},
    };
    // Each row ties an event, a bonus and a tag together; the buttons sit 80 units apart, at 260,
    // 180 and 100.
    for (const auto& row : returns) {
        addBonusNode(modal,
                     BonusNode::create("ANCIENT POWER", row.event, thriftbox->getBonus(row.bonus)),
                     row.y, row.tag);
    }
    return true;
}
