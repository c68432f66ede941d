#pragma once

#include "action/ActionStepStrategy.h"
#include "model/Bonus.h"

/// A rule of a bonus step, whose subject is the bonus chosen: it applies only when the power
/// covers the bonus's halved price, so a bonus the player cannot pay for does nothing.
class BonusStrategy : public ActionStepStrategy<Bonus> {
public:
    bool condition(Bonus* bonus, DataHolder* holder) override;
};
