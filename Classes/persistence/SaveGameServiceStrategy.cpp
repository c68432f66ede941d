/*
 * Turns the game service's achievement flags into message entries; the game state is only read.
 * Each entry is added to the message first and then filled in place by a static helper.
 */
#include "persistence/SaveGameServiceStrategy.h"

#include "engine/base/Create.h"
#include "model/GameService.h"
#include "model/GameState.h"

SaveGameServiceStrategy* SaveGameServiceStrategy::create(RootNode* root) {
    return engine::Create::object<SaveGameServiceStrategy>(root);
}

bool SaveGameServiceStrategy::handle(AnimationBuilder* /*builder*/, GameStateMessage* message,
                                     DataHolder* /*holder*/) {
    if (!message) {
        return true;
    }
    const GameService* service = getGameState()->getGameService();
    GameServiceMessage* out = message->mutable_gameservice();
    // Both bounds are included, and unearned achievements get an entry too, so position and stored
    // number always agree: the third entry carries FIRST_ACHIEVEMENT + 2.
    for (int number = GameService::FIRST_ACHIEVEMENT; number <= GameService::LAST_ACHIEVEMENT;
         ++number) {
        saveAchievement(out->add_achievements(), number, service->isAchieved(number));
    }
    return true;
}

void SaveGameServiceStrategy::saveAchievement(AchievementMessage* message, int number,
                                              bool achieved) {
    message->set_type(number);
    message->set_achieved(achieved);
}
