// The back key: what it means on the board and on every kind of panel, and that it is
// dropped, not half done, while panels are still sliding to where the stack put them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "action/ActionDirector.h"
#include "action/ActionQueueNode.h"
#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/EventType.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "support/CaseName.h"

namespace {

using Ids = std::vector<int>;

class BackKeyFixture : public PanelFixture {
protected:
    /// Opens a panel the way its own button would, played on the panels' queue.
    void open(int id) {
        AnimationBuilder* builder = AnimationBuilder::create();
        ASSERT_TRUE(ModalHelper::pushModal(game->getRootNode(), builder,
                                           AnimationStep::MODAL_CHANGE, panel(id)));
        game->getActionDirector()->getModalQueue()->runOrQueueActions(builder->build());
        ASSERT_TRUE(game->settle());
    }
    void openMenu() {
        back();
        ASSERT_TRUE(game->settle());
        ASSERT_EQ(openIds(), Ids{ModalId::MENU});
    }
};

/// Where the game stands when the key comes.
enum class Before { PLAY, LEVEL_TRACK, CHOOSING, MENU, DEAD_END, STATISTIC, THRIFTBOX, MASTER };

struct BackKeyCase {
    const char* name;
    Before before;
    Ids openAfter;  // bottom first
    int boardAfter;
    bool ends;
};

const BackKeyCase BACK_KEY_CASES[] = {
    {"in play the menu opens", Before::PLAY, {ModalId::MENU}, GameState::BOARD_PLAY, false},
    {"on the level track the menu opens",
     Before::LEVEL_TRACK,
     {ModalId::MENU},
     GameState::BOARD_PROGRESS,
     false},
    {"while choosing gems the panel of the choice returns",
     Before::CHOOSING,
     {ModalId::DEAD_END},
     GameState::BOARD_PLAY,
     false},
    {"on the menu the game ends", Before::MENU, {}, GameState::BOARD_PLAY, true},
    {"on the dead end the menu opens over it",
     Before::DEAD_END,
     {ModalId::DEAD_END, ModalId::MENU},
     GameState::BOARD_PLAY,
     false},
    {"on the statistics the menu returns",
     Before::STATISTIC,
     {ModalId::MENU},
     GameState::BOARD_PLAY,
     false},
    {"on the thriftbox it closes", Before::THRIFTBOX, {}, GameState::BOARD_PLAY, false},
    {"on the master it closes", Before::MASTER, {}, GameState::BOARD_PLAY, false},
};

class BackKeyTest : public BackKeyFixture, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, MeansWhatTheBoardAndTheOpenPanelSay) {
    const BackKeyCase& row = GetParam();
    const GameStateMessage saved = row.before == Before::DEAD_END ? blockedGame() : playedGame();
    bootAndSettle(&saved);
    switch (row.before) {
        case Before::PLAY:
        case Before::DEAD_END:
            break;
        case Before::LEVEL_TRACK:
            state()->setBoardState(GameState::BOARD_PROGRESS);
            break;
        case Before::CHOOSING:
            state()->setBoardState(GameState::BOARD_CHOOSING);
            state()->setTargetsLimit(3);
            state()->setTargetsModal(ModalId::DEAD_END);
            state()->addSelectTarget(state()->getGrid()->getBestCrystal());
            break;
        case Before::MENU:
            openMenu();
            break;
        case Before::STATISTIC:
            openMenu();
            game->post(EventType::MENU_STATISTIC);
            ASSERT_TRUE(game->settle());
            break;
        case Before::THRIFTBOX:
            open(ModalId::CHEAT_BONUS);
            break;
        case Before::MASTER:
            open(ModalId::UPGRADE_BONUS);
            break;
    }
    game->flushSaves();
    std::filesystem::remove(game->getDataDirectory() + "data.dat");

    back();
    // The key saves, also when it ends the game.
    game->flushSaves();
    EXPECT_TRUE(std::filesystem::exists(game->getDataDirectory() + "data.dat"));
    if (row.ends) {
        EXPECT_TRUE(game->getDirector()->isEnded());
        EXPECT_EQ(game->getDirector()->getOpenGLView(), nullptr);  // the window would close
        return;
    }
    EXPECT_FALSE(game->getDirector()->isEnded());
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), row.openAfter);
    EXPECT_EQ(state()->getBoardState(), row.boardAfter);
    // At rest exactly the top panel shows, at the centre.
    if (row.openAfter.empty()) {
        EXPECT_EQ(visibleIds(), Ids{});
        EXPECT_FALSE(isGrey());
    } else {
        EXPECT_EQ(visibleIds(), Ids{row.openAfter.back()});
        EXPECT_FLOAT_EQ(panel(row.openAfter.back())->getPositionX(), CENTRE_X);
        EXPECT_TRUE(isGrey());
    }
    EXPECT_TRUE(state()->getSelectTargets().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BackKeyTest, ::testing::ValuesIn(BACK_KEY_CASES), CaseName());

