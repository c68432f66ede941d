/*
 * Spreads one power change over the counters found at the moment of the call. getPowerNodes
 * collects them and the other public functions loop over its result, so a panel without a node is
 * simply left out. The amount shown is read from the model, which is why the model has to change
 * first; delta only sets the sound, the flash and the tally of power spent.
 */
#include "rules/PowerHelper.h"

#include <array>
#include <limits>
#include <string>

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "model/Power.h"
#include "nodes/GameStateNode.h"
#include "nodes/PowerNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"
#include "shell/RootNode.h"

namespace PowerHelper {

namespace {

// A bonus panel carries its counter as a direct child, outside its scrolling content.
PowerNode* findPowerNode(const engine::Node* modal) {
    // Lets getPowerNodes pass on a panel lookup unchecked: no panel means no counter.
    if (!modal) {
        return nullptr;
    }
    for (engine::Node* child : modal->getChildren()) {
        if (auto* power = dynamic_cast<PowerNode*>(child)) {
            return power;
        }
    }
    return nullptr;
}

const std::string& nextGainSound(DataHolder* holder) {
    static const std::array<std::string, 3> sounds = {
        AudioEffect::POWER_UP_1, AudioEffect::POWER_UP_2, AudioEffect::POWER_UP_3};
    if (!holder) {
        // Without a holder there is nowhere to remember the turn, so each gain plays the first
        // sound.
        return sounds[0];
    }
    // Folds any stored int into 0 to 2, negatives included: for -1 the inner remainder is -1, plus
    // 3 is 2, and the outer remainder keeps 2. That plays the third sound, and the stored index
    // wraps to 0.
    const int index = ((holder->getIntData(DataKey::POWER_UP_SOUND, 0) % 3) + 3) % 3;
    holder->setIntData(DataKey::POWER_UP_SOUND, (index + 1) % 3);
    return sounds[static_cast<std::size_t>(index)];
}

}  // namespace

std::vector<PowerNode*> getPowerNodes(RootNode* root) {
    std::vector<PowerNode*> nodes;
    if (!root) {
        return nodes;
    }
    if (GameStateNode* board = root->getGameStateNode()) {
        if (PowerNode* power = board->getPowerNode()) {
            nodes.push_back(power);
        }
    }
    if (ModalStack* stack = root->getModalStack()) {
        for (int id : {ModalId::DEAD_END, ModalId::CHEAT_BONUS, ModalId::UPGRADE_BONUS}) {
            if (PowerNode* power = findPowerNode(stack->getModalNode(id))) {
                nodes.push_back(power);
            }
        }
    }
    return nodes;
}

engine::FiniteTimeAction* initUpdateAmountAction(RootNode* root, DataHolder* holder, int delta) {
    if (!root || !root->getGameState()) {
        return nullptr;
    }
    const int amount = root->getGameState()->getPower()->getAmount();
    std::string sound;
    // A delta of 0 counts as a gain: it uses up a turn of the power-up sounds and adds nothing to
    // the power spent.
    if (delta < 0) {
        sound = AudioEffect::POWER_DOWN;
        if (holder) {
            // The most negative int has no positive twin; it counts as the largest spend.
            holder->incIntData(DataKey::POWER_SPENT, delta == std::numeric_limits<int>::min()
                                                         ? std::numeric_limits<int>::max()
                                                         : -delta);
        }
    } else {
        sound = nextGainSound(holder);
    }
    std::vector<engine::FiniteTimeAction*> counters;
    for (PowerNode* power : getPowerNodes(root)) {
        counters.push_back(power->initUpdateAmountAction(amount, delta));
    }
    // With no counter to update, the change is still heard.
    if (counters.empty()) {
        return PlayAudioAction::create(sound);
    }
    return engine::Sequence::createWithTwoActions(PlayAudioAction::create(sound),
                                                  engine::Spawn::create(counters));
}

void setAmountLabel(RootNode* root, int amount) {
    for (PowerNode* power : getPowerNodes(root)) {
        power->setAmountLabel(amount);
    }
}

void setPowerIcon(RootNode* root, bool boosted, bool reduced) {
    for (PowerNode* power : getPowerNodes(root)) {
        power->setPowerIcon(boosted, reduced);
    }
}

}  // namespace PowerHelper
