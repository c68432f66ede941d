/*
 * Moves the strip one type per tap, counting from the strip's own current type. condition has to
 * pass before handle runs: it turns away a null subject, a missing strip and a move past either
 * end, and handle uses all of these unchecked.
 */
#include "rules/MoveFameStrategy.h"

#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "rules/FameHelper.h"

MoveFameStrategy* MoveFameStrategy::create(RootNode* root) {
    return engine::Create::object<MoveFameStrategy>(root);
}

bool MoveFameStrategy::condition(int* subject, DataHolder*) {
    const FameNode* strip = getGameStateNode() ? getGameStateNode()->getFameNode() : nullptr;
    if (!subject || !strip) {
        return false;
    }
    const int centred = strip->getCurrentType();
    switch (*subject) {
        case LOWER:
            // With a reach of 5, LOWER is refused at type 0 and HIGHER at type 5.
            return centred > 0;
        case HIGHER:
            return centred < getGameState()->getFame()->getMaxValue();
        default:
            return false;
    }
}

bool MoveFameStrategy::handle(AnimationBuilder* builder, int* subject, DataHolder*) {
    FameNode* strip = getGameStateNode()->getFameNode();
    const int centred = strip->getCurrentType();
    if (*subject == LOWER) {
        FameHelper::addStripAction(builder, AnimationStep::FAME_UPDATE, strip, strip,
                                   FameHelper::initMoveLeftActions(getRoot(), centred));
        // Set after the scroll is built, because initMoveLeftActions takes the type being left.
        strip->setCurrentType(centred - 1);
    } else {
        FameHelper::addStripAction(builder, AnimationStep::FAME_UPDATE, strip, strip,
                                   FameHelper::initMoveRightActions(getRoot(), centred));
        strip->setCurrentType(centred + 1);
    }
    return false;
}
