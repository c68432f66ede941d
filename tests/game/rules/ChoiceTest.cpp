#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BonusGame.h"
#include "action/EventType.h"
#include "modals/InitDeadEndNodeStrategy.h"
#include "model/DeadEnd.h"
#include "nodes/EffortNode.h"
#include "services/AudioEffect.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int CHOICE = InitDeadEndNodeStrategy::CHOICE_TAG;

// A blocked board: a chequer of 0 and 1 with a 2, a 3 and a 4 in it (and a 5 on top).
const Board BLOCKED = {"0121", "1030", "0141", "1050"};

class ChoiceTest : public BonusGameTest {
protected:
    void bootBlocked(int power = 100) {
        boot({.board = BLOCKED, .level = 6, .power = power, .deadEnd = true});
        ASSERT_EQ(currentPanel(), panel(ModalId::DEAD_END));
    }
    /// Taps "CHOICE x3" and lets the panel go.
    void choose() {
        tapBonus(ModalId::DEAD_END, CHOICE);
        ASSERT_EQ(state()->getBoardState(), GameState::BOARD_CHOOSING);
    }
    int targets() const { return static_cast<int>(state()->getSelectTargets().size()); }
    std::vector<std::string> takeSounds() {
        std::vector<std::string> taken = soundsBesideClicks();
        clearSounds();
        return taken;
    }
};

// The choice itself costs nothing and is not saved: the panel goes, the board turns to
// choosing and the advice asks for three gems.
TEST_F(ChoiceTest, StartingTheChoicePaysNothing) {
    bootBlocked();
    const std::string before = readSaveBytes();
    choose();

    EXPECT_EQ(currentPanel(), nullptr);
    EXPECT_EQ(adviceText(), "SELECT 3 GEMS");
    EXPECT_EQ(advice()->getBanner()->getOpacity(), 255);
    EXPECT_EQ(power(), 100);
    EXPECT_TRUE(state()->getDeadEnd()->isActive()) << "until the choice is made";
    EXPECT_EQ(state()->getTargetsLimit(), 3);
    EXPECT_EQ(state()->getTargetsModal(), ModalId::DEAD_END);
    EXPECT_EQ(readSaveBytes(), before);
    EXPECT_THAT(reports("BONUS"), IsEmpty());

    game().swipe(-150.0f, 0.0f);
    settleAll();
    EXPECT_EQ(board(), BLOCKED) << "no swipe while choosing";
}

// Picks light their cells with the select sound and count the advice down; a picked gem
// tapped again lets go with the unselect sound. The third pick pays 45 once, and the three
// gems vanish one after another, each with its remove sound and its refund.
TEST_F(ChoiceTest, ThreePicksRemoveTheirGems) {
    bootBlocked();
    choose();
    game().getFakeBackend()->clearCalls();
    clearSounds();

    tapGem(2, 3);  // the 2
    EXPECT_EQ(selectorOpacity(2, 3), 255);
    EXPECT_EQ(adviceText(), "SELECT 2 GEMS");
    EXPECT_THAT(takeSounds(), ElementsAre(AudioEffect::CRYSTAL_SELECT));

    tapGem(2, 3);
    EXPECT_EQ(selectorOpacity(2, 3), 0);
    EXPECT_EQ(targets(), 0);
    EXPECT_EQ(adviceText(), "SELECT 3 GEMS");
    EXPECT_THAT(takeSounds(), ElementsAre(AudioEffect::CRYSTAL_UNSELECT));

    tapGem(2, 3);
    tapGem(2, 2);  // the 3
    EXPECT_EQ(adviceText(), "SELECT 1 GEM");
    EXPECT_EQ(power(), 100) << "nothing paid before the last pick";
    EXPECT_THAT(takeSounds(),
                ElementsAre(AudioEffect::CRYSTAL_SELECT, AudioEffect::CRYSTAL_SELECT));

    tapNode(gemNodeAt(0, 0));  // a 1
    EXPECT_EQ(power(), 100 - 45 + 6 + 8 + 4);
    const std::vector<std::string> flashes = settleWatchingCounter();

    EXPECT_EQ(board(), (Board{"01.1", "10.0", "0141", ".050"}));
    EXPECT_THAT(flashes, ElementsAre("-45", "+6", "+8", "+4")) << "paid once, refunded thrice";
    EXPECT_THAT(takeSounds(), ElementsAre(AudioEffect::CRYSTAL_SELECT, AudioEffect::POWER_DOWN,
                                          AudioEffect::CRYSTAL_REMOVE_1, AudioEffect::POWER_UP_1,
                                          AudioEffect::CRYSTAL_REMOVE_2, AudioEffect::POWER_UP_2,
                                          AudioEffect::CRYSTAL_REMOVE_3, AudioEffect::POWER_UP_3));
    for (auto [x, y] : {std::pair{2, 3}, {2, 2}, {0, 0}}) {
        EXPECT_EQ(selectorOpacity(x, y), 0);
    }
    EXPECT_EQ(advice()->getBanner()->getOpacity(), 0);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_FALSE(state()->getDeadEnd()->isActive());
    EXPECT_EQ(targets(), 0);
    EXPECT_THAT(reports("BONUS"), ElementsAre("USE_CHOICE"));
    EXPECT_EQ(state()->getCheatBonusGroup()->getProgress(), 45);
    EXPECT_EQ(saved().power().amount(), 73);
    EXPECT_FALSE(saved().dead_end().active());

    game().swipe(0.0f, 150.0f);
    settleAll();
    EXPECT_NE(board(), (Board{"01.1", "10.0", "0141", ".050"})) << "play goes on";
}

