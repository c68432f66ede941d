/*
 * Lets a bonus step apply only when canPay accepts the chosen bonus.
 */
#include "rules/BonusStrategy.h"

#include "rules/BonusHelper.h"

bool BonusStrategy::condition(Bonus* bonus, DataHolder*) {
    return BonusHelper::canPay(getGameState(), bonus);
}
