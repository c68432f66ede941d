#include "model/GameService.h"

#include <new>

GameService* GameService::create() {
    auto* service = new (std::nothrow) GameService();
    if (service && service->init()) {
        service->autorelease();
        return service;
    }
    delete service;
    return nullptr;
}

bool GameService::init() {
    achievements_.clear();
    return true;
}

bool GameService::isAchieved(int number) const {
    auto found = achievements_.find(number);
    return found != achievements_.end() && found->second;
}
