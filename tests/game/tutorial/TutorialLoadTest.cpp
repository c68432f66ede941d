// Saves whose tutorial state no game of ours writes: they load as a finished tutorial, with
// no screen to show and nothing held back.
#include <gtest/gtest.h>

#include <climits>

#include "game/rules/CraftedGame.h"
#include "support/CaseName.h"
#include "tutorial/TutorialNode.h"

namespace {

struct StrangeState {
    const char* name;
    int saved;
};

class StrangeTutorialStateTest : public CraftedGameTest,
                                 public ::testing::WithParamInterface<StrangeState> {};

TEST_P(StrangeTutorialStateTest, LoadsAsAFinishedTutorial) {
    boot({.board = {"....", "....", "....", "1.1."},
          .level = 3,
          .completed = {2},
          .tutorial = GetParam().saved});
    EXPECT_EQ(state()->getTutorialState(), GameState::TUTORIAL_FINISHED);
    const nlohmann::json dump = game().dump();
    EXPECT_TRUE(dump["tutorial_screen"].is_null());
    EXPECT_FALSE(dump["tutorial_visible"].get<bool>());

    game().swipe(-150.0f, 0.0f);  // no screen asks for anything: the board is the player's
    settleAll();
    EXPECT_EQ(board()[3][0], '2');
    EXPECT_EQ(game().getGameStateNode()->getTutorialNode()->getCurrentScreen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Saves, StrangeTutorialStateTest,
                         ::testing::Values(StrangeState{"four", 4}, StrangeState{"seven", 7},
                                           StrangeState{"negative", -1},
                                           StrangeState{"largest", INT_MAX}),
                         CaseName());

}  // namespace
