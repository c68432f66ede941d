#include "persistence/LoadFameStrategy.h"

#include "model/Fame.h"
#include "model/GameState.h"
#include "persistence/StateRecordGuard.h"
#include "shell/Creation.h"

LoadFameStrategy* LoadFameStrategy::create(RootNode* root) {
    return createAutoreleased<LoadFameStrategy>(root);
}

bool LoadFameStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                              DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    Fame* fame = getGameState()->getFame();
    const int maxValue = StateRecordGuard::guardFameMaxValue(message->fame().max_value());
    const int current =
        StateRecordGuard::guardFameCurrentValue(message->fame().current_value(), maxValue);
    fame->setMaxValue(maxValue);
    fame->setCurrentValue(current);
    return true;
}
