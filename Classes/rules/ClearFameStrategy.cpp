/*
 * Queues a lose action for the marks from type 0 up to the fame's current value, then resets that
 * value. The reset has to come last, since the loop takes its upper bound from it.
 */
#include "rules/ClearFameStrategy.h"

#include <cstdlib>

#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "rules/FameHelper.h"

ClearFameStrategy* ClearFameStrategy::create(RootNode* root) {
    return engine::Create::object<ClearFameStrategy>(root);
}

bool ClearFameStrategy::handle(AnimationBuilder* builder, DataHolder*) {
    Fame* fame = getGameState()->getFame();
    FameNode* strip = getGameStateNode()->getFameNode();
    // With type 4 in the centre, 3, 4 and 5 go visibly and the others silently.
    const int centred = strip->getCurrentType();
    for (int type = 0; type <= fame->getCurrentValue(); ++type) {
        EffortNode* effort = strip->getEffortNode(type);
        if (!effort) {
            continue;
        }
        // Only the centre and its two neighbours are on screen to be seen going.
        FameHelper::addStripAction(builder, AnimationStep::FAME_CLEAR, strip, strip,
                                   std::abs(type - centred) > 1 ? effort->initSilentLoseAction()
                                                                : effort->initLoseAction());
    }
    // Not 0, which would still count type 0 as reached.
    fame->setCurrentValue(-1);
    return true;
}
