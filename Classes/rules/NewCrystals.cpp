/*
 * Queues a new gem's appearance and sound, and keeps a tally in the request's DataHolder. The
 * turn's choice of sound is read from the same holder.
 */
#include "rules/NewCrystals.h"

#include "action/AnimationBuilder.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "model/Crystal.h"
#include "nodes/CrystalNode.h"
#include "nodes/GameStateNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

namespace NewCrystals {

void show(AnimationBuilder* builder, int animationStep, CrystalNode* node, DataHolder* holder) {
    if (!node) {
        return;
    }
    builder->addAction(animationStep, node, CrystalNode::initAppearAction(node));
    // Each type has its own key: two new gems of type 1 add 2 under NEW_CRYSTAL_BASE + 1.
    holder->incIntData(DataKey::NEW_CRYSTAL_BASE + node->getCrystal()->getType(), 1);
}

std::string appearSound(DataHolder* holder) {
    return holder->getStringData(DataKey::APPEAR_SOUND, AudioEffect::CRYSTAL_APPEAR_1);
}

void playSound(AnimationBuilder* builder, int animationStep, GameStateNode* screen,
               const std::string& sound) {
    builder->addAction(animationStep, screen, PlayAudioAction::create(sound));
}

}  // namespace NewCrystals
