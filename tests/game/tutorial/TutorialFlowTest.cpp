// The scripted first game, played through the real game the way a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TutorialGame.h"
#include "action/EventType.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "model/Progress.h"
#include "support/CaseName.h"
#include "tutorial/TutorialHelper.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;
using namespace TutorialScreen;

/// The opening board: two gems of type 0 side by side.
const Board OPENING = {"....", ".00.", "....", "...."};

/// One side of the tutorial: the first swipe and the screens that point at its column.
struct Branch {
    const char* name;
    float dx;
    int state;
    Board joined;  // after the first swipe and the tutorial's gem
    int joinedScreen;
    int newGemScreen;
    int verticalScreen;
};

const Branch LEFT{"left",
                  -150.0f,
                  GameState::TUTORIAL_SWIPED_LEFT,
                  {"....", "1...", "1...", "...."},
                  JOINED_LEFT,
                  NEW_GEM_LEFT,
                  VERTICAL_SWIPE_LEFT};
const Branch RIGHT{"right",
                   150.0f,
                   GameState::TUTORIAL_SWIPED_RIGHT,
                   {"....", "...1", "...1", "...."},
                   JOINED_RIGHT,
                   NEW_GEM_RIGHT,
                   VERTICAL_SWIPE_RIGHT};

class TutorialFlowTest : public TutorialGameTest {
protected:
    /// From the greeting to the screen that asks for the vertical swipe.
    void playToVerticalSwipe(const Branch& branch) {
        tapSky();
        swipe(branch.dx, 0.0f);
        for (int i = 0; i < 3; ++i) {
            tapSky();
        }
        ASSERT_TRUE(showsOnly(branch.verticalScreen));
    }
    /// On to the explanation screens: the vertical swipe wins level 2 and deals a new board.
    void playToExplanations(const Branch& branch) {
        playToVerticalSwipe(branch);
        swipe(0.0f, 150.0f);
        ASSERT_TRUE(showsOnly(COLLECTION));
    }
    /// Taps on from the collection screen until `tag` is shown.
    void tapTo(int tag) {
        for (int i = 0; i < 5 && screen() != tag; ++i) {
            tapSky();
        }
        ASSERT_TRUE(showsOnly(tag));
    }
};

class FirstGameTest : public TutorialFlowTest, public ::testing::WithParamInterface<Branch> {};

// From "HI!" to "ENJOY MIRAVEL!": every screen in its turn, each alone on show, the forced
// swipes, the three reports, and afterwards a board that is the player's own.
TEST_P(FirstGameTest, LeadsFromTheGreetingToTheEnd) {
    const Branch& branch = GetParam();
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_NEW);
    EXPECT_EQ(board(), OPENING);
    EXPECT_TRUE(showsOnly(GREETING));

    tapSky();
    EXPECT_TRUE(showsOnly(HORIZONTAL_SWIPE));
    EXPECT_EQ(board(), OPENING) << "a tap moves nothing";

    swipe(branch.dx, 0.0f);
    EXPECT_EQ(tutorialState(), branch.state);
    EXPECT_EQ(board(), branch.joined);
    EXPECT_TRUE(showsOnly(branch.joinedScreen));
    EXPECT_EQ(savedTutorialState(), branch.state);

    tapSky();
    EXPECT_TRUE(showsOnly(branch.newGemScreen));
    tapSky();
    EXPECT_TRUE(showsOnly(FAME)) << "one fame screen for both sides";
    tapSky();
    EXPECT_TRUE(showsOnly(branch.verticalScreen));
    EXPECT_EQ(board(), branch.joined) << "the explanations moved nothing";

    swipe(0.0f, 150.0f);
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_SWIPED_VERTICAL);
    EXPECT_EQ(state()->getProgress()->getCurrentLevelType(), 3) << "level 2 is won";
    EXPECT_EQ(state()->getGrid()->getCrystals().size(), 2u) << "a new board is dealt";
    EXPECT_TRUE(showsOnly(COLLECTION));

    for (int next : {MIRAVEL_BUTTON, POWER, BONUS_GROUPS, FINAL}) {
        tapSky();
        EXPECT_TRUE(showsOnly(next));
        EXPECT_EQ(tutorialState(), GameState::TUTORIAL_SWIPED_VERTICAL);
    }
    tapSky();
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_FINISHED);
    EXPECT_TRUE(showsNone());
    EXPECT_FALSE(shown());
    EXPECT_EQ(screen(), FINAL) << "the last screen stays current, faded out";
    EXPECT_EQ(savedTutorialState(), GameState::TUTORIAL_FINISHED) << "the tap saves";
    EXPECT_EQ(tutorialReports(),
              (std::vector<std::string>{"COMPLETE_HORIZONTAL_SWIPE", "COMPLETE_VERTICAL_SWIPE",
                                        "COMPLETE_FINAL_STEP"}));

    // Over: taps bring nothing, and every swipe is the player's.
    tapSky();
    EXPECT_TRUE(showsNone());
    const Board before = board();
    for (auto [dx, dy] : {std::pair{-150.0f, 0.0f}, {0.0f, 150.0f}, {150.0f, 0.0f}}) {
        swipe(dx, dy);
    }
    EXPECT_NE(board(), before);
    EXPECT_TRUE(showsNone());
    EXPECT_EQ(tutorialReports().size(), 3u);

    // And never again, after a restart either.
    restart();
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_FINISHED);
    EXPECT_EQ(screen(), TutorialNode::NO_SCREEN);
    EXPECT_FALSE(shown());
    tapSky();
    EXPECT_EQ(screen(), TutorialNode::NO_SCREEN);
}

