// The script commands: how scripts are checked, and what each command does to the game.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "action/ActionDirector.h"
#include "action/ActionQueueNode.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "shell/AppDelegate.h"
#include "shell/ScriptRunner.h"
#include "support/CaseName.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// Feeds script text to ScriptRunner and checks it at three depths. Bad scripts must give an exact
// message and status 2 with nothing run, a good one must parse into the expected commands, and the
// fixture further down runs scripts in a booted game. There the effect is read from the frame
// counter, from recorders on the event dispatcher and from the JSON dump. A whole script is parsed
// before its first command runs, so one bad line keeps all the others from running. Game time and
// game state carry over from one script to the next within a test.
struct BadScript {
    const char* name;
    const char* text;
    const char* error;
};

class ScriptErrorTest : public ::testing::TestWithParam<BadScript> {};

// Gives the same text to parse alone and to a full run, and expects the same message from both.
TEST_P(ScriptErrorTest, NamesTheLineAndFailsWithStatusTwo) {
    std::istringstream script(GetParam().text);
    std::string error;
    // One bad line empties the whole result: "wait 1" before an unknown "jump" is not returned
    // either.
    EXPECT_TRUE(ScriptRunner::parse(script, error).empty());
    EXPECT_EQ(error, GetParam().error);

    // Checked before anything runs: the application is never even launched.
    AppDelegate app;
    std::ostringstream out;
    ScriptRunner runner(app, out);
    // The first stream has been read by parse, so the run gets a fresh one.
    std::istringstream again(GetParam().text);
    const ScriptRunner::Result result = runner.run(again);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.error, GetParam().error);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(app.isLaunched());
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScriptErrorTest,
    ::testing::Values(
        BadScript{"UnknownCommand", "wait 1\njump 3\n", "line 2: unknown command 'jump'"},
        BadScript{"CountsCommentsAndBlankLines", "# a game\n\n  \nsettle\nfly\n",
                  "line 5: unknown command 'fly'"},
        BadScript{"WaitWithoutSeconds", "wait\n", "line 1: wait takes 1 argument (seconds), got 0"},
        BadScript{"WaitNotANumber", "wait soon\n", "line 1: wait: 'soon' is not a number"},
        BadScript{"WaitHalfANumber", "wait 1.5s\n", "line 1: wait: '1.5s' is not a number"},
        BadScript{"WaitNegative", "wait -1\n", "line 1: wait takes 0 to 3600 seconds, got -1"},
        BadScript{"WaitForever", "wait 1e9\n", "line 1: wait takes 0 to 3600 seconds, got 1e9"},
        BadScript{"WaitInfinite", "wait inf\n", "line 1: wait: 'inf' is not a number"},
        BadScript{"SwipeOneNumber", "swipe 10\n", "line 1: swipe takes 2 arguments (DX DY), got 1"},
        BadScript{"SwipeNotANumber", "swipe 10 nan\n", "line 1: swipe: 'nan' is not a number"},
        BadScript{"TouchThreeNumbers", "touch 1 2 3\n",
                  "line 1: touch takes 2 arguments (X Y) or 4 (X1 Y1 X2 Y2), got 3"},
        BadScript{"KeyUnknown", "key space\n",
                  "line 1: key: unknown key 'space' (back, left, right, up or down)"},
        BadScript{"KeyTwice", "key left right\n",
                  "line 1: key takes 1 argument (back, left, right, up or down), got 2"},
        BadScript{"EventWithoutName", "event\n", "line 1: event takes 1 argument (NAME), got 0"},
        BadScript{"SettleWithArgument", "settle 5\n", "line 1: settle takes 0 arguments, got 1"},
        BadScript{"DumpWithArgument", "dump all\n", "line 1: dump takes 0 arguments, got 1"},
        BadScript{"QuitWithArgument", "quit now\n", "line 1: quit takes 0 arguments, got 1"},
        BadScript{"LongWordIsCut",
                  "wait 1\nxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
                  "line 2: unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        BadScript{"ControlBytesAreMasked", "dump\n\x01\x02go\n", "line 2: unknown command '??go'"},
        BadScript{"CarriageReturnsAreLineEnds", "wait 1\r\nsettle\r\nnope\r\n",
                  "line 3: unknown command 'nope'"}),
    CaseName());

