/*
 * Restores the two fame values in the model, then lays out the strip's marks to match. The model
 * is filled first and does not need the strip: without a screen or strip the values are still
 * restored. Marks are placed at once, while the gem animations are queued on the builder for the
 * board's appearance.
 */
#include "persistence/LoadFameStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/Fame.h"
#include "model/GameState.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "persistence/StateRecordGuard.h"

LoadFameStrategy* LoadFameStrategy::create(RootNode* root) {
    return engine::Create::object<LoadFameStrategy>(root);
}

bool LoadFameStrategy::handle(AnimationBuilder* builder, GameStateMessage* message,
                              DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    Fame* fame = getGameState()->getFame();
    // The maximum is guarded first because it is the limit the current value is checked against.
    const int maxValue = StateRecordGuard::guardFameMaxValue(message->fame().max_value());
    const int current =
        StateRecordGuard::guardFameCurrentValue(message->fame().current_value(), maxValue);
    fame->setMaxValue(maxValue);
    fame->setCurrentValue(current);

    FameNode* strip = getGameStateNode() ? getGameStateNode()->getFameNode() : nullptr;
    if (!strip) {
        return true;
    }
    strip->setCurrentType(current);
    // Every mark the strip reaches shows; they stand around the current type, higher types
    // to the left. The current type and the one below it pop their gems in as the board
    // appears; lower ones are already taken.
    for (int type = maxValue; type >= 0; --type) {
        // With maximum 5 and current 3: 5 goes outer left, 4 inner left, 3 to the centre, 2 inner
        // right, 1 and 0 outer right as taken. A type without a mark is skipped.
        EffortNode* effort = strip->getEffortNode(type);
        if (!effort) {
            continue;
        }
        // Only a mark shrunk to nothing is brought to full size; any other scale is kept.
        if (effort->getScale() == 0.0f) {
            effort->setScale(1.0f);
        }
        if (type == current + 1) {
            effort->setPosition(FameNode::getInnerLeftEffortPosition());
        } else if (type == current || type == current - 1) {
            effort->setPosition(type == current ? FameNode::getCenterEffortPosition()
                                                : FameNode::getInnerRightEffortPosition());
            if (builder) {
                // Keyed on the strip for both marks. The loop counts down, so the current type is
                // queued before the one below it.
                builder->addAction(AnimationStep::BOARD_APPEAR, strip,
                                   strip->initBackgroundAction(effort->initTakeAction()));
            }
        } else if (type < current - 1) {
            effort->setPosition(FameNode::getOuterRightEffortPosition());
            effort->setTaken(true);
        } else {
            effort->setPosition(FameNode::getOuterLeftEffortPosition());
        }
    }
    return true;
}