INSTANTIATE_TEST_SUITE_P(Branches, FirstGameTest, ::testing::Values(LEFT, RIGHT), CaseName());

/// A swipe made over a shown swipe screen, and what the tutorial makes of it.
struct SwipeRow {
    const char* name;
    bool vertical;  // over the vertical swipe screen (state 1), else the horizontal one
    float dx;
    float dy;
    bool counted;
};

class ForcedSwipeTest : public TutorialFlowTest, public ::testing::WithParamInterface<SwipeRow> {};

// Only the swipe the screen asks for counts, and only from 20 units on; anything else
// moves nothing, saves nothing new and brings the screen back.
TEST_P(ForcedSwipeTest, CountsOnlyTheAskedSwipe) {
    const SwipeRow& row = GetParam();
    if (row.vertical) {
        playToVerticalSwipe(LEFT);
    } else {
        tapSky();
    }
    const int asking = row.vertical ? VERTICAL_SWIPE_LEFT : HORIZONTAL_SWIPE;
    const int stateBefore = tutorialState();
    const Board boardBefore = board();
    ASSERT_TRUE(showsOnly(asking));

    swipe(row.dx, row.dy);
    if (row.counted) {
        EXPECT_NE(tutorialState(), stateBefore);
        EXPECT_NE(board(), boardBefore);
        EXPECT_EQ(savedTutorialState(), tutorialState());
        EXPECT_FALSE(showsOnly(asking));
    } else {
        EXPECT_EQ(tutorialState(), stateBefore);
        EXPECT_EQ(board(), boardBefore);
        EXPECT_EQ(savedTutorialState(), stateBefore);
        EXPECT_TRUE(showsOnly(asking)) << "the screen that asks for the swipe comes back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, ForcedSwipeTest,
    ::testing::Values(SwipeRow{"horizontal 19.99 refused", false, -19.99f, 0.0f, false},
                      SwipeRow{"horizontal 20 counted", false, -20.0f, 0.0f, true},
                      SwipeRow{"vertical refused first", false, 0.0f, 150.0f, false},
                      SwipeRow{"diagonal refused first", false, 30.0f, 30.0f, false},
                      SwipeRow{"nearly diagonal counted first", false, -30.0f, 29.0f, true},
                      SwipeRow{"vertical 19.99 refused", true, 0.0f, -19.99f, false},
                      SwipeRow{"vertical 20 counted", true, 0.0f, -20.0f, true},
                      SwipeRow{"horizontal refused second", true, 150.0f, 0.0f, false},
                      SwipeRow{"diagonal counted second", true, 30.0f, 30.0f, true}),
    CaseName());

/// The swipe a swipe screen asks for, by touch or by key.
struct DismissRow {
    const char* name;
    bool vertical;
    Key key;  // KEY_NONE: a swipe across the board
};

class SwipeOverScreenTest : public TutorialFlowTest,
                            public ::testing::WithParamInterface<DismissRow> {};

// The swipe screen still shown when the swipe comes: the same swipe dismisses it and moves.
TEST_P(SwipeOverScreenTest, DismissesTheScreenAndMoves) {
    const DismissRow& row = GetParam();
    if (row.vertical) {
        playToVerticalSwipe(LEFT);
    } else {
        tapSky();
    }
    const int asking = row.vertical ? VERTICAL_SWIPE_LEFT : HORIZONTAL_SWIPE;
    ASSERT_TRUE(showsOnly(asking));
    const Board before = board();

    if (row.key == Key::KEY_NONE) {
        game().swipe(row.vertical ? 0.0f : -150.0f, row.vertical ? 150.0f : 0.0f);
    } else {
        game().key(row.key);
    }
    game().stepSeconds(0.25f);  // the screen's fade is over; the move has begun
    EXPECT_EQ(tutorial()->getScreen(asking)->getOpacity(), 0);
    EXPECT_NE(board(), before);
    ASSERT_TRUE(game().settle());
    EXPECT_TRUE(showsOnly(row.vertical ? COLLECTION : JOINED_LEFT));
}

INSTANTIATE_TEST_SUITE_P(Swipes, SwipeOverScreenTest,
                         ::testing::Values(DismissRow{"horizontal by touch", false, Key::KEY_NONE},
                                           DismissRow{"horizontal by key", false,
                                                      Key::KEY_LEFT_ARROW},
                                           DismissRow{"vertical by touch", true, Key::KEY_NONE},
                                           DismissRow{"vertical by key", true, Key::KEY_UP_ARROW}),
                         CaseName());

// A tap on a swipe screen only dismisses it, and its swipe is still taken; a tap on the
// board is also a swipe too short to count, which brings the screen straight back.
TEST_F(TutorialFlowTest, ATapOnASwipeScreenOnlyDismissesIt) {
    tapSky();
    ASSERT_TRUE(showsOnly(HORIZONTAL_SWIPE));
    tapSky();
    EXPECT_TRUE(showsNone());
    EXPECT_EQ(screen(), HORIZONTAL_SWIPE);
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_NEW);

    swipe(-150.0f, 0.0f);
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_SWIPED_LEFT);
    for (int i = 0; i < 3; ++i) {
        tapSky();
    }
    ASSERT_TRUE(showsOnly(VERTICAL_SWIPE_LEFT));
    tap(85.0f, 300.0f);  // on the board, in the highlighted column
    EXPECT_TRUE(showsOnly(VERTICAL_SWIPE_LEFT));
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_SWIPED_LEFT);
}

