#include "nodes/InitFameNodeStrategy.h"

#include "engine/base/Create.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"

InitFameNodeStrategy* InitFameNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitFameNodeStrategy>(root);
}

bool InitFameNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    FameNode* fameNode = getGameStateNode() ? getGameStateNode()->getFameNode() : nullptr;
    if (!fameNode) {
        return true;
    }
    const int max = getGameState()->getFame()->getMaxValue();
    // The strip stands centred on the maximum: one lower type just right of it, the rest
    // further out. Nothing starts at inner left.
    for (int type = 0; type <= 11; ++type) {
        // Run once per board screen; a second run only puts the marks back in their slots.
        EffortNode* effort = fameNode->getEffortNode(type);
        if (!effort) {
            effort = EffortNode::create(type);
            if (!effort) {
                continue;
            }
            effort->setTag(type);
            fameNode->addEffortNode(effort);
        }
        if (type == max) {
            effort->setPosition(FameNode::getCenterEffortPosition());
        } else if (type == max - 1) {
            effort->setPosition(FameNode::getInnerRightEffortPosition());
        } else if (type > max) {
            effort->setPosition(FameNode::getOuterLeftEffortPosition());
        } else {
            effort->setPosition(FameNode::getOuterRightEffortPosition());
        }
    }
    return true;
}
