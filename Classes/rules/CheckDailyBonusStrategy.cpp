/*
 * Pays the daily power by comparing the day saved in the power with the clock's day. handle leaves
 * at once if they match; otherwise it updates the model, including the saved day, and only then
 * queues the banner and the counter. The model part is complete before the builder is tested, so a
 * start without animation still pays and cannot pay twice on the same day.
 */
#include "rules/CheckDailyBonusStrategy.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "engine/base/Create.h"
#include "model/ModelClock.h"
#include "model/Power.h"
#include "nodes/CongratulationNode.h"
#include "rules/PowerHelper.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticEvent.h"
#include "services/AnalyticHelper.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

namespace {
// The daily bonus shows on the banner of the first levels.
constexpr int BANNER_LEVEL_TYPE = 2;
}  // namespace

CheckDailyBonusStrategy* CheckDailyBonusStrategy::create(RootNode* root) {
    return engine::Create::object<CheckDailyBonusStrategy>(root);
}

// Saved day 100 and today 103 give a flat 10, however many days were missed. Saved day 103 and
// today 100 give 3 × 10 = 30.
int CheckDailyBonusStrategy::getBaseAmount(int savedDay, int today) {
    if (savedDay == today) {
        return 0;
    }
    if (savedDay < today) {
        return DAILY_AMOUNT;
    }
    // The difference of two ints may not fit an int, so it is taken in 64 bits. After the cap the
    // product is at most 29,328,960, which makes the cast back lossless.
    const std::int64_t daysBack =
        std::min<std::int64_t>(static_cast<std::int64_t>(savedDay) - today, MAX_DAYS_BACK);
    return static_cast<int>(AMOUNT_PER_DAY_BACK * daysBack);
}

bool CheckDailyBonusStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    Power* power = getGameState()->getPower();
    const int today = ModelClock::getDay();
    if (power->getDailyBonus() == today) {
        return true;
    }
    AnalyticHelper::logGameStateEvent(getGameState(), AnalyticCategory::BONUS,
                                      AnalyticEvent::USE_DAILY);
    // The amount must be worked out before the saved day is overwritten below; afterwards both
    // days would be equal and the base would be 0.
    const int gain = power->getBoostedAmount(getBaseAmount(power->getDailyBonus(), today));
    power->addAmount(gain);
    power->setDailyBonus(today);
    if (!builder) {
        return true;
    }

    // Without a banner node only these steps are skipped; the counter update below is still
    // queued.
    if (CongratulationNode* banner = getGameStateNode()->getCongratulationNode()) {
        builder->addAction(
            AnimationStep::DAILY_BONUS_APPEAR, banner,
            banner->initAppearAction(BANNER_LEVEL_TYPE, TEXT + std::to_string(gain)));
        builder->addAction(AnimationStep::DAILY_BONUS_HOLD, banner,
                           PlayAudioAction::create(AudioEffect::BONUS_APPEAR));
        builder->addAction(AnimationStep::DAILY_BONUS_HOLD, banner, banner->initDelayAction());
        builder->addAction(AnimationStep::DAILY_BONUS_DISAPPEAR, banner,
                           banner->initDisappearAction());
    }
    builder->addAction(AnimationStep::POWER_UPDATE, getGameStateNode(),
                       PowerHelper::initUpdateAmountAction(getRoot(), holder, gain));
    return true;
}