// The comment after the first command must be dropped and not counted as arguments. The word touch
// stands for two kinds of command, chosen by the count of its numbers: two make a TAP, four make a
// DRAG.
TEST(ScriptParseTest, ReadsEveryCommandWithItsArguments) {
    std::istringstream script(
        "wait 0.5   # half a second\n"
        "settle\n"
        "swipe -100 0\n"
        "touch 10 20\n"
        "touch 1 2 3.5 4\n"
        "key back\n"
        "event game_step\n"
        "dump\n"
        "quit\n");
    std::string error;
    const std::vector<ScriptRunner::Command> commands = ScriptRunner::parse(script, error);
    ASSERT_EQ(error, "");
    using Kind = ScriptRunner::Command::Kind;
    // Stops the test on a wrong count, because the checks below index up to element 8.
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].kind, Kind::WAIT);
    // Values such as 0.5 and 3.5 are exact in binary, so the floats can be compared without a
    // tolerance.
    EXPECT_EQ(commands[0].numbers, (std::vector<float>{0.5f}));
    EXPECT_EQ(commands[1].kind, Kind::SETTLE);
    EXPECT_EQ(commands[2].kind, Kind::SWIPE);
    EXPECT_EQ(commands[2].numbers, (std::vector<float>{-100.0f, 0.0f}));
    EXPECT_EQ(commands[3].kind, Kind::TAP);
    EXPECT_EQ(commands[4].kind, Kind::DRAG);
    EXPECT_EQ(commands[4].numbers, (std::vector<float>{1.0f, 2.0f, 3.5f, 4.0f}));
    EXPECT_EQ(commands[5].kind, Kind::KEY);
    EXPECT_EQ(commands[5].key, Key::KEY_BACK);
    EXPECT_EQ(commands[6].kind, Kind::EVENT);
    EXPECT_EQ(commands[6].name, "game_step");
    EXPECT_EQ(commands[7].kind, Kind::DUMP);
    EXPECT_EQ(commands[8].kind, Kind::QUIT);
    EXPECT_EQ(commands[8].line, 9);
}

/// A booted game with recorders on the dispatcher, above every game listener.
class ScriptCommandTest : public ::testing::Test {
protected:
    // The game is settled before the recorders go on, so start-up activity is not in the logs and
    // each script begins with idle queues.
    void SetUp() override {
        ASSERT_TRUE(game_.boot());
        ASSERT_TRUE(game_.settle());
        engine::EventDispatcher* dispatcher = game_.getDirector()->getEventDispatcher();
        steps_ = engine::EventListenerCustom::create(
            EventType::GAME_STEP, [this](engine::EventCustom* event) {
                auto* data = static_cast<EventData<engine::Vec2>*>(event->getUserData());
                // A step without a payload is still recorded, as a point far outside any real
                // swipe, so it counts towards the size and cannot pass for a proper one.
                swipes_.push_back(data != nullptr ? data->getValue() : engine::Vec2{-1e6f, -1e6f});
            });
        dispatcher->addEventListenerWithFixedPriority(steps_.get(), -100);
        // Only created here; a test that wants touches recorded adds it through recordTouches.
        touches_ = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch. A one-by-one listener that returns false here is not
        // told of the moves and the end.
        touches_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            touchLog_.push_back("began " + where(touch->getLocation()));
            return true;
        };
        touches_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            touchLog_.push_back("moved " + where(touch->getLocation()));
        };
        touches_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            touchLog_.push_back("ended " + where(touch->getLocation()));
        };
        keys_ = engine::EventListenerKeyboard::create();
        keys_->onKeyPressed = [this](Key code, engine::Event*) {
            keyLog_.push_back("down " + std::to_string(static_cast<int>(code)));
        };
        keys_->onKeyReleased = [this](Key code, engine::Event*) {
            keyLog_.push_back("up " + std::to_string(static_cast<int>(code)));
        };
        dispatcher->addEventListenerWithFixedPriority(keys_.get(), -100);
    }

    // Kept out of SetUp so that the tests which watch game steps leave the touches to the game's
    // own listeners.
    void recordTouches() {
        game_.getDirector()->getEventDispatcher()->addEventListenerWithFixedPriority(touches_.get(),
                                                                                     -100);
    }

    // Rounds to the nearest unit before printing, so a coordinate that comes back from conversion
    // as 39.9999 reads 40 and not 39.
    static std::string where(const engine::Vec2& point) {
        return std::to_string(static_cast<int>(std::lround(point.x))) + "," +
               std::to_string(static_cast<int>(std::lround(point.y)));
    }

    // Each call makes a new runner on the same application, so the frame counter and the board go
    // on from the previous script. The output string is replaced and not appended to.
    ScriptRunner::Result runScript(const std::string& text, std::string* output = nullptr) {
        std::ostringstream out;
        ScriptRunner runner(*game_.getApplication(), out);
        std::istringstream script(text);
        ScriptRunner::Result result = runner.run(script);
        if (output != nullptr) {
            *output = out.str();
        }
        return result;
    }

    std::uint64_t frame() const { return game_.getFrame(); }

    // Declared first and so destroyed last: the listener references below are let go while the
    // game still exists.
    GameHarness game_;
    engine::RefPtr<engine::EventListenerCustom> steps_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touches_;
    engine::RefPtr<engine::EventListenerKeyboard> keys_;
    std::vector<engine::Vec2> swipes_;
    std::vector<std::string> touchLog_;
    std::vector<std::string> keyLog_;
};

