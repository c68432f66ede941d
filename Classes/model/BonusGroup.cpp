/*
 * Keeps the bonuses by type beside a progress counter; init has to run first, since it sets the
 * limit that setProgress caps against.
 */
#include "model/BonusGroup.h"

#include <algorithm>
#include <cmath>

bool BonusGroup::init(int limit) {
    limit_ = limit;
    progress_ = 0;
    bonuses_.clear();
    return true;
}

Bonus* BonusGroup::getBonus(int type) const {
    auto found = bonuses_.find(type);
    return found == bonuses_.end() ? nullptr : found->second.get();
}

void BonusGroup::setProgress(int progress) {
    progress_ = std::min(progress, limit_);
}

float BonusGroup::getProgressPercent() const {
    if (limit_ <= 0) {
        // No share of an empty limit: a group without a limit is simply full.
        return 1.0f;
    }
    // With a limit of 1000, progress 101 gives 1.01, rounded up to 2, so 0.2.
    const float share = static_cast<float>(progress_) / static_cast<float>(limit_) * 10.0f;
    return std::ceil(share) / 10.0f;
}

void BonusGroup::addBonus(Bonus* bonus) {
    if (bonus) {
        bonuses_[bonus->getType()] = bonus;
    }
}
