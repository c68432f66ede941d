#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CraftedGame.h"
#include "action/ActionStep.h"
#include "action/AnimationStep.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "nodes/GridNode.h"
#include "nodes/MiravelNode.h"
#include "nodes/ProgressNode.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

namespace {

class MiravelSwitchTest : public CraftedGameTest {
protected:
    MiravelNode* button() const { return game().getGameStateNode()->getMiravelNode(); }

    void tapButton() {
        const engine::Rect box = button()->getBoundingBox();
        const engine::Vec2 centre =
            button()->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        game().tap(centre.x, centre.y);
    }

    long switchSounds() const {
        return std::count(sounds().begin(), sounds().end(), AudioEffect::MIRAVEL_SWITCH);
    }

    /// Where the board, the strip and the track stand, and whether the button glows.
    void expectProgressView(bool shown) const {
        GameStateNode* screen = game().getGameStateNode();
        EXPECT_EQ(screen->getGridNode()->getPositionX(), shown ? -500.0f : 0.0f);
        EXPECT_EQ(screen->getFameNode()->getPositionY(), shown ? 715.0f : 515.0f);
        EXPECT_EQ(screen->getProgressNode()->getPositionX(), shown ? 0.0f : 500.0f);
        EXPECT_EQ(button()->getHighlight()->getOpacity(), shown ? 255 : 0);
    }
};

// The button swaps to the level track and back, with its sound each time; on the track the
// board takes no swipe. Neither swap is saved.
TEST_F(MiravelSwitchTest, TappedTwiceReturnsToTheBoard) {
    boot({.board = {"....", "....", "....", "1.1."}, .level = 3});
    const std::string saved = readSaveBytes();

    tapButton();
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PROGRESS);
    EXPECT_EQ(game().dump()["board_state"], GameState::BOARD_PROGRESS);
    settleAll();
    expectProgressView(true);
    EXPECT_EQ(switchSounds(), 1);

    game().swipe(-150.0f, 0.0f);
    settleAll();
    EXPECT_EQ(board(), (Board{"....", "....", "....", "1.1."})) << "no swipe on the track";

    tapButton();
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    settleAll();
    expectProgressView(false);
    EXPECT_EQ(switchSounds(), 2);
    EXPECT_EQ(readSaveBytes(), saved);

    game().swipe(-150.0f, 0.0f);  // back in play, the board moves again
    settleAll();
    EXPECT_EQ(board()[3][0], '2');
}

struct SwitchRow {
    const char* name;
    int tutorial;
    int boardState;
    int after;  // the board state afterwards
};

class SwitchRowsTest : public MiravelSwitchTest, public ::testing::WithParamInterface<SwitchRow> {};

// Who may swap views: the board in play or on the track, once the tutorial is over; never
// while gems are being chosen; during the tutorial only on the screen that asks for the tap,
// so not on a board without that screen.
TEST_P(SwitchRowsTest, SwapsOnlyWhenAllowed) {
    const SwitchRow& row = GetParam();
    boot({.board = {"....", "....", "....", "1..."}, .tutorial = row.tutorial});
    state()->setBoardState(row.boardState);
    engine::RefPtr<DataHolder> holder(DataHolder::create());
    callStep(ActionStep::HANDLE_MIRAVEL, holder.get(), {AnimationStep::VIEW_SWITCH});
    EXPECT_EQ(state()->getBoardState(), row.after);
    settleAll();
    EXPECT_EQ(switchSounds(), row.after == row.boardState ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    States, SwitchRowsTest,
    ::testing::Values(SwitchRow{"in play", GameState::TUTORIAL_FINISHED, GameState::BOARD_PLAY,
                                GameState::BOARD_PROGRESS},
                      SwitchRow{"on the track", GameState::TUTORIAL_FINISHED,
                                GameState::BOARD_PROGRESS, GameState::BOARD_PLAY},
                      SwitchRow{"choosing gems", GameState::TUTORIAL_FINISHED,
                                GameState::BOARD_CHOOSING, GameState::BOARD_CHOOSING},
                      SwitchRow{"tutorial after its vertical swipe",
                                GameState::TUTORIAL_SWIPED_VERTICAL, GameState::BOARD_PLAY,
                                GameState::BOARD_PLAY},
                      SwitchRow{"tutorial at its start", GameState::TUTORIAL_NEW,
                                GameState::BOARD_PLAY, GameState::BOARD_PLAY}),
    CaseName());

}  // namespace
