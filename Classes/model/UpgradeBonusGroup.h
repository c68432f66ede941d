#pragma once

#include "model/BonusGroup.h"

/// The master: fills with the action points of play (limit 300) and offers bonuses 7, 8 and
/// 9, which upgrade one, two or three gems the player picks.
class UpgradeBonusGroup : public BonusGroup {
public:
    static constexpr int LIMIT = 300;
    // The bonus numbers: upgrade one, two or three gems.
    static constexpr int UPGRADE_1 = 7;
    static constexpr int UPGRADE_2 = 8;
    static constexpr int UPGRADE_3 = 9;

    static UpgradeBonusGroup* create();

    bool init();

protected:
    UpgradeBonusGroup() = default;
    friend class engine::Create;
};
