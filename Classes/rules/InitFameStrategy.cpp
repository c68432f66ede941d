/*
 * Brings the fame strip in line with a new board in three passes: hidden marks within the old
 * reach are shown, the strip is stepped up to the level's type, and after a short pause
 * FameHelper::applyMaxValue takes over. Model and strip move together, so the strip's current type
 * is updated on each step and the model's reach once at the end.
 */
#include "rules/InitFameStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/Create.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "model/Progress.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "rules/FameHelper.h"

namespace {

constexpr float SETTLE_DELAY = 0.2f;

}  // namespace

InitFameStrategy* InitFameStrategy::create(RootNode* root) {
    return engine::Create::object<InitFameStrategy>(root);
}

bool InitFameStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    FameNode* strip = getGameStateNode() ? getGameStateNode()->getFameNode() : nullptr;
    // Without a strip the model's reach is left as it was, and the rule still returns true.
    if (!strip) {
        return true;
    }
    Fame* fame = getGameState()->getFame();
    constexpr int step = AnimationStep::BOARD_APPEAR;
    for (int type = 0; type <= fame->getMaxValue(); ++type) {
        EffortNode* effort = strip->getEffortNode(type);
        if (effort && effort->getScale() == 0.0f) {
            effort->setScale(1.0f);
        }
    }

    // The strip reaches as far as the level's target: each new mark scrolls to the centre and
    // grows there. The reach is raised only afterwards, as the model never lowers it.
    const int level = getGameState()->getProgress()->getCurrentLevelType();
    if (fame->getMaxValue() < level) {
        // With a reach of 2 and a level type of 4, t runs over 2 and 3: marks 3 and 4 grow, and
        // the strip ends on type 4.
        for (int t = fame->getMaxValue(); t < level; ++t) {
            FameHelper::addStripAction(builder, step, strip, strip,
                                       FameHelper::initMoveRightActions(getRoot(), t));
            if (EffortNode* grown = strip->getEffortNode(t + 1)) {
                FameHelper::addStripAction(builder, step, strip, strip, grown->initAppearAction());
            }
            strip->setCurrentType(t + 1);
        }
        fame->setMaxValue(level);
    }

    if (builder) {
        builder->addAction(step, strip, engine::DelayTime::create(SETTLE_DELAY));
    }
    FameHelper::applyMaxValue(getRoot(), strip, builder, step, holder);
    return true;
}
