#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BonusGame.h"
#include "action/ActionStep.h"
#include "action/AnimationStep.h"
#include "action/DataKey.h"
#include "engine/base/RefPtr.h"
#include "modals/InitCheatNodeStrategy.h"
#include "modals/InitDeadEndNodeStrategy.h"
#include "modals/InitUpgradeNodeStrategy.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const Board OPEN = {"....", "....", "....", "1.2."};

// --- the thriftbox --------------------------------------------------------------------------

struct ReturnRow {
    const char* name;
    int tag;
    int power;
    bool taken;
    int after;
    std::vector<std::string> flashes;
    int progress;  // the thriftbox afterwards
};

const ReturnRow RETURNS[] = {
    {"return 1 with 200 power",
     InitCheatNodeStrategy::CHEAT_1_TAG,
     200,
     true,
     200 - 75 + 500,
     {"-75", "+500"},
     75},
    {"return 2 with 200 power",
     InitCheatNodeStrategy::CHEAT_2_TAG,
     200,
     true,
     200 - 150 + 1000,
     {"-150", "+1000"},
     150},
    {"return 3 with its price",
     InitCheatNodeStrategy::CHEAT_3_TAG,
     175,
     true,
     175 - 175 + 1300,
     {"-175", "+1300"},
     175},
    {"return 1 with too little power", InitCheatNodeStrategy::CHEAT_1_TAG, 74, false, 74, {}, 1000},
};

class ThriftboxReturnTest : public BonusGameTest,
                            public ::testing::WithParamInterface<ReturnRow> {};

