#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SaveGameFixture.h"
#include "engine/base/Random.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/Fame.h"
#include "model/Progress.h"

namespace {

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) {
            out += ' ';
        }
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

using SaveLoadTest = SaveGameFixture;

TEST_F(SaveLoadTest, SaveWritesEveryRecordInItsOrder) {
    boot();
    playedState();
    save();

    GameStateMessage expected;
    expected.set_tutorial_state(1000);
    // In the grid's cell-key order: (0, 0), (2, 3), (3, 1).
    for (auto [type, x, y] : {std::tuple{0, 0, 0}, {5, 2, 3}, {11, 3, 1}}) {
        CrystalMessage* gem = expected.mutable_grid()->add_crystals();
        gem->set_type(type);
        gem->set_x(x);
        gem->set_y(y);
    }
    expected.mutable_fame()->set_max_value(7);
    expected.mutable_fame()->set_current_value(5);
    expected.mutable_dead_end();
    expected.mutable_power()->set_amount(345);
    expected.mutable_power()->set_daily_bonus(today());
    expected.mutable_power()->set_boosted(true);
    expected.mutable_power()->set_reduced(true);
    expected.mutable_progress()->set_current_level(7);
    for (int type = 2; type <= 11; ++type) {
        LevelMessage* level = expected.mutable_progress()->add_levels();
        level->set_type(type);
        level->set_completed(type <= 6);
    }
    for (auto [key, value] : {std::pair{1, 120}, {2, 87}, {503, 4}, {1000, 130}, {1011, 1}}) {
        StatisticRecordMessage* record = expected.mutable_statistic()->add_records();
        record->set_key(key);
        record->set_value(value);
    }
    expected.mutable_cheatbonus()->set_progress(640.0f);
    expected.mutable_upgradebonus()->set_progress(300.0f);
    for (int number = 1; number <= 12; ++number) {
        AchievementMessage* achievement = expected.mutable_gameservice()->add_achievements();
        achievement->set_type(number);
        achievement->set_achieved(number == 1 || number == 6);
    }
    expected.set_audio_enabled(false);

    EXPECT_EQ(hex(readPlainSave()), hex(expected.SerializeAsString()));
    // The file itself is scrambled with the device id, not the plain message.
    EXPECT_NE(readFile(), expected.SerializeAsString());
}

TEST_F(SaveLoadTest, EveryRecordComesBackAfterARestart) {
    boot();
    playedState();
    std::vector<int> oldIds;
    for (const auto& [key, crystal] : state()->getGrid()->getCrystals()) {
        oldIds.push_back(crystal->getId());
    }
    save();
    const nlohmann::json before = snapshot();
    shutDown();

    boot();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(state()->isAudioEnabled());
    EXPECT_TRUE(state()->getUpgradeBonusGroup()->isActive());
    EXPECT_FALSE(state()->getCheatBonusGroup()->isActive());
    EXPECT_EQ(state()->getProgress()->getCurrentLevelType(), 7);
    // Ids are never saved: the loaded gems take fresh ones, and their nodes are tagged so.
    std::set<int> newIds;
    for (const auto& [key, crystal] : state()->getGrid()->getCrystals()) {
        EXPECT_EQ(std::count(oldIds.begin(), oldIds.end(), crystal->getId()), 0);
        EXPECT_NE(root->getGameStateNode()->getGridNode()->getCrystalNode(crystal->getId()),
                  nullptr);
        newIds.insert(crystal->getId());
    }
    EXPECT_EQ(newIds.size(), 3u);
    EXPECT_EQ(crystalNodes().size(), 3u);
    EXPECT_EQ(state()->getGrid()->getFreePositions().size(), 13u);
}

TEST_F(SaveLoadTest, EmptyBoardIsAPresentEmptyGrid) {
    boot();
    state()->setTutorialState(0);
    clearBoard();
    save();
    // Tutorial state 0 is not written, so the grid's tag and zero length come first.
    EXPECT_EQ(hex(readPlainSave().substr(0, 2)), "1A 00");
    EXPECT_TRUE(readSave().has_grid());
}

TEST_F(SaveLoadTest, TypeZeroGemAtTheOriginIsAnEmptyEntryAndReadsBackAsItself) {
    boot();
    state()->setTutorialState(0);
    clearBoard();
    place(0, 0, 0);
    save();
    EXPECT_EQ(hex(readPlainSave().substr(0, 4)), "1A 02 0A 00");
    shutDown();

    boot();
    const Grid::CrystalMap& gems = state()->getGrid()->getCrystals();
    ASSERT_EQ(gems.size(), 1u);
    EXPECT_EQ(gems.begin()->first, 0);
    EXPECT_EQ(gems.begin()->second->getType(), 0);
}

TEST_F(SaveLoadTest, FullMasterIsTheFiveBytesOfAFloat300) {
    boot();
    state()->getUpgradeBonusGroup()->setProgress(300);
    state()->getCheatBonusGroup()->setProgress(0);
    save();
    const GameStateMessage message = readSave();
    EXPECT_EQ(hex(message.upgradebonus().SerializeAsString()), "0D 00 00 96 43");
    // A thriftbox at 0 is present but holds nothing.
    EXPECT_TRUE(message.has_cheatbonus());
    EXPECT_EQ(message.cheatbonus().ByteSizeLong(), 0u);
    // Field 10, length 5, then the float.
    EXPECT_NE(hex(readPlainSave()).find("52 05 0D 00 00 96 43"), std::string::npos);
}

