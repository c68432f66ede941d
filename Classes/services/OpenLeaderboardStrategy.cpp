#include "services/OpenLeaderboardStrategy.h"

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "action/EventType.h"
#include "engine/base/Create.h"
#include "engine/events/EventCustom.h"
#include "rules/CheckLeaderboardScoreStrategy.h"
#include "shell/PlatformDirector.h"

OpenLeaderboardStrategy* OpenLeaderboardStrategy::create(RootNode* root) {
    return engine::Create::object<OpenLeaderboardStrategy>(root);
}

bool OpenLeaderboardStrategy::handle(AnimationBuilder*, DataHolder* holder) {
    // Read as the custom event it is: an event is no engine object, and the holder's default
    // object type answers null for it.
    const auto* event =
        holder ? holder->getObjectData<engine::EventCustom>(DataKey::LEADERBOARD_EVENT) : nullptr;
    if (event && event->getEventName() == EventType::MIRAVEL_LEADERBOARD) {
        PlatformDirector::getInstance()->openLeaderboard(
            CheckLeaderboardScoreStrategy::MIRAVEL_LEADERBOARD);
    }
    return true;
}