class BackKeyWhilePanelsSlideTest : public BackKeyFixture {};

TEST_F(BackKeyWhilePanelsSlideTest, IsDroppedWhileTheMenuSlidesIn) {
    bootAndSettle();
    back();
    game->stepSeconds(0.2f);
    ASSERT_TRUE(game->dump()["modal_busy"].get<bool>());
    back();  // would end the game if it counted the sliding menu as open
    EXPECT_FALSE(game->getDirector()->isEnded());
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), Ids{ModalId::MENU});
    EXPECT_EQ(visibleIds(), Ids{ModalId::MENU});
}

TEST_F(BackKeyWhilePanelsSlideTest, IsDroppedWhileAPanelSlidesOverTheMenu) {
    bootAndSettle();
    openMenu();
    game->post(EventType::MENU_INFO);
    game->step();
    back();
    EXPECT_EQ(openIds(), (Ids{ModalId::MENU, ModalId::INFO}));
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), (Ids{ModalId::MENU, ModalId::INFO}));
    EXPECT_EQ(visibleIds(), Ids{ModalId::INFO});
    EXPECT_FLOAT_EQ(panel(ModalId::MENU)->getPositionX(), LEFT_X);
    EXPECT_FLOAT_EQ(panel(ModalId::INFO)->getPositionX(), CENTRE_X);
}

TEST_F(BackKeyWhilePanelsSlideTest, IsDroppedWhileTheDeadEndPanelWaitsOnTheBoardsQueue) {
    const GameStateMessage saved = nearlyBlockedGame();
    bootAndSettle(&saved);
    game->swipe(-150, 0);
    // The turn has opened the dead end in the stack; the board's queue shows it later. The
    // panels' queue is idle, yet a menu now would slide in over a panel not shown yet.
    ASSERT_EQ(openIds(), Ids{ModalId::DEAD_END});
    ASSERT_FALSE(game->dump()["modal_busy"].get<bool>());
    back();
    EXPECT_EQ(openIds(), Ids{ModalId::DEAD_END});
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), Ids{ModalId::DEAD_END});
    EXPECT_EQ(visibleIds(), Ids{ModalId::DEAD_END});
    // Now at rest, the key opens the menu over it.
    back();
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), (Ids{ModalId::DEAD_END, ModalId::MENU}));
    EXPECT_EQ(visibleIds(), Ids{ModalId::MENU});
}

TEST_F(BackKeyWhilePanelsSlideTest, IsDroppedBeforeARestoredDeadEndHasShown) {
    const GameStateMessage saved = blockedGame();
    boot(&saved);  // the start-up animation is still playing
    ASSERT_EQ(openIds(), Ids{ModalId::DEAD_END});
    back();
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), Ids{ModalId::DEAD_END});
    EXPECT_EQ(visibleIds(), Ids{ModalId::DEAD_END});
}

// Dead end → menu → the menu's close button → dead end again; its back key ends the game.
TEST_F(BackKeyWhilePanelsSlideTest, FromTheDeadEndTheMenuClosesBackToItOrEndsTheGame) {
    const GameStateMessage saved = blockedGame();
    bootAndSettle(&saved);
    back();
    ASSERT_TRUE(game->settle());
    ASSERT_EQ(openIds(), (Ids{ModalId::DEAD_END, ModalId::MENU}));
    tapClose();
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), Ids{ModalId::DEAD_END});
    EXPECT_EQ(visibleIds(), Ids{ModalId::DEAD_END});
    EXPECT_TRUE(isGrey());  // still a panel over the board
    back();
    ASSERT_TRUE(game->settle());
    back();
    EXPECT_TRUE(game->getDirector()->isEnded());
    EXPECT_EQ(pauses, 0);  // the dead end never paused the board; the menu over it neither
}

// A back key that opens nothing (the choice's panel does not exist) pauses nothing either:
// the board plays on.
TEST_F(BackKeyWhilePanelsSlideTest, AKeyThatOpensNothingLeavesTheBoardRunning) {
    const GameStateMessage saved = playedGame();
    bootAndSettle(&saved);
    state()->setBoardState(GameState::BOARD_CHOOSING);
    state()->setTargetsModal(4);  // no panel has this id
    back();
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), Ids{});
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(resumes, 0);
    const auto before = game->dump()["grid"];
    game->swipe(150, 0);
    ASSERT_TRUE(game->settle());
    EXPECT_NE(game->dump()["grid"], before);
}

}  // namespace
