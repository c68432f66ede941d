#pragma once

#include "model/BonusGroup.h"

/// The thriftbox: fills with the power spent (limit 1000) and offers bonuses 4, 5 and 6,
/// which turn power into more power.
class CheatBonusGroup : public BonusGroup {
public:
    static constexpr int LIMIT = 1000;

    static CheatBonusGroup* create();

    bool init();

protected:
    CheatBonusGroup() = default;
};
