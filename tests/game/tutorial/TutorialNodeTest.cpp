// The overlay's own behaviour on the board screen: which touches it takes and passes on, and
// how its appearances, dismissals and steps aside follow one another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TutorialGame.h"
#include "action/ActionDirector.h"
#include "action/ActionQueueNode.h"
#include "action/EventType.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"

namespace {

using namespace TutorialScreen;

class TutorialNodeTest : public TutorialGameTest {
protected:
    void SetUp() override {
        TutorialGameTest::SetUp();
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const std::string& name : {EventType::TUTORIAL_ACTION, EventType::GAME_STEP}) {
            listeners_.push_back(dispatcher->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { posted_.push_back(name); }));
        }
    }
    void TearDown() override {
        for (engine::EventListenerCustom* listener : listeners_) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
        TutorialGameTest::TearDown();
    }

    /// Plays an action of the node the way the main queue would.
    void play(engine::FiniteTimeAction* action) {
        ASSERT_NE(action, nullptr);
        game().getActionDirector()->getMainQueue()->runOrQueueAction(action);
    }

    std::vector<std::string> posted_;

private:
    std::vector<engine::EventListenerCustom*> listeners_;
};

// Over a shown screen a tap on the board reaches both: the overlay takes it as a tap, and the
// board still gets its (too short) swipe, since the overlay never swallows.
TEST_F(TutorialNodeTest, ATapOnTheBoardReachesTheOverlayAndTheBoard) {
    ASSERT_TRUE(showsOnly(GREETING));
    tap(225.0f, 300.0f);
    EXPECT_EQ(posted_,
              (std::vector<std::string>{EventType::TUTORIAL_ACTION, EventType::GAME_STEP}));
    EXPECT_TRUE(showsOnly(HORIZONTAL_SWIPE));

    posted_.clear();
    tapSky();  // off the board: the overlay alone
    EXPECT_EQ(posted_, (std::vector<std::string>{EventType::TUTORIAL_ACTION}));
}

// Hidden, the overlay takes no touch: nothing fades and no tutorial action is posted; a touch
// on the board goes on to it, and there its too short swipe brings the swipe screen back.
TEST_F(TutorialNodeTest, AHiddenOverlayTakesNoTouch) {
    tapSky();
    tapSky();  // the swipe screen dismissed: the overlay is hidden
    ASSERT_FALSE(shown());
    posted_.clear();
    tapSky();
    EXPECT_TRUE(posted_.empty());
    EXPECT_FALSE(shown());
    EXPECT_EQ(screen(), HORIZONTAL_SWIPE);

    tap(225.0f, 300.0f);
    EXPECT_EQ(posted_, (std::vector<std::string>{EventType::GAME_STEP}));
    EXPECT_TRUE(showsOnly(HORIZONTAL_SWIPE));
}

// A dismissal still fading finishes before the next appearance begins; the same screen can
// go and come back, and stays current throughout.
TEST_F(TutorialNodeTest, AppearancesWaitForTheDismissalBeforeThem) {
    engine::Node* greeting = tutorial()->getScreen(GREETING);
    tutorial()->runTutorialDisappearAction();
    play(tutorial()->initTutorialAppearAction(greeting));
    game().stepSeconds(0.1f);
    EXPECT_LT(greeting->getOpacity(), 255);
    EXPECT_GT(greeting->getOpacity(), 0) << "half way out";
    game().stepSeconds(0.12f);
    EXPECT_LT(greeting->getOpacity(), 64) << "out, and only now coming back";
    EXPECT_EQ(screen(), GREETING);
    ASSERT_TRUE(game().settle());
    EXPECT_TRUE(showsOnly(GREETING));
}

// A screen that came back for a tap the board could not take gives way to the next screen,
// so no two screens ever stand together.
TEST_F(TutorialNodeTest, TheNextScreenPutsOutTheOneBefore) {
    tutorial()->runTutorialRestoreAction();  // the greeting, again
    play(tutorial()->initTutorialAppearAction(tutorial()->getScreen(HORIZONTAL_SWIPE)));
    ASSERT_TRUE(game().settle());
    EXPECT_TRUE(showsOnly(HORIZONTAL_SWIPE));
}

// Stepping aside: the screen slides 500 to the left and the overlay hides, so a tap meets the
// level track; coming back reverses both. Without a screen there is nothing to move.
TEST_F(TutorialNodeTest, StepsAsideAndBack) {
    engine::Node* greeting = tutorial()->getScreen(GREETING);
    play(tutorial()->initTutorialHideAction());
    game().stepSeconds(0.3f);
    EXPECT_TRUE(tutorial()->isVisible()) << "still sliding";
    ASSERT_TRUE(game().settle());
    EXPECT_FALSE(tutorial()->isVisible());
    EXPECT_TRUE(tutorial()->isSteppedAside());
    EXPECT_FLOAT_EQ(greeting->getPositionX(), -500.0f);
    EXPECT_EQ(greeting->getOpacity(), 255) << "moved, not faded";

    play(tutorial()->initTutorialShowAction());
    game().step();
    EXPECT_TRUE(tutorial()->isVisible()) << "shown from the start of the slide";
    ASSERT_TRUE(game().settle());
    EXPECT_FALSE(tutorial()->isSteppedAside());
    EXPECT_FLOAT_EQ(greeting->getPositionX(), 0.0f);
    EXPECT_TRUE(showsOnly(GREETING));

    TutorialNode* fresh = TutorialNode::create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isVisible()) << "hidden until the first appearance";
    EXPECT_EQ(fresh->getCurrentScreen(), nullptr);
    EXPECT_EQ(fresh->initTutorialHideAction(), nullptr);
    EXPECT_EQ(fresh->initTutorialShowAction(), nullptr);
    EXPECT_EQ(fresh->initTutorialAppearAction(greeting), nullptr) << "not one of its screens";
}

}  // namespace