TEST_F(SaveLoadTest, ThreeGemsAppearAsAPairThenOneEachWithASound) {
    boot();
    state()->setTutorialState(GameState::TUTORIAL_FINISHED);
    clearBoard();
    place(1, 1, 3);
    place(1, 2, 4);
    place(3, 3, 0);
    save();
    shutDown();

    boot(false);
    auto* audio = dynamic_cast<engine::NullAudioBackend*>(engine::AudioEngine::getBackend());
    ASSERT_NE(audio, nullptr);
    audio->clearPlays();
    // How many gems have started to grow, frame by frame, until the start-up has played.
    std::vector<std::size_t> started;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        std::size_t count = 0;
        for (CrystalNode* node : crystalNodes()) {
            count += node->getScale() > 0.0f ? 1 : 0;
        }
        if (started.empty() || started.back() != count) {
            started.push_back(count);
        }
        step();
    }
    EXPECT_EQ(started, (std::vector<std::size_t>{0, 2, 3}));

    std::vector<engine::NullAudioBackend::Play> appear;
    for (const auto& play : audio->getPlays()) {
        if (play.path.find("sound/002_") != std::string::npos) {
            appear.push_back(play);
        }
    }
    ASSERT_EQ(appear.size(), 2u);
    // One pair's appearance (0.2 s) after the other.
    EXPECT_NEAR(appear[1].startTime - appear[0].startTime, 0.2, 0.02);
}

TEST_F(SaveLoadTest, DeadEndIsRestoredWithItsSound) {
    boot();
    state()->setTutorialState(GameState::TUTORIAL_FINISHED);
    state()->getDeadEnd()->setActive(true);
    save();
    shutDown();

    boot(false);
    auto* audio = dynamic_cast<engine::NullAudioBackend*>(engine::AudioEngine::getBackend());
    ASSERT_NE(audio, nullptr);
    audio->clearPlays();
    settle();
    EXPECT_TRUE(state()->getDeadEnd()->isActive());
    const auto& plays = audio->getPlays();
    EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [](const auto& play) {
        return play.path.find("sound/013.ogg") != std::string::npos;
    }));
    // Its panel is back: open, shown at the centre, over a grey board.
    ModalNode* deadEnd = root->getModalStack()->getModalNode(ModalId::DEAD_END);
    EXPECT_EQ(root->getModalStack()->getCurrentModal(), deadEnd);
    EXPECT_TRUE(deadEnd->isVisible());
    EXPECT_TRUE(deadEnd->isAtCentre());
    EXPECT_TRUE(root->getGameStateNode()->isActive());
}

TEST_F(SaveLoadTest, TutorialStateAndTheLastLevelSurviveARestart) {
    for (auto [tutorial, level] : {std::pair{1, 2}, {3, 11}, {1000, 11}}) {
        boot();
        state()->setTutorialState(tutorial);
        state()->getProgress()->setCurrentLevel(level);
        state()->getProgress()->getLevel(11)->setCompleted(level == 11);
        save();
        shutDown();

        boot();
        EXPECT_EQ(state()->getTutorialState(), tutorial);
        EXPECT_EQ(state()->getProgress()->getCurrentLevelType(), level);
        EXPECT_EQ(state()->getProgress()->getLevel(11)->isCompleted(), level == 11);
        shutDown();
    }
}

TEST_F(SaveLoadTest, NewPlayerGetsAFileBeforeTheFirstAnimationPlays) {
    ASSERT_FALSE(saveExists());
    boot(false);
    ASSERT_TRUE(saveExists());
    EXPECT_FALSE(director->canRunActions(director->getMainQueue()));
    const GameStateMessage message = readSave();
    EXPECT_EQ(message.tutorial_state(), 0);
    EXPECT_EQ(message.grid().crystals_size(),
              static_cast<int>(state()->getGrid()->getCrystals().size()));
    EXPECT_GT(message.grid().crystals_size(), 0);
}

TEST_F(SaveLoadTest, FailedWriteLeavesThePreviousSaveWhole) {
    boot();
    playedState();
    save();
    const std::string before = readFile();
    ASSERT_FALSE(before.empty());

    state()->getPower()->setAmount(999);
    for (std::int64_t cut :
         std::vector<std::int64_t>{0, 1, 7, static_cast<std::int64_t>(before.size()) - 1}) {
        files->setWriteFailureAfterBytesForTesting(cut);
        save();
        EXPECT_EQ(readFile(), before) << "failing after " << cut << " bytes";
    }
    files->setWriteFailureAfterBytesForTesting(-1);
    std::vector<std::string> leftovers;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        leftovers.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(leftovers, std::vector<std::string>{"data.dat"});

    // The game goes on, and the next save that succeeds carries the change.
    save();
    EXPECT_EQ(readSave().power().amount(), 999);
}

TEST_F(SaveLoadTest, ScriptedSwipesResumeExactlyAfterARestart) {
    boot();
    state()->setTutorialState(GameState::TUTORIAL_FINISHED);
    // A level these few swipes cannot win, so the board keeps growing instead of being dealt
    // anew.
    state()->getProgress()->setCurrentLevel(5);
    state()->getFame()->setMaxValue(5);
    for (auto [dx, dy] : {std::pair{-200.0f, 0.0f},
                          {0.0f, 200.0f},
                          {200.0f, 0.0f},
                          {0.0f, -200.0f},
                          {-200.0f, 0.0f},
                          {0.0f, 200.0f}}) {
        swipe(dx, dy);
    }
    // Every completed swipe saved; shut down without saving again.
    const nlohmann::json before = snapshot();
    ASSERT_GT(before["grid"].size(), 2u);
    shutDown();

    boot();
    EXPECT_EQ(snapshot(), before) << snapshot().dump(1) << "\n" << before.dump(1);
    swipe(200.0f, 0.0f);  // and the resumed game plays on
    EXPECT_TRUE(saveExists());
}

}  // namespace