// Over an explanation screen nothing moves: a swipe across the board is also a tap on the
// screen, which goes on to the next; a key's swipe changes nothing at all.
TEST_F(TutorialFlowTest, ExplanationScreensLetNoSwipeThrough) {
    swipe(-150.0f, 0.0f);
    EXPECT_EQ(board(), OPENING);
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_NEW);
    EXPECT_TRUE(showsOnly(HORIZONTAL_SWIPE));

    swipe(-150.0f, 0.0f);
    ASSERT_TRUE(showsOnly(JOINED_LEFT));
    const Board joined = board();
    for (Key key : {Key::KEY_UP_ARROW, Key::KEY_DOWN_ARROW, Key::KEY_RIGHT_ARROW}) {
        game().key(key);
        ASSERT_TRUE(game().settle());
        EXPECT_EQ(board(), joined);
        EXPECT_TRUE(showsOnly(JOINED_LEFT));
    }
    swipe(0.0f, 150.0f);
    EXPECT_EQ(board(), joined);
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_SWIPED_LEFT);
    EXPECT_TRUE(showsOnly(NEW_GEM_LEFT));
}

// The Miravel button under screen 10 works and the screen stays: it steps aside for the level
// track and comes back with the board; the next tap elsewhere goes on. On any other screen
// the button does nothing, and the screen stays too.
TEST_F(TutorialFlowTest, TheMiravelButtonWorksUnderItsScreen) {
    playToExplanations(LEFT);
    tap(MIRAVEL_X, MIRAVEL_Y);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY) << "not yet asked for";
    EXPECT_TRUE(showsOnly(COLLECTION));

    tapTo(MIRAVEL_BUTTON);
    tap(MIRAVEL_X, MIRAVEL_Y);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PROGRESS);
    EXPECT_EQ(screen(), MIRAVEL_BUTTON);
    EXPECT_FALSE(shown()) << "the screen stepped aside with the board";
    EXPECT_FLOAT_EQ(tutorial()->getScreen(MIRAVEL_BUTTON)->getPositionX(),
                    -TutorialNode::ASIDE_DISTANCE);
    tapSky();  // the overlay is away: nothing to dismiss
    EXPECT_EQ(screen(), MIRAVEL_BUTTON);

    tap(MIRAVEL_X, MIRAVEL_Y);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY);
    EXPECT_TRUE(showsOnly(MIRAVEL_BUTTON));
    EXPECT_FLOAT_EQ(tutorial()->getScreen(MIRAVEL_BUTTON)->getPositionX(), 0.0f);
    tapSky();
    EXPECT_TRUE(showsOnly(POWER));
    tap(MIRAVEL_X, MIRAVEL_Y);
    EXPECT_EQ(state()->getBoardState(), GameState::BOARD_PLAY) << "asked for no more";
    EXPECT_TRUE(showsOnly(POWER));
}

