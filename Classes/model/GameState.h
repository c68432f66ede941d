#pragma once

#include <vector>

#include "action/DataHolder.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "model/CheatBonusGroup.h"
#include "model/Crystal.h"
#include "model/DeadEnd.h"
#include "model/Fame.h"
#include "model/GameService.h"
#include "model/Grid.h"
#include "model/Power.h"
#include "model/Progress.h"
#include "model/Statistic.h"
#include "model/UpgradeBonusGroup.h"

/// The whole game in one object: the board, the models around it, and the flags that steer
/// which input is accepted. The scene root owns it; strategies change its sub-models in place
/// and never replace them.
class GameState : public engine::Ref {
public:
    /// Tutorial progress: only grows, 0 → 1 or 2 → 3 → 1000.
    static constexpr int TUTORIAL_NEW = 0;
    static constexpr int TUTORIAL_SWIPED_LEFT = 1;
    static constexpr int TUTORIAL_SWIPED_RIGHT = 2;
    static constexpr int TUTORIAL_SWIPED_VERTICAL = 3;
    static constexpr int TUTORIAL_FINISHED = 1000;

    /// Board state: swipes only in play, gem taps only while choosing targets.
    static constexpr int BOARD_PLAY = 0;
    static constexpr int BOARD_CHOOSING = 1;
    static constexpr int BOARD_PROGRESS = 2;

    /// The picked and the blocked gems of a running choice, in the order they were added.
    /// Plain pointers: the choice's rules empty them whenever a choice ends.
    using Targets = std::vector<Crystal*>;

    static GameState* create();

    bool init();

    int getTutorialState() const { return tutorialState_; }
    void setTutorialState(int state) { tutorialState_ = state; }
    int getBoardState() const { return boardState_; }
    void setBoardState(int state) { boardState_ = state; }
    bool isAudioEnabled() const { return audioEnabled_; }
    void setAudioEnabled(bool enabled) { audioEnabled_ = enabled; }

    /// No effect when the gem is already picked.
    void addSelectTarget(Crystal* crystal);
    /// No effect when the gem is not picked.
    void eraseSelectTarget(Crystal* crystal);
    bool containSelectTarget(const Crystal* crystal) const;
    void clearSelectTargets() { selectTargets_.clear(); }
    const Targets& getSelectTargets() const { return selectTargets_; }

    void addDisabledTarget(Crystal* crystal);
    bool containDisabledTarget(const Crystal* crystal) const;
    void clearDisabledTargets() { disabledTargets_.clear(); }
    const Targets& getDisabledTargets() const { return disabledTargets_; }

    /// How many gems the running choice needs.
    int getTargetsLimit() const { return targetsLimit_; }
    void setTargetsLimit(int limit) { targetsLimit_ = limit; }
    /// The modal id of the bonus whose choice is running (the back key returns to it).
    int getTargetsModal() const { return targetsModal_; }
    void setTargetsModal(int modal) { targetsModal_ = modal; }

    /// Values for the running process only (the streaks); never saved.
    DataHolder* getSessionData() const { return sessionData_.get(); }
    Grid* getGrid() const { return grid_.get(); }
    Fame* getFame() const { return fame_.get(); }
    Progress* getProgress() const { return progress_.get(); }
    Statistic* getStatistic() const { return statistic_.get(); }
    GameService* getGameService() const { return gameService_.get(); }
    DeadEnd* getDeadEnd() const { return deadEnd_.get(); }
    CheatBonusGroup* getCheatBonusGroup() const { return cheatBonusGroup_.get(); }
    UpgradeBonusGroup* getUpgradeBonusGroup() const { return upgradeBonusGroup_.get(); }
    Power* getPower() const { return power_.get(); }

protected:
    GameState() = default;
    friend class engine::Create;

private:
    int tutorialState_ = TUTORIAL_NEW;
    int boardState_ = BOARD_PLAY;
    bool audioEnabled_ = true;
    Targets selectTargets_;
    Targets disabledTargets_;
    int targetsLimit_ = 0;
    int targetsModal_ = 0;
    engine::RefPtr<DataHolder> sessionData_;
    engine::RefPtr<Grid> grid_;
    engine::RefPtr<Fame> fame_;
    engine::RefPtr<Progress> progress_;
    engine::RefPtr<Statistic> statistic_;
    engine::RefPtr<GameService> gameService_;
    engine::RefPtr<DeadEnd> deadEnd_;
    engine::RefPtr<CheatBonusGroup> cheatBonusGroup_;
    engine::RefPtr<UpgradeBonusGroup> upgradeBonusGroup_;
    engine::RefPtr<Power> power_;
};
