#pragma once

#include "action/SimpleActionStrategy.h"

/// At every start: power once per calendar day (UTC), shown on the rising banner with the
/// counter running up. A clock set back since the last bonus pays 10 per day it went back.
class CheckDailyBonusStrategy : public SimpleActionStrategy {
public:
    /// The bonus before doubling on a day after the last one.
    static constexpr int DAILY_AMOUNT = 10;
    /// The bonus before doubling per day the clock went back.
    static constexpr int AMOUNT_PER_DAY_BACK = 10;
    /// The most days back that count: the whole calendar a save holds. Every day a real clock
    /// can show is paid as it is, and a saved day from outside the calendar cannot make the
    /// bonus overflow.
    static constexpr int MAX_DAYS_BACK = 2932896;
    /// The banner's text before the amount.
    static constexpr const char* TEXT = "DAILY BONUS ";

    static CheckDailyBonusStrategy* create(RootNode* root);

    /// The bonus before doubling when the last one was on `savedDay` and today is `today`;
    /// 0 on the same day.
    static int getBaseAmount(int savedDay, int today);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