// A full thriftbox pays its price and gives its amount, doubled, both on the counters; it
// then fills again from the price just paid, its button's glow gone.
TEST_P(ThriftboxReturnTest, PaysAndGivesBack) {
    const ReturnRow& row = GetParam();
    boot({.board = OPEN, .level = 3, .power = row.power, .thriftbox = 1000});
    ASSERT_TRUE(thriftboxButton()->isHighlighted());
    tapNode(thriftboxButton());
    settleAll();
    game().getFakeBackend()->clearCalls();
    clearSounds();

    tapNode(button(ModalId::CHEAT_BONUS, row.tag));
    const std::vector<std::string> flashes = settleWatchingCounter();

    EXPECT_EQ(power(), row.after);
    EXPECT_THAT(flashes, ::testing::ElementsAreArray(row.flashes));
    EXPECT_THAT(counterAmounts(), ::testing::Each(std::to_string(row.after)));
    EXPECT_EQ(state()->getCheatBonusGroup()->getProgress(), row.progress);
    EXPECT_EQ(saved().cheatbonus().progress(), static_cast<float>(row.progress));
    EXPECT_EQ(saved().power().amount(), row.after);
    EXPECT_EQ(currentPanel(), row.taken ? nullptr : panel(ModalId::CHEAT_BONUS));
    EXPECT_EQ(thriftboxButton()->isHighlighted(), !row.taken);
    if (row.taken) {
        EXPECT_THAT(soundsBesideClicks(),
                    ElementsAre(AudioEffect::POWER_DOWN, AudioEffect::POWER_UP_1));
        EXPECT_FLOAT_EQ(gaugeShare(thriftboxButton()), std::ceil(row.progress / 100.0f) / 10.0f);
        EXPECT_EQ(thriftboxButton()->getHighlight()->getOpacity(), 0);
        EXPECT_THAT(reports("BONUS"),
                    ElementsAre("USE_CHEAT_" +
                                std::to_string(row.tag - InitCheatNodeStrategy::CHEAT_1_TAG + 1)));
    } else {
        EXPECT_THAT(soundsBesideClicks(), IsEmpty());
        EXPECT_THAT(reports("BONUS"), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Returns, ThriftboxReturnTest, ::testing::ValuesIn(RETURNS), CaseName());

// Spending 5, 30 and 45 on the three dead-end bonuses, one game after another, fills the
// thriftbox by 80, its gauge showing the first tenth.
TEST_F(BonusGameTest, DeadEndSpendsFillTheThriftbox) {
    const Board blocked = {"0121", "1030", "0141", "1050"};
    const struct {
        int tag;
        int progress;
    } spends[] = {{InitDeadEndNodeStrategy::BEST_TAG, 5},
                  {InitDeadEndNodeStrategy::RANDOM_TAG, 35},
                  {InitDeadEndNodeStrategy::CHOICE_TAG, 80}};
    int progress = 0;
    for (const auto& spend : spends) {
        SCOPED_TRACE(spend.progress);
        boot({.board = blocked, .level = 6, .power = 100, .deadEnd = true, .thriftbox = progress});
        tapBonus(ModalId::DEAD_END, spend.tag);
        if (spend.tag == InitDeadEndNodeStrategy::CHOICE_TAG) {
            tapGem(2, 3);
            tapGem(2, 2);
            tapGem(2, 1);
        }
        progress = state()->getCheatBonusGroup()->getProgress();
        EXPECT_EQ(progress, spend.progress);
        EXPECT_FLOAT_EQ(gaugeShare(thriftboxButton()), 0.1f);
        EXPECT_FALSE(thriftboxButton()->isHighlighted());
    }
}

// --- the master -----------------------------------------------------------------------------

// Two 3s, two 5s on top, and a 1.
const Board UPGRADE_BOARD = {"....", ".5..", "3..5", "1.3."};

class MasterTest : public BonusGameTest {
protected:
    void bootFull(int power = 300) {
        boot({.board = UPGRADE_BOARD, .level = 6, .power = power, .master = 300});
        ASSERT_TRUE(masterButton()->isHighlighted());
        tapNode(masterButton());
        settleAll();
        ASSERT_EQ(currentPanel(), panel(ModalId::UPGRADE_BONUS));
    }

    /// A gem tap as the director makes it, with the caller's data holder, so the request's
    /// bookkeeping can be read afterwards.
    void tapGemWith(int x, int y, DataHolder* holder) {
        AnimationBuilder* builder = AnimationBuilder::create();
        int position = 0;
        for (int step : {AnimationStep::TARGETS_MARK, AnimationStep::ADVICE_DISAPPEAR,
                         AnimationStep::REMOVE_FIRST, AnimationStep::REMOVE_SECOND,
                         AnimationStep::REMOVE_THIRD, AnimationStep::TARGETS_CLEAR,
                         AnimationStep::FAME_UPDATE, AnimationStep::BONUS_PROGRESS}) {
            builder->addStep(step, position++);
        }
        ActionDirector* director = game().getActionDirector();
        ASSERT_TRUE(director->callActionHandlers<CrystalNode>(builder, ActionStep::SELECT_CRYSTAL,
                                                              gemNodeAt(x, y), holder));
        director->callActionHandlers(builder, ActionStep::UPDATE_FAME, holder);
        director->callActionHandlers(builder, ActionStep::COLLECT, holder);
        director->saveCurrentState(holder);
        director->getMainQueue()->runOrQueueActions(builder->build());
        settleAll();
    }
};

// Master bonus 8: the best gems are blocked, two 3s are picked, and both become 4s where they
// stand with the merge animation and one merge sound; 220 is paid and the master is empty.
TEST_F(MasterTest, TwoGemsGoUpOneType) {
    bootFull();
    const std::string before = readSaveBytes();
    tapBonus(ModalId::UPGRADE_BONUS, InitUpgradeNodeStrategy::UPGRADE_2_TAG);

    EXPECT_EQ(currentPanel(), nullptr);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_CHOOSING);
    EXPECT_EQ(adviceText(), "SELECT 2 GEMS");
    EXPECT_EQ(power(), 300) << "nothing paid before the last pick";
    EXPECT_EQ(disablerOpacity(1, 2), 255) << "the best gems are blocked";
    EXPECT_EQ(disablerOpacity(3, 1), 255);
    EXPECT_EQ(disablerOpacity(0, 1), 0);
    EXPECT_EQ(disablerOpacity(2, 0), 0);
    EXPECT_EQ(state()->getDisabledTargets().size(), 2u);

    clearSounds();
    tapGem(1, 2);  // a best gem: nothing
    EXPECT_TRUE(state()->getSelectTargets().empty());
    EXPECT_EQ(selectorOpacity(1, 2), 0);
    EXPECT_THAT(soundsBesideClicks(), IsEmpty());
    EXPECT_EQ(adviceText(), "SELECT 2 GEMS");

    tapGem(0, 1);
    EXPECT_EQ(adviceText(), "SELECT 1 GEM");
    game().getFakeBackend()->clearCalls();
    clearSounds();
    engine::RefPtr<DataHolder> holder(DataHolder::create());
    tapGemWith(2, 0, holder.get());

    EXPECT_EQ(board(), (Board{"....", ".5..", "4..5", "1.4."}));
    EXPECT_EQ(holder->getIntData(DataKey::NEW_CRYSTAL_BASE + 4, 0), 2);
    EXPECT_EQ(state()->getStatistic()->getGameData(1004), 2) << "two type-4 gems came to be";
    EXPECT_EQ(holder->getIntData(DataKey::POWER_SPENT, 0), 220);
    EXPECT_EQ(power(), 80);
    EXPECT_EQ(state()->getUpgradeBonusGroup()->getProgress(), 0);
    EXPECT_FALSE(masterButton()->isHighlighted());
    EXPECT_FLOAT_EQ(gaugeShare(masterButton()), 0.0f);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_TRUE(state()->getSelectTargets().empty());
    EXPECT_TRUE(state()->getDisabledTargets().empty());
    for (auto [x, y] : {std::pair{1, 2}, {3, 1}, {0, 1}, {2, 0}}) {
        EXPECT_EQ(disablerOpacity(x, y), 0);
        EXPECT_EQ(selectorOpacity(x, y), 0);
    }
    EXPECT_EQ(gemNodeAt(0, 1)->getScale(), 1.0f) << "popped back after the merge animation";
    const std::vector<std::string> heard = soundsBesideClicks();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], AudioEffect::CRYSTAL_SELECT);
    EXPECT_EQ(heard[1], AudioEffect::POWER_DOWN);
    EXPECT_THAT(heard[2], AnyOf(AudioEffect::CRYSTAL_MERGE_1, AudioEffect::CRYSTAL_MERGE_2,
                                AudioEffect::CRYSTAL_MERGE_3, AudioEffect::CRYSTAL_MERGE_4));
    EXPECT_THAT(reports("BONUS"), ElementsAre("USE_UPGRADE_2"));
    EXPECT_EQ(state()->getCheatBonusGroup()->getProgress(), 220) << "the price fills the thriftbox";
    EXPECT_NE(readSaveBytes(), before);
    EXPECT_EQ(saved().upgradebonus().progress(), 0.0f);
    EXPECT_EQ(saved().power().amount(), 80);

    // An upgrade is not a move: nothing new came up, and the game plays on.
    EXPECT_EQ(state()->getGrid()->getCrystals().size(), 5u);
    game().swipe(-150.0f, 0.0f);
    settleAll();
    EXPECT_EQ(state()->getGrid()->getCrystals().size(), 6u) << "the swipe moved, a new gem came";
}

