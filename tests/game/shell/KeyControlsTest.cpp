// The keys and controller buttons that swipe, and the gates they meet: exactly a touch's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "shell/MainScene.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;
constexpr float L = MainScene::KEY_SWIPE_LENGTH;

struct SwipeKey {
    const char* name;
    Key key;
    engine::Vec2 swipe;
};

// Four groups of four keys: arrows, WASD, hjkl and the d-pad. Up is positive y. The mapping test
// and the gate tests share this table, so a new row is covered by both.
const SwipeKey SWIPE_KEYS[] = {
    {"left arrow", Key::KEY_LEFT_ARROW, {-L, 0}},
    {"right arrow", Key::KEY_RIGHT_ARROW, {L, 0}},
    {"up arrow", Key::KEY_UP_ARROW, {0, L}},
    {"down arrow", Key::KEY_DOWN_ARROW, {0, -L}},
    {"a", Key::KEY_A, {-L, 0}},
    {"d", Key::KEY_D, {L, 0}},
    {"w", Key::KEY_W, {0, L}},
    {"s", Key::KEY_S, {0, -L}},
    {"h", Key::KEY_H, {-L, 0}},
    {"l", Key::KEY_L, {L, 0}},
    {"k", Key::KEY_K, {0, L}},
    {"j", Key::KEY_J, {0, -L}},
    {"dpad left", Key::KEY_DPAD_LEFT, {-L, 0}},
    {"dpad right", Key::KEY_DPAD_RIGHT, {L, 0}},
    {"dpad up", Key::KEY_DPAD_UP, {0, L}},
    {"dpad down", Key::KEY_DPAD_DOWN, {0, -L}},
};

// Tests the mapping alone, through the static function, with no game booted.
class SwipeKeyTest : public ::testing::TestWithParam<SwipeKey> {};

TEST_P(SwipeKeyTest, TheKeyIsASwipeInItsDirection) {
    const std::optional<engine::Vec2> swipe = MainScene::swipeForKey(GetParam().key);
    ASSERT_TRUE(swipe);
    EXPECT_EQ(*swipe, GetParam().swipe);
}

INSTANTIATE_TEST_SUITE_P(Keys, SwipeKeyTest, ::testing::ValuesIn(SWIPE_KEYS), CaseName());

// Keys outside the table must give an empty result, not a zero swipe. KEY_Q and KEY_E sit next to
// W on the keyboard.
TEST(SwipeKeyMappingTest, OtherKeysAreNoSwipes) {
    for (const Key key : {Key::KEY_BACK, Key::KEY_Q, Key::KEY_SPACE, Key::KEY_ENTER, Key::KEY_F11,
                          Key::KEY_E, Key::KEY_NONE}) {
        EXPECT_FALSE(MainScene::swipeForKey(key)) << static_cast<int>(key);
    }
}

/// A booted, settled game that notes every swipe request it is sent.
class KeyGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.boot());
        ASSERT_TRUE(game_.settle());
        // Added only after the game has settled, so nothing sent during start-up is counted. The
        // callback holds `this`, which is why TearDown removes it before the fixture goes away.
        listener_ = game_.getDirector()->getEventDispatcher()->addCustomEventListener(
            EventType::GAME_STEP, [this](engine::EventCustom* event) {
                // The cast is unchecked: GAME_STEP has to carry an EventData holding a Vec2. An
                // event without data is passed over.
                if (auto* data = static_cast<EventData<engine::Vec2>*>(event->getUserData())) {
                    steps_.push_back(data->getValue());
                }
            });
    }
    void TearDown() override {
        game_.getDirector()->getEventDispatcher()->removeEventListener(listener_);
    }

    // Returns the save's raw bytes, so two calls can be compared for any change at all. A file
    // that cannot be opened gives an empty string.
    std::string save() const {
        std::ifstream file(game_.getDataDirectory() + "data.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    /// Every swipe key once, each given time to play out.
    void pressEverySwipeKey() {
        for (const SwipeKey& key : SWIPE_KEYS) {
            game_.key(key.key);
            // A failed ASSERT leaves only this helper; the calling test goes on with its own
            // checks.
            ASSERT_TRUE(game_.settle());
        }
    }

    GameHarness game_;
    engine::EventListenerCustom* listener_ = nullptr;
    std::vector<engine::Vec2> steps_;
};

TEST_F(KeyGateTest, EachSwipeKeyAsksForItsSwipe) {
    for (const SwipeKey& key : SWIPE_KEYS) {
        // Cleared for each key, so the size of 1 below means exactly one request per press,
        // neither lost nor doubled.
        steps_.clear();
        game_.key(key.key);
        ASSERT_TRUE(game_.settle());
        ASSERT_EQ(steps_.size(), 1u) << key.name;
        EXPECT_EQ(steps_[0], key.swipe) << key.name;
    }
}

TEST_F(KeyGateTest, NothingMovesBehindAnOpenPanel) {
    // A player past the tutorial, whose screens would refuse the keys' swipes themselves.
    game_.getGameState()->setTutorialState(GameState::TUTORIAL_FINISHED);
    ModalStack* stack = game_.getModalStack();
    stack->push(stack->getModalNode(ModalId::MENU));
    const nlohmann::json before = game_.dump();
    const std::string saved = save();
    pressEverySwipeKey();
    EXPECT_TRUE(steps_.empty());
    EXPECT_EQ(game_.dump()["grid"], before["grid"]);
    // An identical file shows that the refused keys did not alter the saved game either.
    EXPECT_EQ(save(), saved);

    // Once the panel is gone, the same keys play again.
    stack->pop();
    pressEverySwipeKey();
    // One request for each of the 16 keys. The requests recorded while the panel was open were
    // zero, so nothing held back then is played now.
    EXPECT_EQ(steps_.size(), std::size(SWIPE_KEYS));
    EXPECT_NE(game_.dump()["grid"], before["grid"]);
}

// Unlike the panel test, this one makes no claim about the requests themselves; it checks only
// that the board and the save stay as they were.
TEST_F(KeyGateTest, NothingMovesDuringAChoice) {
    game_.getGameState()->setBoardState(GameState::BOARD_CHOOSING);
    const nlohmann::json before = game_.dump();
    const std::string saved = save();
    pressEverySwipeKey();
    EXPECT_EQ(game_.dump()["grid"], before["grid"]);
    EXPECT_EQ(save(), saved);
}

}  // namespace
