#pragma once

#include "engine/base/Ref.h"

/// The ancient-power currency, the day of the last daily bonus, and the two always-on
/// modifiers: every income is doubled (`getBoostedAmount`) and every price halved
/// (`getReducedCost`). Nothing but those two operations and the power icons reads the flags.
class Power : public engine::Ref {
public:
    static Power* create();

    bool init();

    int getAmount() const { return amount_; }
    void setAmount(int amount) { amount_ = amount; }
    /// Adds an income (or, negative, a payment) to the amount, saturating at the int range:
    /// an amount never wraps round to a debt, however much comes in.
    void addAmount(int delta);
    /// Whole days since 1970-01-01 UTC of the last daily bonus.
    int getDailyBonus() const { return dailyBonus_; }
    void setDailyBonus(int day) { dailyBonus_ = day; }
    bool isBoosted() const { return boosted_; }
    bool isReduced() const { return reduced_; }

    /// n shifted left by the boosted flag: 2n while boosted, saturating at the int range.
    int getBoostedAmount(int n) const;
    /// n / 2, truncated towards zero, while reduced.
    int getReducedCost(int n) const;

protected:
    Power() = default;
    friend class engine::Create;

private:
    int amount_ = 0;
    int dailyBonus_ = 0;
    bool boosted_ = true;
    bool reduced_ = true;
};