// Too little power for the choice: the panel stays and the board is not choosing.
TEST_F(ChoiceTest, TooLittlePowerLeavesThePanelUp) {
    bootBlocked(44);
    tapBonus(ModalId::DEAD_END, CHOICE);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_EQ(currentPanel(), panel(ModalId::DEAD_END));
    EXPECT_EQ(advice()->getBanner()->getOpacity(), 1) << "the advice rests unseen";
}

// The back key gives the choice up: nothing is paid, the picks' marks fade, the advice goes
// and the dead-end panel is back; the choice can then begin again.
TEST_F(ChoiceTest, TheBackKeyGivesTheChoiceUp) {
    bootBlocked();
    choose();
    tapGem(2, 3);
    tapGem(2, 2);

    game().key(engine::EventKeyboard::KeyCode::KEY_BACK);
    settleAll();
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_EQ(targets(), 0);
    EXPECT_EQ(selectorOpacity(2, 3), 0);
    EXPECT_EQ(selectorOpacity(2, 2), 0);
    EXPECT_EQ(advice()->getBanner()->getOpacity(), 0);
    EXPECT_EQ(currentPanel(), panel(ModalId::DEAD_END));
    EXPECT_TRUE(panel(ModalId::DEAD_END)->isVisible());
    EXPECT_EQ(power(), 100);
    EXPECT_EQ(board(), BLOCKED);
    EXPECT_TRUE(state()->getDeadEnd()->isActive());

    choose();
    EXPECT_EQ(adviceText(), "SELECT 3 GEMS") << "a fresh choice";
}

// A restart in the middle of a choice (the picks are saved with the board, the choice is not)
// comes back in play with the dead end still on and its panel open.
TEST_F(ChoiceTest, ARestartDuringTheChoiceReopensTheDeadEnd) {
    for (int picks : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(picks) + " picks before the restart");
        bootBlocked();
        choose();
        for (int pick = 0; pick < picks; ++pick) {
            tapGem(2, 3 - pick);
        }
        restart();

        EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
        EXPECT_EQ(targets(), 0);
        EXPECT_TRUE(state()->getDeadEnd()->isActive());
        EXPECT_EQ(currentPanel(), panel(ModalId::DEAD_END));
        EXPECT_TRUE(panel(ModalId::DEAD_END)->isVisible());
        EXPECT_EQ(selectorOpacity(2, 3), 0);
        EXPECT_EQ(advice()->getBanner()->getOpacity(), 1) << "no advice after the restart";
        EXPECT_EQ(power(), 100);
        EXPECT_EQ(board(), BLOCKED);

        choose();  // and the way out is still there
        EXPECT_EQ(adviceText(), "SELECT 3 GEMS");
    }
}

// Taps that reach the choosing step without a board gem change nothing: no gem at all (the
// event without its node), and the gem pictures of the widgets.
TEST_F(ChoiceTest, ATapWithoutABoardGemChangesNothing) {
    bootBlocked();
    choose();
    tapGem(2, 3);
    clearSounds();
    const std::string before = readSaveBytes();

    game().post(EventType::SELECT_CRYSTAL, nullptr);
    game().post(EventType::SELECT_CRYSTAL, strip()->getEffortNode(3)->getCrystalNode());
    settleAll();

    EXPECT_EQ(targets(), 1);
    EXPECT_EQ(adviceText(), "SELECT 2 GEMS");
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_CHOOSING);
    EXPECT_THAT(soundsBesideClicks(), IsEmpty());
    EXPECT_EQ(power(), 100);
    EXPECT_EQ(readSaveBytes(), before);
}

}  // namespace