// Giving an upgrade up with the back key pays nothing, lifts the blocks and reopens the
// master panel, still full.
TEST_F(MasterTest, TheBackKeyGivesTheUpgradeUp) {
    bootFull();
    tapBonus(ModalId::UPGRADE_BONUS, InitUpgradeNodeStrategy::UPGRADE_1_TAG);
    game().key(engine::EventKeyboard::KeyCode::KEY_BACK);
    settleAll();

    EXPECT_EQ(currentPanel(), panel(ModalId::UPGRADE_BONUS));
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_EQ(disablerOpacity(1, 2), 0);
    EXPECT_TRUE(state()->getDisabledTargets().empty());
    EXPECT_EQ(power(), 300);
    EXPECT_TRUE(state()->getUpgradeBonusGroup()->isActive());
    EXPECT_TRUE(
        button(ModalId::UPGRADE_BONUS, InitUpgradeNodeStrategy::UPGRADE_1_TAG)->isEnabled());
}

// Too little power for the upgrade: the panel stays and no choice begins.
TEST_F(MasterTest, TooLittlePowerStartsNoChoice) {
    bootFull(109);
    tapBonus(ModalId::UPGRADE_BONUS, InitUpgradeNodeStrategy::UPGRADE_1_TAG);
    EXPECT_EQ(currentPanel(), panel(ModalId::UPGRADE_BONUS));
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_TRUE(state()->getDisabledTargets().empty());
}

// --- filling, lighting up, wobbling ---------------------------------------------------------

// Every swipe that moves gems earns the master 20 points, shown on its gauge.
TEST_F(BonusGameTest, ASwipeFillsTheMaster) {
    boot({.board = OPEN, .level = 3, .power = 0});
    game().swipe(-150.0f, 0.0f);
    settleAll();
    EXPECT_EQ(state()->getUpgradeBonusGroup()->getProgress(), 20);
    EXPECT_FLOAT_EQ(gaugeShare(masterButton()), 0.1f);
    EXPECT_EQ(saved().upgradebonus().progress(), 20.0f);
}

struct LightRow {
    const char* name;
    bool compliment;  // a compliment shows in the same turn
    float earliest;   // the glow starts no earlier than this after the turn
    float latest;     // and no later
};

const LightRow LIGHTS[] = {
    {"after a compliment the button waits", true, 1.1f, 1.2f},
    {"without one it lights up at once", false, 0.4f, 0.5f},
};

class MasterLightTest : public BonusGameTest, public ::testing::WithParamInterface<LightRow> {
protected:
    /// Collects a turn's points as the turn's last step does.
    void collect(int points, bool compliment) {
        engine::RefPtr<DataHolder> holder(DataHolder::create());
        holder->setIntData(DataKey::UPGRADE_PROGRESS, points);
        holder->setBoolData(DataKey::COMPLIMENT_SHOWN, compliment);
        ASSERT_TRUE(callStep(ActionStep::COLLECT, holder.get(), {AnimationStep::BONUS_PROGRESS}));
    }
};

