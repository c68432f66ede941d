#pragma once

#include <map>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "model/Bonus.h"

/// The blocked board: whether the dead-end panel is up, and the three bonuses that free the
/// board (1: remove three gems of the player's choice, 2: three random ones, 3: the best).
class DeadEnd : public engine::Ref {
public:
    using BonusMap = std::map<int, engine::RefPtr<Bonus>>;

    // The bonus numbers.
    static constexpr int REMOVE_CHOICE = 1;
    static constexpr int REMOVE_RANDOM = 2;
    static constexpr int REMOVE_BEST = 3;

    static DeadEnd* create();

    bool init();

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    /// Null for a type other than 1, 2 or 3.
    Bonus* getBonus(int type) const;
    const BonusMap& getBonuses() const { return bonuses_; }

protected:
    DeadEnd() = default;
    friend class engine::Create;

private:
    bool active_ = false;
    BonusMap bonuses_;
};
