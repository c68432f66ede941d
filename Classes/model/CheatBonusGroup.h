#pragma once

#include "model/BonusGroup.h"

/// The thriftbox: fills with the power spent (limit 1000) and offers bonuses 4, 5 and 6,
/// which turn power into more power.
class CheatBonusGroup : public BonusGroup {
public:
    static constexpr int LIMIT = 1000;
    // The bonus numbers, in the order of the panel's buttons.
    static constexpr int CHEAT_1 = 4;
    static constexpr int CHEAT_2 = 5;
    static constexpr int CHEAT_3 = 6;

    static CheatBonusGroup* create();

    bool init();

protected:
    CheatBonusGroup() = default;
    friend class engine::Create;
};
