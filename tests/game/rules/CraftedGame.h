#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MessageProto/message.pb.h"
#include "action/ActionDirector.h"
#include "action/ActionQueueNode.h"
#include "action/AnimationBuilder.h"
#include "action/DataHolder.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "game/persistence/SaveGameFixture.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "nodes/CrystalNode.h"
#include "nodes/EffortNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "support/BoardText.h"
#include "support/GameHarness.h"

/// A board written as text, top row first: '.' is a free cell, a digit or letter a gem type
/// ('a' = 10, 'b' = 11).
using Board = std::vector<std::string>;

/// The game a test starts from, written as the save file the game then loads.
struct SavedGame {
    Board board;
    int level = 2;
    std::vector<int> completed = {};
    /// The strip's reach; by default the level's type, as after a board dealt for it.
    int fameMax = -1;
    /// The best type reached on the board; by default the board's best gem, as after a turn.
    int fameCurrent = -2;
    int power = 0;
    int tutorial = GameState::TUTORIAL_FINISHED;
    /// Saved in its dead end: the dead-end panel opens at start-up.
    bool deadEnd = false;
    /// The bonus groups' saved progress.
    int thriftbox = 0;
    int master = 0;
};

/// The real game booted from a hand-written save: the board, level and fame strip stand as
/// the test says, laid out by the game's own loading. Records the sounds the animations ask
/// for.
class CraftedGameTest : public ::testing::Test {
protected:
    static constexpr const char* DEVICE = "crafted-device";

    void TearDown() override { shutDownGame(); }

    /// Ends the running game and removes its data directory; `boot` may start another.
    void shutDownGame() {
        removeSoundListener();
        game_.reset();
        if (!dataDir_.empty()) {
            std::error_code error;
            std::filesystem::remove_all(dataDir_, error);
            dataDir_.clear();
        }
    }

    static int typeOf(char c) { return testsupport::gemTypeOf(c); }

    static GameStateMessage makeSave(const SavedGame& saved) {
        GameStateMessage message;
        message.set_tutorial_state(saved.tutorial);
        message.set_audio_enabled(true);
        const int best = testsupport::addBoardText(message, saved.board);
        message.mutable_fame()->set_max_value(saved.fameMax >= 0 ? saved.fameMax : saved.level);
        message.mutable_fame()->set_current_value(saved.fameCurrent >= -1 ? saved.fameCurrent
                                                                          : best);
        message.mutable_dead_end()->set_active(saved.deadEnd);
        ProgressMessage* progress = message.mutable_progress();
        progress->set_current_level(saved.level);
        for (int type = 2; type <= 11; ++type) {
            LevelMessage* level = progress->add_levels();
            level->set_type(type);
            level->set_completed(std::find(saved.completed.begin(), saved.completed.end(), type) !=
                                 saved.completed.end());
        }
        message.mutable_statistic();
        PowerMessage* power = message.mutable_power();
        power->set_amount(saved.power);
        power->set_daily_bonus(SaveGameFixture::today());  // no daily bonus at start-up
        power->set_boosted(true);
        power->set_reduced(true);
        message.mutable_cheatbonus()->set_progress(static_cast<float>(saved.thriftbox));
        message.mutable_upgradebonus()->set_progress(static_cast<float>(saved.master));
        message.mutable_gameservice();
        return message;
    }

    /// Writes the save, boots the game on it and lets the restored board appear.
    void boot(const SavedGame& saved, std::uint32_t seed = 1) {
        shutDownGame();  // one game at a time
        dataDir_ = SaveGameFixture::makeDataDirectory("miravel-crafted");
        ASSERT_FALSE(dataDir_.empty());
        {
            std::ofstream out(dataDir_ / "data.dat", std::ios::binary);
            out << SaveGameFixture::scramble(makeSave(saved).SerializeAsString(), DEVICE);
        }
        start(seed);
    }

    /// Quits the running game and starts it again on what it saved, as a player would.
    void restart(std::uint32_t seed = 1) {
        ASSERT_TRUE(game_);
        game_->flushSaves();
        removeSoundListener();
        game_.reset();
        start(seed);
    }

    /// Boots the game on the data directory as it stands and lets the start-up play out.
    void start(std::uint32_t seed) {
        HarnessOptions options;
        options.dataDirectory = dataDir_.string();
        options.deviceId = DEVICE;
        options.seed = seed;
        game_ = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game_->boot());
        ASSERT_TRUE(game_->settle());
        settleStrip();
        soundListener_ = engine::EventListenerCustom::create(
            EventType::PLAY_AUDIO, [this](engine::EventCustom* event) {
                if (auto* name = static_cast<EventData<std::string>*>(event->getUserData())) {
                    sounds_.push_back(name->getValue());
                }
            });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            soundListener_.get(), 0);
    }

    GameHarness& game() const { return *game_; }
    GameState* state() const { return game_->getGameState(); }
    FameNode* strip() const { return game_->getGameStateNode()->getFameNode(); }
    EffortNode* effort(int type) const { return strip()->getEffortNode(type); }
    bool isTaken(int type) const { return effort(type)->getCrystalNode()->getScale() == 1.0f; }
    std::string savePath() const { return (dataDir_ / "data.dat").string(); }
    std::string readSaveBytes() const {
        game_->flushSaves();
        std::ifstream in(savePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// The sounds asked for since boot (or since the last `clearSounds`), in play order.
    const std::vector<std::string>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }

    /// Steps until the strip's own queue has played everything handed to it.
    void settleStrip() {
        for (int frame = 0; frame < 60 * 30 && strip()->hasRunningActions(); ++frame) {
            game_->step();
        }
        ASSERT_FALSE(strip()->hasRunningActions()) << "the fame strip never came to rest";
    }

    /// Steps until the board and the strip are at rest.
    void settleAll() {
        ASSERT_TRUE(game_->settle());
        settleStrip();
    }

    /// Calls one action step without a subject, as a request would, with the caller's holder
    /// and a builder (the animation steps declared in the given play order) whose animation
    /// then plays on the main queue.
    bool callStep(int stepId, DataHolder* holder, const std::vector<int>& animationSteps) {
        AnimationBuilder* builder = AnimationBuilder::create();
        for (std::size_t position = 0; position < animationSteps.size(); ++position) {
            builder->addStep(animationSteps[position], static_cast<int>(position));
        }
        ActionDirector* director = game_->getActionDirector();
        const bool answer = director->callActionHandlers(builder, stepId, holder);
        director->getMainQueue()->runOrQueueActions(builder->build());
        return answer;
    }

    /// The board as text, top row first.
    Board board() const {
        Board rows(4, "....");
        for (const auto& [key, crystal] : state()->getGrid()->getCrystals()) {
            const engine::Vec2 cell = Grid::convertToPosition(key);
            const int type = crystal->getType();
            rows[3 - static_cast<int>(cell.y)][static_cast<int>(cell.x)] =
                static_cast<char>(type < 10 ? '0' + type : 'a' + type - 10);
        }
        return rows;
    }

private:
    void removeSoundListener() {
        sounds_.clear();
        if (soundListener_) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
                soundListener_.get());
            soundListener_ = nullptr;
        }
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<GameHarness> game_;
    engine::RefPtr<engine::EventListenerCustom> soundListener_;
    std::vector<std::string> sounds_;
};
