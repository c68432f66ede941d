/*
 * Builds the sub-models once in init and keeps the two gem lists of a running choice. Both lists
 * share one membership test, which makes adding a gem twice harmless, and neither list owns its
 * gems.
 */
#include "model/GameState.h"

#include <algorithm>
#include <new>

#include "engine/base/Create.h"

namespace {

// Compares addresses only and never reads the gem, so two gems of equal type count as different.
bool contains(const GameState::Targets& targets, const Crystal* crystal) {
    return std::find(targets.begin(), targets.end(), crystal) != targets.end();
}

}  // namespace

GameState* GameState::create() {
    return engine::Create::object<GameState>();
}

bool GameState::init() {
    grid_ = Grid::create();
    fame_ = Fame::create();
    progress_ = Progress::create();
    statistic_ = Statistic::create();
    gameService_ = GameService::create();
    sessionData_ = DataHolder::create();
    deadEnd_ = DeadEnd::create();
    cheatBonusGroup_ = CheatBonusGroup::create();
    upgradeBonusGroup_ = UpgradeBonusGroup::create();
    power_ = Power::create();
    // One missing sub-model fails the whole init; after a success the sub-model getters return
    // non-null.
    return grid_ && fame_ && progress_ && statistic_ && gameService_ && sessionData_ && deadEnd_ &&
           cheatBonusGroup_ && upgradeBonusGroup_ && power_;
}

void GameState::addSelectTarget(Crystal* crystal) {
    if (crystal && !contains(selectTargets_, crystal)) {
        selectTargets_.push_back(crystal);
    }
}

void GameState::eraseSelectTarget(Crystal* crystal) {
    // Closes the gap without reordering, so the remaining picks keep the order they were added in.
    selectTargets_.erase(std::remove(selectTargets_.begin(), selectTargets_.end(), crystal),
                         selectTargets_.end());
}

bool GameState::containSelectTarget(const Crystal* crystal) const {
    return contains(selectTargets_, crystal);
}

void GameState::addDisabledTarget(Crystal* crystal) {
    if (crystal && !contains(disabledTargets_, crystal)) {
        disabledTargets_.push_back(crystal);
    }
}

bool GameState::containDisabledTarget(const Crystal* crystal) const {
    return contains(disabledTargets_, crystal);
}
