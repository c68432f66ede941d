/*
 * Pins down the arithmetic of the game's currency and the prices, gains and limits of its bonus
 * groups. Power doubles incomes, halves prices and saturates at the int range. Three groups share
 * the bonus types 1 to 9 between them, and two of them also track progress towards a limit that
 * makes them active. Models are reference counted, so tests either use them before the pool is
 * drained or hold them in a RefPtr.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "model/Bonus.h"
#include "model/CheatBonusGroup.h"
#include "model/DeadEnd.h"
#include "model/Power.h"
#include "model/UpgradeBonusGroup.h"
#include "support/CaseName.h"

namespace {

class EconomyTest : public ::testing::Test {
protected:
    // Models created without a RefPtr stay alive through the test body and are let go here.
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

TEST_F(EconomyTest, NewPowerIsEmptyBoostedAndReduced) {
    Power* power = Power::create();
    EXPECT_EQ(power->getAmount(), 0);
    EXPECT_EQ(power->getDailyBonus(), 0);
    EXPECT_TRUE(power->isBoosted());
    EXPECT_TRUE(power->isReduced());
}

// The power is used as created, so both the boost and the reduction are on. Integer division drops
// the fraction towards zero: 75 costs 37, and -3 becomes -1, not -2.
TEST_F(EconomyTest, IncomesDoubleAndPricesHalveTowardsZero) {
    Power* power = Power::create();
    struct Case {
        int n;
        int boosted;
        int reduced;
    };
    // The int range's ends saturate: an income never doubles round into a debt.
    const Case cases[] = {{0, 0, 0},
                          {1, 2, 0},
                          {75, 150, 37},
                          {90, 180, 45},
                          {-3, -6, -1},
                          {INT_MAX / 2 + 1, INT_MAX, (INT_MAX / 2 + 1) / 2},
                          {INT_MAX, INT_MAX, INT_MAX / 2},
                          {INT_MIN, INT_MIN, INT_MIN / 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(power->getBoostedAmount(c.n), c.boosted) << c.n;
        EXPECT_EQ(power->getReducedCost(c.n), c.reduced) << c.n;
    }
}

// A starting amount, a signed change (negative for a payment) and the amount expected afterwards.
struct AmountRow {
    const char* name;
    int amount;
    int delta;
    int result;
};

class PowerAmountTest : public EconomyTest, public ::testing::WithParamInterface<AmountRow> {};

TEST_P(PowerAmountTest, IncomesAndPaymentsSaturateAtTheIntRange) {
    Power* power = Power::create();
    // Sets the starting point directly, so a case can begin right at a limit.
    power->setAmount(GetParam().amount);
    power->addAmount(GetParam().delta);
    EXPECT_EQ(power->getAmount(), GetParam().result);
}

// One case lands exactly on the limit and the next would pass it by 15: INT_MAX - 5 plus 20 must
// give INT_MAX. The lower end mirrors this with INT_MIN + 5 minus 20.
INSTANTIATE_TEST_SUITE_P(
    Amounts, PowerAmountTest,
    ::testing::Values(AmountRow{"income", 100, 20, 120}, AmountRow{"payment", 100, -45, 55},
                      AmountRow{"income up to the limit", INT_MAX - 20, 20, INT_MAX},
                      AmountRow{"income past the limit stops there", INT_MAX - 5, 20, INT_MAX},
                      AmountRow{"largest income on a full counter", INT_MAX, INT_MAX, INT_MAX},
                      AmountRow{"payment from a full counter", INT_MAX, -75, INT_MAX - 75},
                      AmountRow{"payment past the lower limit stops there", INT_MIN + 5, -20,
                                INT_MIN}),
    CaseName());

TEST_F(EconomyTest, EveryBonusHasItsOwnerPriceAndGain) {
    engine::RefPtr<DeadEnd> deadEnd = DeadEnd::create();
    engine::RefPtr<CheatBonusGroup> cheat = CheatBonusGroup::create();
    engine::RefPtr<UpgradeBonusGroup> upgrade = UpgradeBonusGroup::create();
    struct Case {
        int type;
        int cost;
        int amount;
    };
    const Case deadEndBonuses[] = {{1, 90, 0}, {2, 60, 0}, {3, 10, 0}};
    const Case cheatBonuses[] = {{4, 150, 250}, {5, 300, 500}, {6, 350, 650}};
    const Case upgradeBonuses[] = {{7, 220, 0}, {8, 440, 0}, {9, 550, 0}};
    // A failed ASSERT leaves only this lambda, so the loops go on with the next bonus.
    auto check = [](Bonus* bonus, const Case& c) {
        ASSERT_NE(bonus, nullptr) << c.type;
        EXPECT_EQ(bonus->getType(), c.type);
        EXPECT_EQ(bonus->getCost(), c.cost);
        EXPECT_EQ(bonus->getAmount(), c.amount);
    };
    for (const Case& c : deadEndBonuses) {
        check(deadEnd->getBonus(c.type), c);
        // Each group is asked for another group's types and must answer null, so a type leads to
        // one owner.
        EXPECT_EQ(cheat->getBonus(c.type), nullptr);
    }
    for (const Case& c : cheatBonuses) {
        check(cheat->getBonus(c.type), c);
        EXPECT_EQ(upgrade->getBonus(c.type), nullptr);
    }
    for (const Case& c : upgradeBonuses) {
        check(upgrade->getBonus(c.type), c);
        EXPECT_EQ(deadEnd->getBonus(c.type), nullptr);
    }
    // The lookups above would not notice an extra bonus; the sizes do.
    EXPECT_EQ(deadEnd->getBonuses().size(), 3u);
    EXPECT_EQ(cheat->getBonuses().size(), 3u);
    EXPECT_EQ(upgrade->getBonuses().size(), 3u);
    EXPECT_FALSE(deadEnd->isActive());
    deadEnd->setActive(true);
    EXPECT_TRUE(deadEnd->isActive());
}

TEST_F(EconomyTest, GroupsStartEmptyWithTheirLimits) {
    Bonus* keep = nullptr;
    {
        engine::RefPtr<CheatBonusGroup> cheat = CheatBonusGroup::create();
        engine::RefPtr<UpgradeBonusGroup> upgrade = UpgradeBonusGroup::create();
        EXPECT_EQ(cheat->getLimit(), 1000);
        EXPECT_EQ(upgrade->getLimit(), 300);
        EXPECT_EQ(cheat->getProgress(), 0);
        EXPECT_EQ(upgrade->getRest(), 300);
        EXPECT_FALSE(cheat->isActive());
        keep = cheat->getBonus(4);
        // The bonus is retained before the block ends, because its group is destroyed there and
        // the raw pointer would be left dangling.
        keep->retain();
    }
    // Drops the pool's references, so that the count below shows just the one taken by retain.
    engine::AutoreleasePool::getInstance().drain();
    // The group held the only other reference on its bonus.
    EXPECT_EQ(keep->getReferenceCount(), 1u);
    // Gives back the test's own reference, the last one; keep must not be used afterwards.
    keep->release();
}

// Progress is counted in tenths of the limit of 300, rounded up: 30 is exactly one tenth, 31
// already gives 0.2. At 299 the percent reads 1.0 although the group is not active, so a full bar
// does not prove that the limit is reached.
TEST_F(EconomyTest, MasterPercentRoundsUpToWholeTenths) {
    engine::RefPtr<UpgradeBonusGroup> master = UpgradeBonusGroup::create();
    struct Case {
        int progress;
        float percent;
        bool active;
    };
    const Case cases[] = {{0, 0.0f, false},   {1, 0.1f, false},   {30, 0.1f, false},
                          {31, 0.2f, false},  {150, 0.5f, false}, {151, 0.6f, false},
                          {299, 1.0f, false}, {300, 1.0f, true}};
    for (const Case& c : cases) {
        master->setProgress(c.progress);
        EXPECT_FLOAT_EQ(master->getProgressPercent(), c.percent) << c.progress;
        EXPECT_EQ(master->isActive(), c.active) << c.progress;
        EXPECT_EQ(master->getRest(), 300 - c.progress);
    }
}

// Going over the limit stores the limit: 1500 becomes 1000. A negative progress is kept as it is,
// and the rest grows past the limit: 1000 - (-20) = 1020.
TEST_F(EconomyTest, ProgressIsCappedAboveButNotBelow) {
    engine::RefPtr<CheatBonusGroup> thriftbox = CheatBonusGroup::create();
    thriftbox->setProgress(1500);
    EXPECT_EQ(thriftbox->getProgress(), 1000);
    EXPECT_TRUE(thriftbox->isActive());
    EXPECT_EQ(thriftbox->getRest(), 0);

    thriftbox->setProgress(-20);
    EXPECT_EQ(thriftbox->getProgress(), -20);
    EXPECT_EQ(thriftbox->getRest(), 1020);
    EXPECT_FALSE(thriftbox->isActive());
}

}  // namespace