// The thriftbox and master buttons under screen 12 are pressed for real and let through by
// the tutorial; the screen stays. Under screen 11 the tutorial keeps them shut.
TEST_F(TutorialFlowTest, TheBonusButtonsWorkUnderTheirScreen) {
    std::vector<std::string> posted;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListenerCustom* cheat = dispatcher->addCustomEventListener(
        EventType::CHEAT, [&posted](engine::EventCustom*) { posted.push_back("cheat"); });
    engine::EventListenerCustom* upgrade = dispatcher->addCustomEventListener(
        EventType::UPGRADE, [&posted](engine::EventCustom*) { posted.push_back("upgrade"); });

    playToExplanations(RIGHT);
    tapTo(POWER);
    EXPECT_FALSE(TutorialHelper::allowsBonusGroups(game().getRootNode()));
    ModalStack* panels = game().getModalStack();
    tap(THRIFTBOX_X, BONUS_Y);
    EXPECT_TRUE(showsOnly(POWER));
    EXPECT_EQ(panels->getCurrentModal(), nullptr) << "not under another screen";

    tapSky();
    ASSERT_TRUE(showsOnly(BONUS_GROUPS));
    EXPECT_TRUE(TutorialHelper::allowsBonusGroups(game().getRootNode()));
    posted.clear();
    game().getFakeBackend()->clearCalls();
    // Each button opens its panel; the back key closes it and the screen is still there.
    tap(THRIFTBOX_X, BONUS_Y);
    EXPECT_EQ(panels->getCurrentModal(), panels->getModalNode(ModalId::CHEAT_BONUS));
    game().key(Key::KEY_BACK);
    ASSERT_TRUE(game().settle());
    tap(MASTER_X, BONUS_Y);
    EXPECT_EQ(panels->getCurrentModal(), panels->getModalNode(ModalId::UPGRADE_BONUS));
    game().key(Key::KEY_BACK);
    ASSERT_TRUE(game().settle());
    EXPECT_EQ(panels->getCurrentModal(), nullptr);
    EXPECT_EQ(posted, (std::vector<std::string>{"cheat", "upgrade"}));
    EXPECT_EQ(game().getFakeBackend()->countCalls("logEvent"), 4)
        << "both clicks reported, and both panels opened";
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_SWIPED_VERTICAL);
    EXPECT_TRUE(showsOnly(BONUS_GROUPS));

    tapSky();
    EXPECT_TRUE(showsOnly(FINAL));
    EXPECT_FALSE(TutorialHelper::allowsBonusGroups(game().getRootNode()));
    tapSky();
    EXPECT_TRUE(TutorialHelper::allowsBonusGroups(game().getRootNode())) << "finished";
    dispatcher->removeEventListener(cheat);
    dispatcher->removeEventListener(upgrade);
}

/// Where the tutorial is left, and where it starts again after a restart.
struct RestartRow {
    const char* name;
    int taps;       // taps after the greeting (and after the swipe, if any)
    float swipeDx;  // the first swipe, 0 for none
    bool vertical;  // also made the vertical swipe
    int state;
    int leftAt;
    int resumedAt;
};

class RestartTest : public TutorialFlowTest, public ::testing::WithParamInterface<RestartRow> {};

