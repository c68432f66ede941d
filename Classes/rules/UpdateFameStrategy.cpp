/*
 * Hands the fame strip to FameHelper::applyMaxValue, which queues on the FAME_UPDATE step; with no
 * condition of its own here, it relies on the inherited one.
 */
#include "rules/UpdateFameStrategy.h"

#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "rules/FameHelper.h"

UpdateFameStrategy* UpdateFameStrategy::create(RootNode* root) {
    return engine::Create::object<UpdateFameStrategy>(root);
}

bool UpdateFameStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    FameHelper::applyMaxValue(getRoot(), getGameStateNode()->getFameNode(), builder,
                              AnimationStep::FAME_UPDATE, holder);
    return true;
}
