#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../persistence/SaveGameFixture.h"
#include "MessageProto/message.pb.h"
#include "action/ActionDirector.h"
#include "action/EventType.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "support/FakePlatformBackend.h"
#include "support/GameHarness.h"

/// The real game in the headless harness, with the panels' geometry at hand: where a panel
/// rests, where it shows, which ones are visible, whether the board is grey or paused.
class PanelFixture : public ::testing::Test {
public:
    /// The visible area of the harness's 450 × 800 frame.
    static constexpr float CENTRE_X = 225.0f;
    static constexpr float RIGHT_X = 675.0f;  // resting, one screen to the right
    static constexpr float LEFT_X = -225.0f;  // pushed out by the panel above it
    static constexpr float MIDDLE_Y = 400.0f;
    /// The close button, in the visible area, of a panel standing at the centre.
    static constexpr float CLOSE_X = CENTRE_X + 166.0f;
    static constexpr float CLOSE_Y = MIDDLE_Y + 261.0f;

    /// A played game past the tutorial: level 2, a few gems on the lower rows.
    static GameStateMessage playedGame() {
        GameStateMessage message = baseGame();
        for (auto [type, x, y] : {std::tuple{1, 0, 0}, {2, 1, 0}, {3, 3, 1}}) {
            addGem(message, type, x, y);
        }
        return message;
    }

    /// A board one swipe from blocking: every cell but (0, 0) taken, no two neighbours alike
    /// (types 3 … 6, a step of one across and two up, modulo four). Swiping left moves the
    /// foot row into the gap and the new gem comes up in (3, 0), next to nothing it matches.
    static GameStateMessage nearlyBlockedGame() {
        GameStateMessage message = baseGame();
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                if (x != 0 || y != 0) {
                    addGem(message, 3 + (x + 2 * y) % 4, x, y);
                }
            }
        }
        return message;
    }

    /// The same board full and saved in its dead end.
    static GameStateMessage blockedGame() {
        GameStateMessage message = nearlyBlockedGame();
        addGem(message, 0, 0, 0);
        message.mutable_dead_end()->set_active(true);
        return message;
    }

protected:
    void SetUp() override {
        dataDir = SaveGameFixture::makeDataDirectory("miravel-panels");
        ASSERT_FALSE(dataDir.empty());
    }
    void TearDown() override {
        game.reset();  // the engine's purge takes the counting listeners with it
        std::error_code error;
        std::filesystem::remove_all(dataDir, error);
    }

    /// Boots on a save of `message` (none: a new game) and lets the start-up play out.
    void boot(const GameStateMessage* message = nullptr) {
        if (message) {
            const std::string bytes =
                SaveGameFixture::scramble(message->SerializeAsString(), DEVICE);
            std::ofstream out(dataDir / "data.dat", std::ios::binary);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        HarnessOptions options;
        options.dataDirectory = dataDir.string();
        options.deviceId = DEVICE;
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->boot());
        countPauses();
    }
    void bootAndSettle(const GameStateMessage* message = nullptr) {
        boot(message);
        ASSERT_TRUE(game->settle());
    }

    ModalStack* stack() const { return game->getModalStack(); }
    ModalNode* panel(int id) const { return stack()->getModalNode(id); }
    GameState* state() const { return game->getGameState(); }
    GameStateNode* board() const { return game->getGameStateNode(); }

    /// The open panels as the dump reports them, bottom first.
    std::vector<int> openIds() const { return game->dump()["modals"].get<std::vector<int>>(); }
    /// The panels shown right now, in id order.
    std::vector<int> visibleIds() const {
        std::vector<int> ids;
        for (int id : {ModalId::MENU, ModalId::STATISTIC, ModalId::INFO, ModalId::DEAD_END,
                       ModalId::CHEAT_BONUS, ModalId::UPGRADE_BONUS, ModalId::GAME_SERVICE}) {
            if (panel(id)->isVisible()) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    /// The grey-out's step (0 colour … 1 grey); the board is greyed only while it is active.
    float greyStep() const {
        return board()->getRenderSprite()->getGLProgramState()->getUniformFloat("u_step");
    }
    bool isGrey() const { return board()->isActive(); }

    void back() { game->key(engine::EventKeyboard::KeyCode::KEY_BACK); }
    /// A tap on the close button of the panel at the centre.
    void tapClose() { game->tap(CLOSE_X, CLOSE_Y); }

    /// The sounds asked for since the last call, as their file names ("012", …).
    std::vector<std::string> takeSounds() {
        std::vector<std::string> names;
        if (auto* audio =
                dynamic_cast<engine::NullAudioBackend*>(engine::AudioEngine::getBackend())) {
            for (const auto& play : audio->getPlays()) {
                const auto slash = play.path.rfind('/');
                names.push_back(play.path.substr(slash + 1, play.path.size() - slash - 5));
            }
            audio->clearPlays();
        }
        return names;
    }

    /// The panels' analytic events reported so far (category MODAL), in order.
    std::vector<std::string> panelEvents() const {
        std::vector<std::string> events;
        for (const auto& call : game->getFakeBackend()->getCalls("logEvent")) {
            if (call.arguments.size() == 2 && call.arguments[0] == "MODAL") {
                events.push_back(call.arguments[1]);
            }
        }
        return events;
    }

    int pauses = 0;   // GAME_PAUSE posts since boot
    int resumes = 0;  // GAME_RESUME posts since boot

    std::filesystem::path dataDir;
    std::unique_ptr<GameHarness> game;

private:
    static constexpr const char* DEVICE = "panels-device";

    static GameStateMessage baseGame() {
        GameStateMessage message;
        message.set_tutorial_state(GameState::TUTORIAL_FINISHED);
        message.mutable_grid();
        message.mutable_fame()->set_max_value(6);
        message.mutable_fame()->set_current_value(5);
        message.mutable_dead_end();
        message.mutable_progress()->set_current_level(2);
        for (int type = 2; type <= 11; ++type) {
            LevelMessage* level = message.mutable_progress()->add_levels();
            level->set_type(type);
        }
        message.mutable_statistic();
        message.mutable_power()->set_amount(100);
        message.mutable_power()->set_daily_bonus(SaveGameFixture::today());
        message.mutable_power()->set_boosted(true);
        message.mutable_power()->set_reduced(true);
        message.mutable_cheatbonus();
        message.mutable_upgradebonus();
        message.mutable_gameservice();
        message.set_audio_enabled(true);
        return message;
    }
    static void addGem(GameStateMessage& message, int type, int x, int y) {
        CrystalMessage* gem = message.mutable_grid()->add_crystals();
        gem->set_type(type);
        gem->set_x(x);
        gem->set_y(y);
    }

    void countPauses() {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->addCustomEventListener(EventType::GAME_PAUSE,
                                           [this](engine::EventCustom*) { ++pauses; });
        dispatcher->addCustomEventListener(EventType::GAME_RESUME,
                                           [this](engine::EventCustom*) { ++resumes; });
    }
};
