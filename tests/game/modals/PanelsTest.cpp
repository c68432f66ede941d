// Opening, stacking and closing panels in the running game: where they rest and where they
// show, when each one is visible, and the board greying under the first and coming back with
// the last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "action/EventType.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"

namespace {

using Ids = std::vector<int>;

class PanelsTest : public PanelFixture {};

TEST_F(PanelsTest, EveryPanelRestsHiddenOneScreenToTheRight) {
    bootAndSettle();
    for (int id : {ModalId::MENU, ModalId::STATISTIC, ModalId::INFO, ModalId::DEAD_END,
                   ModalId::CHEAT_BONUS, ModalId::UPGRADE_BONUS, ModalId::GAME_SERVICE}) {
        SCOPED_TRACE(id);
        ASSERT_NE(panel(id), nullptr);
        EXPECT_EQ(panel(id)->getTag(), id);
        EXPECT_FALSE(panel(id)->isVisible());
        EXPECT_FLOAT_EQ(panel(id)->getPositionX(), RIGHT_X);
        EXPECT_FLOAT_EQ(panel(id)->getPositionY(), MIDDLE_Y);
        // Every panel but the dead end can be closed.
        EXPECT_EQ(panel(id)->getChildByTag(ModalNode::CLOSE_BUTTON_TAG) != nullptr,
                  id != ModalId::DEAD_END);
    }
    EXPECT_EQ(stack()->getCurrentModal(), nullptr);
    EXPECT_EQ(openIds(), Ids{});
    EXPECT_FALSE(isGrey());
}

TEST_F(PanelsTest, TheFirstPanelSlidesInFromTheRightOverAGreyingBoard) {
    bootAndSettle();
    takeSounds();
    back();
    // The stack has changed at once; the panel shows from the start of its slide.
    EXPECT_EQ(openIds(), Ids{ModalId::MENU});
    game->stepSeconds(0.3f);
    ModalNode* menu = panel(ModalId::MENU);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_GT(menu->getPositionX(), CENTRE_X);
    EXPECT_LT(menu->getPositionX(), RIGHT_X);
    EXPECT_TRUE(isGrey());
    EXPECT_GT(greyStep(), 0.0f);
    EXPECT_LT(greyStep(), 1.0f);

    ASSERT_TRUE(game->settle());
    EXPECT_FLOAT_EQ(menu->getPositionX(), CENTRE_X);
    EXPECT_FLOAT_EQ(menu->getPositionY(), MIDDLE_Y);
    EXPECT_EQ(visibleIds(), Ids{ModalId::MENU});
    EXPECT_TRUE(isGrey());
    EXPECT_FLOAT_EQ(greyStep(), 1.0f);
    EXPECT_EQ(pauses, 1);  // the menu takes the player away from the game
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"012"});
}

TEST_F(PanelsTest, APanelOpenedOverAnotherPushesItOutToTheLeft) {
    bootAndSettle();
    back();
    ASSERT_TRUE(game->settle());
    game->post(EventType::MENU_STATISTIC);
    EXPECT_EQ(openIds(), (Ids{ModalId::MENU, ModalId::STATISTIC}));
    game->stepSeconds(0.3f);
    // Both slide at once, both shown meanwhile; the grey stays as it was.
    ModalNode* menu = panel(ModalId::MENU);
    ModalNode* statistic = panel(ModalId::STATISTIC);
    EXPECT_EQ(visibleIds(), (Ids{ModalId::MENU, ModalId::STATISTIC}));
    EXPECT_LT(menu->getPositionX(), CENTRE_X);
    EXPECT_GT(statistic->getPositionX(), CENTRE_X);
    EXPECT_FLOAT_EQ(greyStep(), 1.0f);

    ASSERT_TRUE(game->settle());
    EXPECT_FLOAT_EQ(menu->getPositionX(), LEFT_X);
    EXPECT_FLOAT_EQ(statistic->getPositionX(), CENTRE_X);
    EXPECT_EQ(visibleIds(), Ids{ModalId::STATISTIC});
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(isGrey());
    EXPECT_EQ(panelEvents(), (std::vector<std::string>{"OPEN_MENU", "OPEN_STATISTIC"}));
}

