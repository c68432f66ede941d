/*
 * Keeps confirmed achievements in a map; the query uses find, so asking about an unknown number
 * adds no entry.
 */
#include "model/GameService.h"

#include <new>

#include "engine/base/Create.h"

GameService* GameService::create() {
    return engine::Create::object<GameService>();
}

bool GameService::init() {
    achievements_.clear();
    return true;
}

bool GameService::isAchieved(int number) const {
    auto found = achievements_.find(number);
    return found != achievements_.end() && found->second;
}
