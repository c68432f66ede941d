#pragma once

#include <map>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "model/Bonus.h"

/// A set of three bonuses that fills up with progress and can be used only when full
/// (the thriftbox and the master derive from it).
class BonusGroup : public engine::Ref {
public:
    using BonusMap = std::map<int, engine::RefPtr<Bonus>>;

    bool init(int limit);

    /// Null for a type the group does not have.
    Bonus* getBonus(int type) const;
    const BonusMap& getBonuses() const { return bonuses_; }

    int getLimit() const { return limit_; }
    int getProgress() const { return progress_; }
    /// Caps at the limit; there is no lower bound.
    void setProgress(int progress);
    /// The filled share rounded up to a whole tenth (0.0, 0.1, … 1.0), in single precision,
    /// as the group's button shows it.
    float getProgressPercent() const;
    int getRest() const { return limit_ - progress_; }
    bool isActive() const { return progress_ >= limit_; }

protected:
    BonusGroup() = default;

    void addBonus(Bonus* bonus);

private:
    int limit_ = 0;
    int progress_ = 0;
    BonusMap bonuses_;
};