TEST_F(PanelsTest, ClosingBringsTheLowerPanelBackFromTheLeftAndTheLastRestoresTheBoard) {
    bootAndSettle();
    back();
    ASSERT_TRUE(game->settle());
    game->post(EventType::MENU_INFO);
    ASSERT_TRUE(game->settle());
    ModalNode* menu = panel(ModalId::MENU);
    ModalNode* info = panel(ModalId::INFO);

    tapClose();
    EXPECT_EQ(openIds(), Ids{ModalId::MENU});
    game->stepSeconds(0.3f);
    EXPECT_EQ(visibleIds(), (Ids{ModalId::MENU, ModalId::INFO}));
    EXPECT_LT(menu->getPositionX(), CENTRE_X);  // on its way back from the left
    EXPECT_GT(info->getPositionX(), CENTRE_X);  // on its way out to the right
    ASSERT_TRUE(game->settle());
    EXPECT_FLOAT_EQ(menu->getPositionX(), CENTRE_X);
    EXPECT_FLOAT_EQ(info->getPositionX(), RIGHT_X);
    EXPECT_EQ(visibleIds(), Ids{ModalId::MENU});
    EXPECT_TRUE(isGrey());
    EXPECT_EQ(resumes, 0);

    tapClose();
    EXPECT_EQ(openIds(), Ids{});
    game->stepSeconds(0.3f);
    // The colours come back while the last panel slides out, not after.
    EXPECT_TRUE(menu->isVisible());
    EXPECT_GT(greyStep(), 0.0f);
    EXPECT_LT(greyStep(), 1.0f);
    ASSERT_TRUE(game->settle());
    EXPECT_FLOAT_EQ(menu->getPositionX(), RIGHT_X);
    EXPECT_EQ(visibleIds(), Ids{});
    EXPECT_FALSE(isGrey());
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(pauses, 1);
}

TEST_F(PanelsTest, OpeningAPanelThatIsOpenAlreadyChangesNothing) {
    bootAndSettle();
    back();
    ASSERT_TRUE(game->settle());
    game->post(EventType::MENU_INFO);
    ASSERT_TRUE(game->settle());
    takeSounds();
    game->post(EventType::MENU_INFO);
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(openIds(), (Ids{ModalId::MENU, ModalId::INFO}));
    EXPECT_FLOAT_EQ(panel(ModalId::INFO)->getPositionX(), CENTRE_X);
    EXPECT_EQ(visibleIds(), Ids{ModalId::INFO});
    EXPECT_EQ(takeSounds(), std::vector<std::string>{});
}

TEST_F(PanelsTest, ASwipeBehindAVisiblePanelDoesNothing) {
    const GameStateMessage saved = playedGame();
    bootAndSettle(&saved);
    const auto before = game->dump()["grid"];
    back();
    ASSERT_TRUE(game->settle());
    game->swipe(150, 0);
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(game->dump()["grid"], before);
    // The same swipe once the panel is gone moves the gems.
    tapClose();
    ASSERT_TRUE(game->settle());
    game->swipe(150, 0);
    ASSERT_TRUE(game->settle());
    EXPECT_NE(game->dump()["grid"], before);
}

TEST_F(PanelsTest, ABlockedBoardOpensTheDeadEndPanelInTheSameTurn) {
    const GameStateMessage saved = nearlyBlockedGame();
    bootAndSettle(&saved);
    takeSounds();
    game->swipe(-150, 0);
    EXPECT_TRUE(game->dump()["dead_end"].get<bool>());
    EXPECT_EQ(openIds(), Ids{ModalId::DEAD_END});
    ASSERT_TRUE(game->settle());
    ModalNode* deadEnd = panel(ModalId::DEAD_END);
    EXPECT_FLOAT_EQ(deadEnd->getPositionX(), CENTRE_X);
    EXPECT_EQ(visibleIds(), Ids{ModalId::DEAD_END});
    EXPECT_TRUE(isGrey());
    EXPECT_FLOAT_EQ(greyStep(), 1.0f);
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "013"), sounds.end());
    // The board does not pause under it: its bonuses play on the board's queue.
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(panelEvents(), std::vector<std::string>{"OPEN_DEAD_END"});
}

TEST_F(PanelsTest, AnOpenBoardIsNoDeadEnd) {
    const GameStateMessage saved = playedGame();
    bootAndSettle(&saved);
    game->swipe(-150, 0);
    ASSERT_TRUE(game->settle());
    EXPECT_FALSE(game->dump()["dead_end"].get<bool>());
    EXPECT_EQ(openIds(), Ids{});
    EXPECT_EQ(visibleIds(), Ids{});
}

TEST_F(PanelsTest, ASavedDeadEndReopensItsPanelAtStartUp) {
    const GameStateMessage saved = blockedGame();
    bootAndSettle(&saved);
    EXPECT_EQ(openIds(), Ids{ModalId::DEAD_END});
    EXPECT_FLOAT_EQ(panel(ModalId::DEAD_END)->getPositionX(), CENTRE_X);
    EXPECT_EQ(visibleIds(), Ids{ModalId::DEAD_END});
    EXPECT_TRUE(isGrey());
}

}  // namespace
