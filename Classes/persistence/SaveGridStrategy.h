#pragma once

#include "MessageProto/message.pb.h"
#include "action/ActionStepStrategy.h"

class Crystal;

/// Writes one gem entry per gem on the board, in the grid's cell order.
///
/// A strategy of the saving step: it reads the game state and fills its part of the empty
/// message the director serialises afterwards. It never fails and adds no animation.
class SaveGridStrategy : public ActionStepStrategy<GameStateMessage> {
public:
    static SaveGridStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, GameStateMessage* message, DataHolder* holder) override;

private:
    static void saveCrystal(CrystalMessage* message, int key, const Crystal* crystal);
};
