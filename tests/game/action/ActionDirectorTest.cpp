/*
 * Runs the action director in a real scene with strategies that log their names, and checks which
 * steps an event or the start-up calls, in what order, and when the save file is written. boot()
 * builds root and director, lets the test register probes through StepChain, then enters the scene
 * and steps the main loop until both queues rest. Events go through the engine's dispatcher and
 * call the steps at once, while the animations they add play on the queues as frames are stepped.
 * The tests then compare the log, the queues' state and data.dat in a directory of their own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MessageProto/message.pb.h"
#include "action/ActionDirector.h"
#include "action/ActionQueueNode.h"
#include "action/ActionStep.h"
#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "action/StepRegistry.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "modals/ModalNode.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "shell/RootNode.h"

namespace {

namespace fs = std::filesystem;

// A strategy that writes its name into a log and answers as the test says.
template <typename T>
class Probe : public ActionStepStrategy<T> {
public:
    // The log is borrowed, not copied: the vector has to outlive every call of handle().
    static Probe* create(RootNode* root, std::string name, std::vector<std::string>* log) {
        auto* probe = engine::Create::object<Probe>(root);
        probe->name = std::move(name);
        probe->log = log;
        return probe;
    }
    // A probe without `applies` takes part in its step. When the condition is false the director
    // passes over the probe, which leaves no log entry, and goes on with the next.
    bool condition(T* subject, DataHolder* holder) override { return applies ? applies() : true; }
    // Logs before onHandle runs, so the log shows the order of the calls. The callback can change
    // state or add animations but has no say in the result, which is `answer`: false ends the
    // step.
    bool handle(AnimationBuilder* builder, T* subject, DataHolder* holder) override {
        log->push_back(name);
        if (onHandle) {
            onHandle(builder, subject);
        }
        return answer;
    }

    std::string name;
    std::vector<std::string>* log = nullptr;
    bool answer = true;
    std::function<bool()> applies;
    std::function<void(AnimationBuilder*, T*)> onHandle;
};

using SimpleProbe = Probe<std::nullptr_t>;

class ActionDirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run side by side from sharing one data.dat.
        dataDir = fs::temp_directory_path() /
                  (std::string("miravel-director-") + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::FileUtils::getInstance()->setWritablePath(dataDir.string() + "/");
    }
    void TearDown() override {
        engine::Director::getInstance()->purge();
        // Waits for the writer's thread before the directory goes, so that a late write does not
        // meet a removed path. Coming after the purge, it also covers whatever was queued until
        // then.
        engine::AsyncFileWriter::getInstance().flush();
        fs::remove_all(dataDir);
    }

    /// Builds scene, root and director; `wire` registers strategies before the director
    /// enters the scene (and runs its start-up request).
    void boot(const std::function<void()>& wire = {}) {
        auto* scene = engine::Scene::create();
        root = RootNode::create();
        scene->addChild(root);
        director = ActionDirector::create(root);
        if (wire) {
            wire();
        }
        scene->addChild(director);
        engine::Director::getInstance()->runWithScene(scene);
        settle();
        // The start-up logs through the same probes; clearing leaves the tests with what their own
        // events cause.
        log.clear();
    }

    /// Steps until both queues are idle (the start-up plays a 1 s delay first).
    void settle() {
        // The check follows the step, so at least one frame runs before idle queues count as
        // settled. 600 frames at 1/60 s allow 10 s.
        for (int frame = 0; frame < 600; ++frame) {
            step();
            if (director->canRunActions(director->getMainQueue()) &&
                director->canRunActions(director->getModalQueue())) {
                return;
            }
        }
        // FAIL() returns from settle() alone: the calling test is marked as failed but runs on.
        FAIL() << "the queues did not come to rest";
    }

    // Registers one more strategy under the id. A second call with the same id adds to the step
    // and does not replace the first, and the order of the calls is the order of handling.
    SimpleProbe* probe(int stepId, const std::string& name) {
        auto* strategy = SimpleProbe::create(root, name, &log);
        StepChain<std::nullptr_t>(director, stepId).then(strategy);
        return strategy;
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    // Dispatch is synchronous: the handlers have run when this returns, so a test can read the log
    // without stepping a frame.
    static void post(const std::string& name, void* payload = nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
    }
    static void swipe(float dx, float dy) {
        post(EventType::GAME_STEP, EventData<engine::Vec2>::create(engine::Vec2{dx, dy}));
    }
    /// Once the start-up's save has landed.
    void removeSave() const {
        // Removing without the flush would let a pending write bring the file back, and a later
        // saveExists() would then report the wrong save.
        engine::AsyncFileWriter::getInstance().flush();
        fs::remove(dataDir / "data.dat");
    }
    /// Saves are written on the writer's thread: the look waits for them.
    bool saveExists() const {
        engine::AsyncFileWriter::getInstance().flush();
        return fs::exists(dataDir / "data.dat");
    }

    fs::path dataDir;
    // Raw pointers into the scene tree, usable while the scene that holds them lives.
    RootNode* root = nullptr;
    ActionDirector* director = nullptr;
    std::vector<std::string> log;
};

TEST_F(ActionDirectorTest, StepWithoutHandlersAnswersFalse) {
    boot();
    auto* holder = DataHolder::create();
    EXPECT_FALSE(director->callActionHandlers(nullptr, 99, holder));
}

TEST_F(ActionDirectorTest, FalseFromHandleStopsTheStepAcrossHandlers) {
    boot();
    auto* holder = DataHolder::create();
    auto* chain = new StepChain<std::nullptr_t>(director, 50);
    auto* first = SimpleProbe::create(root, "first", &log);
    auto* skipped = SimpleProbe::create(root, "skipped", &log);
    skipped->applies = [] { return false; };
    auto* refusing = SimpleProbe::create(root, "refusing", &log);
    refusing->answer = false;
    auto* later = SimpleProbe::create(root, "later", &log);
    auto* otherHandler = SimpleProbe::create(root, "other handler", &log);
    // The first four share one handler and the last gets its own, so the test covers a stop inside
    // a handler as well as across handlers.
    chain->thenTogether({first, skipped, refusing, later}).then(otherHandler);
    // Deleted before the step runs: what was registered through a chain stays with the director.
    delete chain;

    EXPECT_FALSE(director->callActionHandlers(nullptr, 50, holder));
    // "skipped" is passed over by its condition; "refusing" logs itself and answers false, so
    // neither "later" nor the second handler is reached.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "refusing"}));

    log.clear();
    // A strategy whose condition is false has no vote: `answer` is still false here, yet the step
    // runs to its end.
    refusing->applies = [] { return false; };
    EXPECT_TRUE(director->callActionHandlers(nullptr, 50, holder));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "later", "other handler"}));
}

TEST_F(ActionDirectorTest, HandlersOfAnotherSubjectTypeAreSkipped) {
    boot();
    auto* holder = DataHolder::create();
    auto* pointProbe = Probe<engine::Vec2>::create(root, "point", &log);
    // Registered first under the same id, so the call has to get past a handler of the wrong type,
    // without counting it as a refusal, to reach the matching one.
    StepChain<engine::Vec2>(director, 51).then(pointProbe);
    StepChain<std::nullptr_t>(director, 51).then(SimpleProbe::create(root, "simple", &log));

    EXPECT_TRUE(director->callActionHandlers(nullptr, 51, holder));
    EXPECT_EQ(log, (std::vector<std::string>{"simple"}));
}

TEST_F(ActionDirectorTest, ConditionSeesWhatEarlierStrategiesOfTheStepChanged) {
    boot();
    auto* holder = DataHolder::create();
    auto* setter = probe(52, "setter");
    setter->onHandle = [this](AnimationBuilder*, std::nullptr_t*) {
        root->getGameState()->setTutorialState(3);
    };
    auto* follower = probe(52, "follower");
    // Asked just before its own turn. If the conditions were all evaluated up front, this one
    // would see the state from before the setter ran.
    follower->applies = [this] { return root->getGameState()->getTutorialState() == 3; };

    EXPECT_TRUE(director->callActionHandlers(nullptr, 52, holder));
    EXPECT_EQ(log, (std::vector<std::string>{"setter", "follower"}));
}

// Records the steps of a turn; the move step plays a 0.5 s animation on the board screen.
class TurnTest : public ActionDirectorTest {
protected:
    // The two answers choose the course of the turn: a false moveAnswer ends it after MOVE_GRID,
    // and winAnswer decides between dealing a new board and adding a gem.
    void bootTurn(bool moveAnswer, bool winAnswer) {
        // Capturing by reference works here because boot() calls the lambda before it returns.
        // onHandle below is kept by the probe and runs later, so it captures `this` and none of
        // the locals.
        boot([&] {
            auto* move = Probe<engine::Vec2>::create(root, "MOVE_GRID", &log);
            move->answer = moveAnswer;
            move->onHandle = [this](AnimationBuilder* builder, engine::Vec2*) {
                builder->addAction(AnimationStep::CRYSTALS_MOVE, root->getGameStateNode(),
                                   engine::DelayTime::create(0.5f));
            };
            StepChain<engine::Vec2>(director, ActionStep::MOVE_GRID).then(move);
            for (auto [id, name] : std::vector<std::pair<int, std::string>>{
                     {ActionStep::UPDATE_FAME, "UPDATE_FAME"},
                     {ActionStep::CLEAR_GRID, "CLEAR_GRID"},
                     {ActionStep::INIT_GRID, "INIT_GRID"},
                     {ActionStep::CHECK_LEVEL, "CHECK_LEVEL"},
                     {ActionStep::CHECK_COMPLIMENT, "CHECK_COMPLIMENT"},
                     {ActionStep::ADD_CRYSTAL, "ADD_CRYSTAL"},
                     {ActionStep::CHECK_DEAD_END, "CHECK_DEAD_END"},
                     {ActionStep::COLLECT, "COLLECT"}}) {
                StepChain<std::nullptr_t>(director, id).then(SimpleProbe::create(root, name, &log));
            }
            auto* win = SimpleProbe::create(root, "CHECK_WIN", &log);
            win->answer = winAnswer;
            StepChain<std::nullptr_t>(director, ActionStep::CHECK_WIN).then(win);
        });
    }
};

TEST_F(TurnTest, NonWinningTurnAddsAGemAndTestsForADeadEnd) {
    bootTurn(true, false);
    // Without this the start-up's own save would satisfy the check at the end.
    removeSave();
    swipe(100, 0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"MOVE_GRID", "UPDATE_FAME", "CHECK_WIN", "CHECK_COMPLIMENT",
                                        "ADD_CRYSTAL", "CHECK_DEAD_END", "COLLECT"}));
    EXPECT_TRUE(saveExists());
}

TEST_F(TurnTest, WinningTurnDealsANewBoard) {
    bootTurn(true, true);
    swipe(0, -100);
    // A win puts CLEAR_GRID, INIT_GRID and CHECK_LEVEL in the place of CHECK_COMPLIMENT,
    // ADD_CRYSTAL and CHECK_DEAD_END. The steps before CHECK_WIN and the closing COLLECT are the
    // same in both turns.
    EXPECT_EQ(log, (std::vector<std::string>{"MOVE_GRID", "UPDATE_FAME", "CHECK_WIN", "CLEAR_GRID",
                                             "INIT_GRID", "CHECK_LEVEL", "COLLECT"}));
}

TEST_F(TurnTest, RefusedMoveSavesNothingButStillPlaysItsAnimation) {
    bootTurn(false, false);
    removeSave();
    swipe(100, 0);
    // The probe adds its animation before it answers false. The answer ends the turn, but what the
    // builder has already gathered still goes to the main queue.
    EXPECT_EQ(log, (std::vector<std::string>{"MOVE_GRID"}));
    EXPECT_FALSE(saveExists());
    EXPECT_FALSE(director->canRunActions(director->getMainQueue()));  // the hint plays
}

TEST_F(TurnTest, SecondSwipeWhileTheFirstPlaysIsDropped) {
    bootTurn(true, false);
    swipe(100, 0);
    swipe(100, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "MOVE_GRID"), 1);
    // 0.5 s is 30 frames at 1/60 s; one more leaves the queue room to finish.
    step(31);  // the 0.5 s move has played
    EXPECT_TRUE(director->canRunActions(director->getMainQueue()));
    swipe(100, 0);
    // Exactly 2 also shows that the dropped swipe was not kept for later, as that would make it 3.
    EXPECT_EQ(std::count(log.begin(), log.end(), "MOVE_GRID"), 2);
}

TEST_F(TurnTest, SwipeIsDroppedUnlessTheBoardIsInPlay) {
    bootTurn(true, false);
    for (int state : {1, 2}) {
        root->getGameState()->setBoardState(state);
        swipe(100, 0);
        EXPECT_TRUE(log.empty()) << "board state " << state;
    }
    root->getGameState()->setBoardState(0);
    post(EventType::SELECT_CRYSTAL);  // a gem tap in play is dropped too
    EXPECT_TRUE(log.empty());
    // The same swipe gets through in state 0, which shows that the log stayed empty because of the
    // state and not for lack of probes.
    swipe(100, 0);
    EXPECT_FALSE(log.empty());
}

TEST_F(ActionDirectorTest, StartUpSavesAndCorruptFilesStartANewGame) {
    { std::ofstream(dataDir / "data.dat", std::ios::binary) << "\xff\xff\xff garbage"; }
    // The bad file has to be on disk by now, since the start-up looks for a save. The braces above
    // close the stream and so flush it.
    boot([&] {
        probe(ActionStep::INIT_GRID, "INIT_GRID");
        probe(ActionStep::COLLECT, "COLLECT");
        probe(ActionStep::CHECK_DAILY_BONUS, "CHECK_DAILY_BONUS");
    });
    // boot() cleared the log after the start-up; check the file instead: a valid save of the
    // new game took its place.
    ASSERT_TRUE(saveExists());
    std::ifstream in(dataDir / "data.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GameStateMessage message;
    // The file holds the scrambled message; a second pass of xorCrypt() restores the bytes for the
    // parser.
    EXPECT_TRUE(message.ParseFromString(director->xorCrypt(bytes)));
}

TEST_F(ActionDirectorTest, StartUpCallsTheNewGameStepsWhenThereIsNoSave) {
    std::vector<std::string> startUp;
    // Built by hand because boot() clears its log and plays the start-up to its end. Here one
    // frame has to be enough for the whole list and the save.
    auto* scene = engine::Scene::create();
    root = RootNode::create();
    scene->addChild(root);
    director = ActionDirector::create(root);
    for (auto [id, name] : std::vector<std::pair<int, std::string>>{
             {ActionStep::INIT_NODES, "INIT_NODES"},
             {ActionStep::INIT_GRID, "INIT_GRID"},
             {ActionStep::COLLECT, "COLLECT"},
             {ActionStep::CHECK_DAILY_BONUS, "CHECK_DAILY_BONUS"},
             {ActionStep::LOAD_STATE, "LOAD_STATE"}}) {
        StepChain<std::nullptr_t>(director, id).then(SimpleProbe::create(root, name, &startUp));
    }
    scene->addChild(director);
    engine::Director::getInstance()->runWithScene(scene);
    step();
    // LOAD_STATE has a probe too, so a call of it without a save would show up here.
    EXPECT_EQ(startUp, (std::vector<std::string>{"INIT_NODES", "INIT_GRID", "COLLECT",
                                                 "CHECK_DAILY_BONUS"}));
    EXPECT_TRUE(saveExists());
}

TEST_F(ActionDirectorTest, OnlySavingEventsWriteTheFile) {
    boot();
    removeSave();
    // The file is removed just once, before the loop, so a save by one event would also fail the
    // checks of those after it.
    for (const auto& name : {EventType::MIRAVEL, EventType::FAME_MOVE_LEFT, EventType::CHEAT,
                             EventType::REMOVE_CHOICE_CRYSTAL, EventType::MODAL_UPDATE}) {
        post(name);
        EXPECT_FALSE(saveExists()) << name;
    }
    post(EventType::AUDIO_SWITCH);
    EXPECT_TRUE(saveExists());
}

// A panel request whose steps open nothing (an event for a panel that cannot open now) must
// not pause the board: nothing would ever resume it, and the board's queue would hold its
// next animation for good.
TEST_F(ActionDirectorTest, APanelRequestThatOpensNothingLeavesTheBoardRunning) {
    int pauses = 0;
    boot([&] {
        StepChain<ModalNode>(director, ActionStep::OPEN_MODAL)
            .then(Probe<ModalNode>::create(root, "OPEN_MODAL", &log));
        auto* move = Probe<engine::Vec2>::create(root, "MOVE_GRID", &log);
        move->onHandle = [this](AnimationBuilder* builder, engine::Vec2*) {
            builder->addAction(AnimationStep::CRYSTALS_MOVE, root->getGameStateNode(),
                               engine::DelayTime::create(0.5f));
        };
        StepChain<engine::Vec2>(director, ActionStep::MOVE_GRID).then(move);
    });
    // Added after boot(), so the count covers the panel request and not the start-up.
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        EventType::GAME_PAUSE, [&pauses](engine::EventCustom*) { ++pauses; });
    post(EventType::MENU_INFO);
    settle();
    // The step was reached and its probe answered true, so the missing pause comes from no panel
    // having opened and not from a refused step.
    EXPECT_EQ(log, (std::vector<std::string>{"OPEN_MODAL"}));
    EXPECT_EQ(pauses, 0);
    swipe(100, 0);
    step(31);  // the 0.5 s move plays out: the board's queue is not held
    EXPECT_TRUE(director->canRunActions(director->getMainQueue()));
}

TEST_F(ActionDirectorTest, XorCryptIsItsOwnInverseAndBinarySafe) {
    boot();
    // The length is given because the literal begins with a zero byte, where a plain construction
    // would stop. 49 written characters and the literal's closing zero make 50.
    const std::string input("\0\x01\xff save \0 data that is longer than any device id", 50);
    const std::string scrambled = director->xorCrypt(input);
    EXPECT_EQ(scrambled.size(), input.size());
    EXPECT_NE(scrambled, input);
    EXPECT_EQ(director->xorCrypt(scrambled), input);
}

}  // namespace