// Sixty frames make a second, and a part of a frame counts as a whole one: 0.01 s is 0.6 of a
// frame and takes 1, 0.02 s is 1.2 frames and takes 2.
TEST_F(ScriptCommandTest, WaitAdvancesWholeFramesOfGameTime) {
    struct Case {
        const char* script;
        std::uint64_t frames;
    };
    for (const Case& c : {Case{"wait 0", 0}, Case{"wait 0.5", 30}, Case{"wait 1", 60},
                          Case{"wait 0.01", 1}, Case{"wait 0.02", 2}}) {
        // Read anew for each case, since the counter keeps running through the loop.
        const std::uint64_t start = frame();
        ASSERT_EQ(runScript(c.script).status, 0) << c.script;
        EXPECT_EQ(frame() - start, c.frames) << c.script;
    }
}

TEST_F(ScriptCommandTest, SettleWaitsForTheQueuesAndReturnsAtOnceWhenIdle) {
    const std::uint64_t start = frame();
    ASSERT_EQ(runScript("settle").status, 0);
    EXPECT_EQ(frame(), start);  // idle already: no frame passes

    ActionQueueNode* queue = game_.getActionDirector()->getModalQueue();
    // One second of delay keeps the modal queue busy for 60 frames; the bounds below leave two
    // more for the queue to notice that it is done.
    queue->runOrQueueAction(engine::DelayTime::create(1.0f));
    ASSERT_EQ(runScript("settle\ndump").status, 0);
    EXPECT_GE(frame() - start, 60u);
    EXPECT_LE(frame() - start, 62u);
    EXPECT_FALSE(game_.dump()["modal_busy"].get<bool>());
}

