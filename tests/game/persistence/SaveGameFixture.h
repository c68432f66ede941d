#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MessageProto/message.pb.h"
#include "action/ActionDirector.h"
#include "action/DataHolder.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "action/StepRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "model/GameState.h"
#include "model/GridHelper.h"
#include "model/ModelClock.h"
#include "nodes/CrystalNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

/// The real game state, board screen, director and wiring on the engine's fixed clock, with
/// a data directory of its own and a fake platform answering a chosen device id. A test boots,
/// drives, shuts down and boots again on the same directory, as a player restarting the game.
class SaveGameFixture : public ::testing::Test {
public:
    static constexpr const char* DEVICE = "save-test-device-7f3a";

    /// XOR with the id's bytes, repeated: what the game writes, done independently here.
    static std::string scramble(const std::string& bytes, const std::string& id) {
        std::string out = bytes;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] = static_cast<char>(out[i] ^ id[i % id.size()]);
        }
        return out;
    }

    /// The day the game's clock shows in these tests and in the harness (UTC day number): a
    /// save whose daily bonus was taken on it gets none at start-up.
    static int today() { return HarnessOptions::DEFAULT_DAY; }

    /// A fresh directory of this process alone: several builds of the game may run their
    /// tests on one machine at the same time.
    static std::filesystem::path makeDataDirectory(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            return {};
        }
        return pattern;
    }

protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("miravel-save-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';  // parameterised names
            }
        }
        dataDir = makeDataDirectory(name);
        ASSERT_FALSE(dataDir.empty());
        files = engine::FileUtils::getInstance();
        files->addSearchPath(MIRAVEL_BINARY_DIR "/assets");
        files->setWritablePath(dataDir.string() + "/");
        backend = std::make_shared<FakePlatformBackend>();
        backend->deviceId = DEVICE;
        PlatformDirector::setBackend(backend);
        engine::AudioEngine::useNullBackend();
        engine::Random::seed(11);
        ModelClock::setDay(today());  // the engine reset of TearDown puts the system clock back
    }

    void TearDown() override {
        shutDown();
        engine::EngineContext::getInstance().reset();
        if (!dataDir.empty()) {
            std::error_code error;
            std::filesystem::remove_all(dataDir, error);
        }
    }

    /// Builds the scene and runs the start-up request (load or new game, then save).
    /// With `settleAfter`, steps until the start-up animation has played.
    void boot(bool settleAfter = true) {
        auto* scene = engine::Scene::create();
        root = RootNode::create();
        scene->addChild(root);
        MainScene::initModalStack(root->getModalStack());
        director = ActionDirector::create(root);
        StepRegistry::registerAll(director, root);
        scene->addChild(director);
        engine::Director::getInstance()->runWithScene(scene);
        step();
        if (settleAfter) {
            settle();
        }
    }

    /// Saves are written on the writer's thread: every look at the folder waits for them.
    static void flushSaves() { engine::AsyncFileWriter::getInstance().flush(); }

    void shutDown() {
        flushSaves();
        if (root) {
            engine::Director::getInstance()->purge();
            engine::AutoreleasePool::getInstance().drain();
            root = nullptr;
            director = nullptr;
        }
    }

    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance()->mainLoop(FRAME);
        }
    }

    void settle() {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (director->canRunActions(director->getMainQueue()) &&
                director->canRunActions(director->getModalQueue())) {
                return;
            }
            step();
        }
        FAIL() << "the queues did not come to rest";
    }

    void swipe(float dx, float dy) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            EventType::GAME_STEP, EventData<engine::Vec2>::create(engine::Vec2{dx, dy}));
        step();
        settle();
    }

    /// Takes every gem off the board, model and node alike.
    void clearBoard() {
        Grid* grid = state()->getGrid();
        const Grid::CrystalMap gems = grid->getCrystals();
        for (const auto& [key, crystal] : gems) {
            grid->removeCrystal(crystal.get(), Grid::convertToPosition(key));
        }
        root->getGameStateNode()->getGridNode()->getCrystalLayer()->removeAllChildren();
    }
    void place(int x, int y, int type) {
        ASSERT_NE(
            GridHelper::addCrystal(root, {static_cast<float>(x), static_cast<float>(y)}, type),
            nullptr);
    }
    void save() { director->saveCurrentState(DataHolder::create()); }

    /// A played state touching every record a save keeps.
    void playedState() {
        GameState* s = state();
        s->setTutorialState(GameState::TUTORIAL_FINISHED);
        s->setAudioEnabled(false);
        clearBoard();
        place(0, 0, 0);
        place(2, 3, 5);
        place(3, 1, 11);
        s->getFame()->setMaxValue(7);
        s->getFame()->setCurrentValue(5);
        s->getDeadEnd()->setActive(false);
        s->getPower()->setAmount(345);
        s->getPower()->setDailyBonus(today());
        s->getProgress()->setCurrentLevel(7);
        for (int type : {2, 3, 4, 5, 6}) {
            s->getProgress()->getLevel(type)->setCompleted(true);
        }
        s->getStatistic()->setGameData(1, 120);
        s->getStatistic()->setGameData(2, 87);
        s->getStatistic()->setGameData(503, 4);
        s->getStatistic()->setGameData(1000, 130);
        s->getStatistic()->setGameData(1011, 1);
        s->getGameService()->setAchieved(1, true);
        s->getGameService()->setAchieved(6, true);
        s->getCheatBonusGroup()->setProgress(640);
        s->getUpgradeBonusGroup()->setProgress(300);
    }

    GameState* state() const { return root->getGameState(); }
    std::string savePath() const { return (dataDir / "data.dat").string(); }
    bool saveExists() const {
        flushSaves();
        return std::filesystem::exists(savePath());
    }

    std::string readFile() const {
        flushSaves();
        std::ifstream in(savePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeFile(const std::string& bytes) const {
        flushSaves();
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    /// The unscrambled bytes of the save file.
    std::string readPlainSave() const { return scramble(readFile(), DEVICE); }
    GameStateMessage readSave() const {
        GameStateMessage message;
        EXPECT_TRUE(message.ParseFromString(readPlainSave()));
        return message;
    }
    void writeSave(const GameStateMessage& message) const {
        writeFile(scramble(message.SerializeAsString(), DEVICE));
    }

    /// Everything a save keeps, read from the live model, cells by key (ids are not kept).
    nlohmann::json snapshot() const {
        GameState* s = state();
        nlohmann::json out;
        out["tutorial"] = s->getTutorialState();
        out["audio"] = s->isAudioEnabled();
        for (const auto& [key, crystal] : s->getGrid()->getCrystals()) {
            out["grid"][std::to_string(key)] = crystal->getType();
        }
        out["freeCells"] = s->getGrid()->getFreePositions().size();
        out["fame"] = {s->getFame()->getMaxValue(), s->getFame()->getCurrentValue()};
        out["deadEnd"] = s->getDeadEnd()->isActive();
        out["power"] = {s->getPower()->getAmount(), s->getPower()->getDailyBonus()};
        out["level"] = s->getProgress()->getCurrentLevelType();
        for (const auto& [type, level] : s->getProgress()->getLevels()) {
            out["completed"][std::to_string(type)] = level->isCompleted();
        }
        for (const auto& [key, value] : s->getStatistic()->getGameDataMap()) {
            out["statistic"][std::to_string(key)] = value;
        }
        for (int number = 1; number <= 12; ++number) {
            out["achievements"][std::to_string(number)] = s->getGameService()->isAchieved(number);
        }
        out["cheat"] = s->getCheatBonusGroup()->getProgress();
        out["upgrade"] = s->getUpgradeBonusGroup()->getProgress();
        return out;
    }

    /// The gem nodes on the board, in the gem layer's order.
    std::vector<CrystalNode*> crystalNodes() const {
        std::vector<CrystalNode*> nodes;
        for (engine::Node* child :
             root->getGameStateNode()->getGridNode()->getCrystalLayer()->getChildren()) {
            if (auto* node = dynamic_cast<CrystalNode*>(child)) {
                nodes.push_back(node);
            }
        }
        return nodes;
    }

    std::filesystem::path dataDir;
    engine::FileUtils* files = nullptr;
    std::shared_ptr<FakePlatformBackend> backend;
    RootNode* root = nullptr;
    ActionDirector* director = nullptr;
};