// The turn that fills the master to its 300 lights its button: a full gauge and the glow with
// its sound, after the compliment when one shows. Later points only wobble the lit button.
TEST_P(MasterLightTest, FillsThenLightsThenWobbles) {
    const LightRow& row = GetParam();
    boot({.board = OPEN, .level = 3, .power = 0, .master = 260});
    clearSounds();
    collect(40, row.compliment);
    EXPECT_TRUE(masterButton()->isHighlighted()) << "at once, for the rest of the request";
    EXPECT_EQ(state()->getUpgradeBonusGroup()->getProgress(), 300);

    float glowAt = -1.0f;
    float elapsed = 0.0f;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        game().step();
        elapsed += 1.0f / 60.0f;
        if (glowAt < 0.0f && masterButton()->getHighlight()->getOpacity() > 0) {
            glowAt = elapsed;
        }
    }
    EXPECT_GE(glowAt, row.earliest);
    EXPECT_LE(glowAt, row.latest);
    EXPECT_FLOAT_EQ(gaugeShare(masterButton()), 1.0f);
    EXPECT_EQ(masterButton()->getHighlight()->getOpacity(), 255);
    EXPECT_THAT(sounds(), ElementsAre(AudioEffect::PROGRESS_BUTTON_ACTIVATE));

    clearSounds();
    collect(20, false);
    float widest = 0.0f;
    float smallest = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        game().step();
        widest = std::max(widest, std::abs(masterButton()->getRotation()));
        smallest = std::min(smallest, masterButton()->getScale());
    }
    EXPECT_GT(widest, 10.0f) << "a wobble";
    EXPECT_EQ(smallest, 1.0f) << "and no refill";
    EXPECT_EQ(masterButton()->getRotation(), 0.0f);
    EXPECT_EQ(masterButton()->getHighlight()->getOpacity(), 255);
    EXPECT_THAT(sounds(), IsEmpty());
    EXPECT_EQ(state()->getUpgradeBonusGroup()->getProgress(), 300) << "never past the limit";
}

INSTANTIATE_TEST_SUITE_P(Turns, MasterLightTest, ::testing::ValuesIn(LIGHTS), CaseName());

// The whole way from a swipe: two merges earn the move's 20 and the compliment's 20, which
// fill the master to its 300; the button lights up only once the compliment has gone. The
// next turn's points only wobble it.
TEST_F(BonusGameTest, TheMasterLightsUpAfterTheTurnsCompliment) {
    boot({.board = {"....", "2...", "00..", "00.."}, .level = 3, .master = 260});
    engine::Sprite* banner = game().getGameStateNode()->getComplimentNode()->getBanner();
    game().swipe(-150.0f, 0.0f);
    EXPECT_EQ(state()->getUpgradeBonusGroup()->getProgress(), 300);

    int complimentShown = -1;
    int complimentGone = -1;
    int glowStarted = -1;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        game().step();
        if (complimentShown < 0 && banner->getOpacity() == 255) {
            complimentShown = frame;
        }
        if (complimentShown >= 0 && complimentGone < 0 && banner->getOpacity() <= 1) {
            complimentGone = frame;
        }
        if (glowStarted < 0 && masterButton()->getHighlight()->getOpacity() > 0) {
            glowStarted = frame;
        }
    }
    ASSERT_GE(complimentShown, 0) << "the two merges are praised";
    ASSERT_GE(glowStarted, 0);
    EXPECT_GE(glowStarted, complimentGone) << "the glow waits for the compliment";
    EXPECT_FLOAT_EQ(gaugeShare(masterButton()), 1.0f);
    const auto praised =
        std::find(sounds().begin(), sounds().end(), AudioEffect::ACHIEVEMENT_APPEAR_1);
    const auto lit =
        std::find(sounds().begin(), sounds().end(), AudioEffect::PROGRESS_BUTTON_ACTIVATE);
    ASSERT_NE(lit, sounds().end());
    EXPECT_LT(praised, lit);

    clearSounds();
    float widest = 0.0f;
    game().swipe(0.0f, 150.0f);
    for (int frame = 0; frame < 60 * 3; ++frame) {
        game().step();
        widest = std::max(widest, std::abs(masterButton()->getRotation()));
    }
    EXPECT_GT(widest, 10.0f) << "a wobble";
    EXPECT_EQ(std::count(sounds().begin(), sounds().end(), AudioEffect::PROGRESS_BUTTON_ACTIVATE),
              0);
    EXPECT_EQ(masterButton()->getHighlight()->getOpacity(), 255);
}

}  // namespace