TEST_F(ScriptCommandTest, SettleFailsAfterSixtySecondsOfGameTime) {
    // The delay is longer than the 60 s that settle allows, so the limit is reached with the queue
    // still busy.
    game_.getActionDirector()->getMainQueue()->runOrQueueAction(engine::DelayTime::create(100.0f));
    const std::uint64_t start = frame();
    const ScriptRunner::Result result = runScript("wait 1\n\nsettle\ndump\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.error, "line 3: settle: the game was still busy after 60 s of game time");
    EXPECT_EQ(frame() - start, 60u + 3600u);
    // Giving up does not clear the queue: the action is still running afterwards.
    EXPECT_TRUE(game_.dump()["main_busy"].get<bool>());
}

TEST_F(ScriptCommandTest, SwipeStartsAtTheGridCentreOnConsecutiveFrames) {
    recordTouches();
    GridNode* grid = game_.getGameStateNode()->getGridNode();
    const engine::Size size = grid->getContentSize();
    // The middle of the grid in its own coordinates, turned into world coordinates, which is what
    // the touch locations are compared in.
    const engine::Vec2 centre = grid->convertToWorldSpace({size.width / 2, size.height / 2});
    EXPECT_EQ(game_.getScriptRunner().getSwipeStart(), centre);

    const std::uint64_t start = frame();
    ASSERT_EQ(runScript("swipe 120 -40").status, 0);
    // The touch begins, moves and ends on a frame each.
    EXPECT_EQ(frame() - start, 3u);
    const engine::Vec2 end = centre + engine::Vec2{120.0f, -40.0f};
    // The move goes to the end point in one jump, and the release happens at that same point.
    EXPECT_EQ(touchLog_, (std::vector<std::string>{"began " + where(centre), "moved " + where(end),
                                                   "ended " + where(end)}));
}

TEST_F(ScriptCommandTest, SwipeOnTheBoardPostsOneGameStep) {
    ASSERT_EQ(runScript("swipe -150 0").status, 0);
    ASSERT_EQ(swipes_.size(), 1u);
    // The swipe passes through the touch conversion on its way to the game, so a small tolerance
    // is allowed.
    EXPECT_NEAR(swipes_[0].x, -150.0f, 0.01f);
    EXPECT_NEAR(swipes_[0].y, 0.0f, 0.01f);
}

// The numbers are absolute positions, unlike those of swipe, which are an offset from the grid's
// centre. A tap has no move between its beginning and its end.
TEST_F(ScriptCommandTest, TouchTapsAndDragsInDesignUnits) {
    recordTouches();
    ASSERT_EQ(runScript("touch 40 700\ntouch 10 20 200 30").status, 0);
    EXPECT_EQ(touchLog_, (std::vector<std::string>{"began 40,700", "ended 40,700", "began 10,20",
                                                   "moved 200,30", "ended 200,30"}));
}

// The arrow keys come out as swipes of 100 units, with up as positive y. The settles between them
// let one move finish before the next key; back comes last so that its press and release are the
// final two entries of the key log.
TEST_F(ScriptCommandTest, ArrowKeysSwipeAHundredUnitsAndBackIsAKeyRelease) {
    const std::uint64_t start = frame();
    ASSERT_EQ(
        runScript("key left\nsettle\nkey right\nsettle\nkey up\nsettle\nkey down\nkey back").status,
        0);
    ASSERT_EQ(swipes_.size(), 4u);
    EXPECT_EQ(swipes_[0], (engine::Vec2{-100.0f, 0.0f}));
    EXPECT_EQ(swipes_[1], (engine::Vec2{100.0f, 0.0f}));
    EXPECT_EQ(swipes_[2], (engine::Vec2{0.0f, 100.0f}));
    EXPECT_EQ(swipes_[3], (engine::Vec2{0.0f, -100.0f}));
    const std::string back = std::to_string(static_cast<int>(Key::KEY_BACK));
    // Guards the subtraction below: the size is unsigned, and taking 2 from a shorter log would
    // wrap around to a huge index.
    ASSERT_GE(keyLog_.size(), 2u);
    EXPECT_EQ(keyLog_[keyLog_.size() - 2], "down " + back);
    EXPECT_EQ(keyLog_.back(), "up " + back);
    EXPECT_GE(frame() - start, 10u);  // two frames per key at least
}

TEST_F(ScriptCommandTest, EventPostsTheNamedEventWithoutPayload) {
    std::vector<std::string> seen;
    auto* listener =
        engine::EventListenerCustom::create("script_probe", [&seen](engine::EventCustom* event) {
            seen.push_back(event->getEventName() +
                           (event->getUserData() == nullptr ? " empty" : " data"));
        });
    game_.getDirector()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 0);
    const std::uint64_t start = frame();
    ASSERT_EQ(runScript("event script_probe\nevent script_probe").status, 0);
    // Two entries show that each command posts once, and "empty" that the user data is null.
    EXPECT_EQ(seen, (std::vector<std::string>{"script_probe empty", "script_probe empty"}));
    EXPECT_EQ(frame(), start);
    // The listener refers to a local of this test, so it must be gone before the body returns.
    game_.getDirector()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(ScriptCommandTest, GameStepWithoutPayloadIsDropped) {
    const nlohmann::json before = game_.dump();
    // The settle gives a move, had one been started, the time to finish before the grids are
    // compared.
    ASSERT_EQ(runScript("event game_step\nsettle").status, 0);
    EXPECT_EQ(game_.dump()["grid"], before["grid"]);
}

TEST_F(ScriptCommandTest, DumpPrintsOneJsonLineWithEveryField) {
    std::string output;
    ASSERT_EQ(runScript("dump\nwait 0.5\ndump", &output).status, 0);
    std::istringstream lines(output);
    std::string first;
    std::string second;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // Parsing sorts the keys of nlohmann::json objects, so the field order can only be checked on
    // the raw line.
    const nlohmann::json a = nlohmann::json::parse(first);
    const nlohmann::json b = nlohmann::json::parse(second);
    for (const char* field :
         {"tutorial_state", "board_state",      "audio_enabled", "power",     "daily_bonus_day",
          "current_level",  "completed_levels", "fame",          "grid",      "statistic",
          "achievements",   "signed_in",        "dead_end",      "thriftbox", "master",
          "modals",         "main_busy",        "modal_busy",    "frame",     "time"}) {
        EXPECT_TRUE(a.contains(field)) << field;
    }
    // Fields in the listed order, not sorted.
    EXPECT_EQ(first.rfind("{\"tutorial_state\":", 0), 0u);
    // Half a second between the two dumps is 30 frames.
    EXPECT_EQ(b["frame"].get<std::uint64_t>() - a["frame"].get<std::uint64_t>(), 30u);
    EXPECT_NEAR(b["time"].get<double>() - a["time"].get<double>(), 0.5, 1e-4);
    EXPECT_TRUE(a["fame"].contains("max"));
    EXPECT_TRUE(a["fame"].contains("current"));
    EXPECT_TRUE(a["fame"].contains("centred"));
    EXPECT_TRUE(a["modals"].is_array());
    EXPECT_TRUE(a["statistic"].is_object());
}

TEST_F(ScriptCommandTest, DumpSignedInIsWhatThePlatformAnswersNow) {
    FakePlatformBackend* platform = game_.getFakeBackend();
    ASSERT_NE(platform, nullptr);
    platform->signedIn = false;
    EXPECT_FALSE(game_.dump()["signed_in"].get<bool>());
    platform->signedIn = true;  // the game keeps no sign-in state of its own
    EXPECT_TRUE(game_.dump()["signed_in"].get<bool>());
}

TEST_F(ScriptCommandTest, DumpGridIsSortedByColumnThenRow) {
    ASSERT_EQ(runScript("key left\nsettle\nkey right\nsettle\nkey up\nsettle").status, 0);
    const nlohmann::json grid = game_.dump()["grid"];
    ASSERT_TRUE(grid.is_array());
    // An empty grid would skip the loop and prove nothing about the order.
    ASSERT_FALSE(grid.empty());
    for (std::size_t i = 1; i < grid.size(); ++i) {
        const auto key = [&](std::size_t at) {
            // Puts the column before the row as long as rows stay below 10: column 1, row 9 gives
            // 19 and column 2, row 0 gives 20. The strict comparison below also fails when two
            // entries share a cell.
            return grid[at]["x"].get<int>() * 10 + grid[at]["y"].get<int>();
        };
        EXPECT_LT(key(i - 1), key(i));
    }
}

TEST_F(ScriptCommandTest, QuitEndsTheScriptThere) {
    std::string output;
    const std::uint64_t start = frame();
    // Lines after quit are not run but still parsed, so the unknown word at the end rejects the
    // whole script.
    ASSERT_EQ(runScript("wait 0.1\nquit\nwait 10\ndump\nbogus_is_still_checked", &output).status,
              2);
    EXPECT_EQ(frame(), start);  // the bad last line stopped it before anything ran
    ASSERT_EQ(runScript("wait 0.1\nquit\nwait 10\ndump", &output).status, 0);
    // Only the 0.1 s before quit was played, which is 6 frames; the later wait would have added
    // 600.
    EXPECT_EQ(frame() - start, 6u);
    EXPECT_EQ(output, "");
}

TEST_F(ScriptCommandTest, AClosedWindowEndsTheScript) {
    // Ends the view before the script starts. The runner takes that as a normal end: status 0, no
    // error, and neither a frame nor a dump.
    game_.getDirector()->getOpenGLView()->end();
    std::string output;
    const std::uint64_t start = frame();
    ASSERT_EQ(runScript("wait 1\nsettle\ndump", &output).status, 0);
    EXPECT_EQ(frame(), start);
    EXPECT_EQ(output, "");
}

}  // namespace