// Quit anywhere and the tutorial resumes at the first screen of its state, over the board as
// it was left; from there it goes on.
TEST_P(RestartTest, ResumesAtTheFirstScreenOfItsState) {
    const RestartRow& row = GetParam();
    tapSky();
    if (row.swipeDx != 0.0f) {
        swipe(row.swipeDx, 0.0f);
        if (row.vertical) {
            for (int i = 0; i < 3; ++i) {
                tapSky();
            }
            swipe(0.0f, 150.0f);
        }
    }
    for (int i = 0; i < row.taps; ++i) {
        tapSky();
    }
    ASSERT_EQ(tutorialState(), row.state);
    ASSERT_TRUE(showsOnly(row.leftAt));
    const Board left = board();

    restart();
    EXPECT_EQ(tutorialState(), row.state);
    EXPECT_EQ(board(), left);
    EXPECT_TRUE(showsOnly(row.resumedAt));
    tapSky();
    EXPECT_NE(screen(), row.resumedAt) << "and goes on from there";
    EXPECT_TRUE(showsOnly(screen()));
}

INSTANTIATE_TEST_SUITE_P(
    States, RestartTest,
    ::testing::Values(RestartRow{"state 0", 0, 0.0f, false, GameState::TUTORIAL_NEW,
                                 HORIZONTAL_SWIPE, GREETING},
                      RestartRow{"state 1", 2, -150.0f, false, GameState::TUTORIAL_SWIPED_LEFT,
                                 FAME, JOINED_LEFT},
                      RestartRow{"state 2", 1, 150.0f, false, GameState::TUTORIAL_SWIPED_RIGHT,
                                 NEW_GEM_RIGHT, JOINED_RIGHT},
                      RestartRow{"state 3", 2, 150.0f, true, GameState::TUTORIAL_SWIPED_VERTICAL,
                                 POWER, COLLECTION}),
    CaseName());

// A tap that dismisses an explanation screen while the board is still moving cannot be
// taken: the screen comes back instead of leaving nothing to tap, and the next tap goes on.
TEST_F(TutorialFlowTest, ATapWhileTheBoardMovesDoesNotStallTheTutorial) {
    playToExplanations(LEFT);
    tapTo(MIRAVEL_BUTTON);
    tap(MIRAVEL_X, MIRAVEL_Y);  // the board leaves for the level track
    ASSERT_EQ(state()->getBoardState(), GameState::BOARD_PROGRESS);

    game().tap(MIRAVEL_X, MIRAVEL_Y);  // and comes back: the screen shows as it slides in
    ASSERT_TRUE(shown());
    ASSERT_TRUE(game().dump()["main_busy"].get<bool>());
    game().tap(SKY_X, SKY_Y);
    ASSERT_TRUE(game().dump()["main_busy"].get<bool>()) << "the tap came during the move";
    ASSERT_TRUE(game().settle());
    EXPECT_TRUE(showsOnly(MIRAVEL_BUTTON));
    EXPECT_FLOAT_EQ(tutorial()->getScreen(MIRAVEL_BUTTON)->getPositionX(), 0.0f);

    tapSky();
    EXPECT_TRUE(showsOnly(POWER));
}

// The same on the way out: a tap as the screen steps aside with the board leaves it whole
// for its return.
TEST_F(TutorialFlowTest, ATapAsTheScreenStepsAsideLeavesItForItsReturn) {
    playToExplanations(RIGHT);
    tapTo(MIRAVEL_BUTTON);
    game().tap(MIRAVEL_X, MIRAVEL_Y);
    game().tap(SKY_X, SKY_Y);
    ASSERT_TRUE(game().dump()["main_busy"].get<bool>()) << "the tap came during the move";
    ASSERT_TRUE(game().settle());
    EXPECT_FALSE(shown());
    EXPECT_EQ(screen(), MIRAVEL_BUTTON);

    tap(MIRAVEL_X, MIRAVEL_Y);
    EXPECT_TRUE(showsOnly(MIRAVEL_BUTTON));
    tapSky();
    EXPECT_TRUE(showsOnly(POWER));
}

// A tap during the move the swipe screen asked for finds its screen already dismissed; the
// next screen still comes at the end of the move, alone.
TEST_F(TutorialFlowTest, ATapDuringTheAskedMoveLeavesTheNextScreenToCome) {
    tapSky();
    game().swipe(-150.0f, 0.0f);
    game().tap(SKY_X, SKY_Y);
    ASSERT_TRUE(game().dump()["main_busy"].get<bool>()) << "the tap came during the move";
    ASSERT_TRUE(game().settle());
    EXPECT_EQ(tutorialState(), GameState::TUTORIAL_SWIPED_LEFT);
    EXPECT_TRUE(showsOnly(JOINED_LEFT));
    tapSky();
    EXPECT_TRUE(showsOnly(NEW_GEM_LEFT));
}

}  // namespace
