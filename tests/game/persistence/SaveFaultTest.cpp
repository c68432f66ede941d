// The real game under a failing disk: every way a save can fail to be written or read, with
// the failure injected through the file utilities' seam. The previous save survives byte for
// byte, the player is told on the board, and the next save that works puts everything right.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MessageProto/message.pb.h"
#include "SaveGameFixture.h"
#include "action/EventType.h"
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/FileUtils.h"
#include "engine/platform/Application.h"
#include "nodes/GameStateNode.h"
#include "nodes/SaveNoticeNode.h"
#include "persistence/StateRecordGuard.h"
#include "shell/AppDelegate.h"
#include "support/CaseName.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

constexpr const char* DEVICE = "fault-device-31c4";

std::string capitals(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = SaveGameFixture::makeDataDirectory("miravel-save-faults");
        ASSERT_FALSE(dataDir_.empty());
    }
    void TearDown() override {
        game_.reset();
        FileUtils::getInstance()->setFaultsForTesting({});
        std::error_code error;
        fs::remove_all(dataDir_, error);
    }

    /// A game past its tutorial: two gems at opposite corners, so every swipe left or right
    /// moves something and saves.
    static std::string playedSave() {
        GameStateMessage message;
        message.set_tutorial_state(1000);
        for (auto [type, x, y] : {std::tuple{3, 0, 0}, {5, 3, 3}}) {
            CrystalMessage* gem = message.mutable_grid()->add_crystals();
            gem->set_type(type);
            gem->set_x(x);
            gem->set_y(y);
        }
        message.mutable_fame()->set_max_value(5);
        message.mutable_fame()->set_current_value(5);
        message.mutable_dead_end();
        message.mutable_progress()->set_current_level(6);
        for (int type = 2; type <= 11; ++type) {
            LevelMessage* level = message.mutable_progress()->add_levels();
            level->set_type(type);
            level->set_completed(type < 6);
        }
        message.mutable_statistic();
        message.mutable_power()->set_amount(70);
        message.mutable_power()->set_daily_bonus(SaveGameFixture::today());
        message.mutable_power()->set_boosted(true);
        message.mutable_power()->set_reduced(true);
        message.mutable_gameservice();
        message.mutable_cheatbonus();
        message.mutable_upgradebonus();
        return SaveGameFixture::scramble(message.SerializeAsString(), DEVICE);
    }

    /// Boots on the data folder; `faults` are there from the start-up's own read on.
    void boot(std::vector<FileUtils::Fault> faults = {}) {
        HarnessOptions options;
        options.dataDirectory = dataDir_.string();
        options.deviceId = DEVICE;
        options.fileFaults = std::move(faults);
        game_ = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game_->boot());
        ASSERT_TRUE(game_->settle());
    }
    void bootPlayed() {
        put("data.dat", playedSave());
        boot();
        ASSERT_EQ(dump()["tutorial_state"], 1000);
    }

    /// The dump, once the saves asked for are on disk and the notice shows their outcome.
    nlohmann::json dump() const { return game_->dump(); }
    void swipe(float dx) {
        game_->swipe(dx, 0.0f);
        ASSERT_TRUE(game_->settle());
    }

    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dataDir_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        engine::AsyncFileWriter::getInstance().flush();
        std::ifstream in(dataDir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> asideNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("data.dat.unreadable-", 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }
    /// The save on disk, as the game would read it.
    GameStateMessage savedMessage() const {
        GameStateMessage message;
        EXPECT_TRUE(message.ParseFromString(SaveGameFixture::scramble(read("data.dat"), DEVICE)));
        return message;
    }
    static void fault(FileUtils::Step step, int error, const std::string& ending = "data.dat") {
        FileUtils::getInstance()->setFaultsForTesting({{step, error, ending}});
    }
    static void noFaults() { FileUtils::getInstance()->setFaultsForTesting({}); }

    SaveNoticeNode* noticeNode() const { return game_->getGameStateNode()->getSaveNoticeNode(); }

    fs::path dataDir_;
    std::unique_ptr<GameHarness> game_;
};

struct WriteFaultCase {
    const char* name;
    FileUtils::Step step;
    int error;
    bool previousKept;  // false: the failure came after the new file was in place
};

class WriteFaultTest : public SaveFaultTest,
                       public ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(WriteFaultTest, ThePlayerIsToldThePreviousSaveStaysAndTheNextGoodSaveMends) {
    bootPlayed();
    const std::string before = read("data.dat");
    EXPECT_TRUE(dump()["notice"].is_null());
    EXPECT_FALSE(noticeNode()->isVisible());

    fault(GetParam().step, GetParam().error);
    LogCapture logged;
    swipe(-150.0f);
    const nlohmann::json failed = dump();
    const std::string text = "GAME NOT SAVED: " + capitals(std::strerror(GetParam().error));
    EXPECT_EQ(failed["notice"], text);
    EXPECT_TRUE(noticeNode()->isVisible());
    EXPECT_EQ(noticeNode()->getNotice(), text);
    EXPECT_THAT(logged.lines(), ::testing::Contains(::testing::AllOf(
                                    ::testing::HasSubstr(game_->getDataDirectory() + "data.dat"),
                                    ::testing::HasSubstr(std::strerror(GetParam().error)))));
    if (GetParam().previousKept) {
        EXPECT_EQ(read("data.dat"), before);
    } else {
        EXPECT_TRUE(StateRecordGuard::isSaveOfThisGame(savedMessage()));  // the new one, whole
    }

    // The board stays playable under the notice, and the notice stays while saving fails.
    swipe(150.0f);
    const nlohmann::json stillFailing = dump();
    EXPECT_NE(stillFailing["grid"], failed["grid"]);
    EXPECT_EQ(stillFailing["notice"], text);

    noFaults();
    swipe(-150.0f);
    const nlohmann::json mended = dump();
    EXPECT_TRUE(mended["notice"].is_null());
    EXPECT_FALSE(noticeNode()->isVisible());
    EXPECT_EQ(savedMessage().grid().crystals_size(), static_cast<int>(mended["grid"].size()));
    EXPECT_NE(read("data.dat"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteFaultTest,
    ::testing::Values(WriteFaultCase{"DiskFull", FileUtils::Step::WRITE, ENOSPC, true},
                      WriteFaultCase{"ReadOnlyStorage", FileUtils::Step::CREATE, EROFS, true},
                      WriteFaultCase{"IoErrorOnFsync", FileUtils::Step::SYNC, EIO, true},
                      WriteFaultCase{"IoErrorOnClose", FileUtils::Step::CLOSE, EIO, true},
                      WriteFaultCase{"IoErrorOnRename", FileUtils::Step::RENAME, EIO, true},
                      WriteFaultCase{"IoErrorOnTheFoldersFsync", FileUtils::Step::FOLDER_SYNC, EIO,
                                     false}),
    CaseName());

// The full disk of the existing seam, cut off after a few bytes of the new file.
TEST_F(SaveFaultTest, ADiskFullMidWriteKeepsThePreviousSave) {
    bootPlayed();
    const std::string before = read("data.dat");
    FileUtils::getInstance()->setWriteFailureAfterBytesForTesting(7);
    swipe(-150.0f);
    EXPECT_EQ(dump()["notice"], "GAME NOT SAVED: NO SPACE LEFT ON DEVICE");
    EXPECT_EQ(read("data.dat"), before);
    FileUtils::getInstance()->setWriteFailureAfterBytesForTesting(-1);
    swipe(150.0f);
    EXPECT_TRUE(dump()["notice"].is_null());
}

struct ReadFaultCase {
    const char* name;
    FileUtils::Step step;
    int error;
};

class ReadFaultTest : public SaveFaultTest, public ::testing::WithParamInterface<ReadFaultCase> {};

// A save that cannot be read starts a new game, and is kept whole beside it.
TEST_P(ReadFaultTest, TheUnreadableSaveIsMovedAsideAndANewGameStarts) {
    const std::string saved = playedSave();
    put("data.dat", saved);
    LogCapture logged;
    boot({{GetParam().step, GetParam().error, "data.dat"}});
    const nlohmann::json started = dump();
    EXPECT_EQ(started["tutorial_state"], 0);
    EXPECT_TRUE(started["notice"].is_null());
    noFaults();
    const std::vector<std::string> aside = asideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read(aside[0]), saved);
    EXPECT_EQ(savedMessage().tutorial_state(), 0);
    EXPECT_THAT(logged.lines(),
                ::testing::Contains(::testing::HasSubstr((dataDir_ / aside[0]).string())));
    EXPECT_THAT(logged.lines(),
                ::testing::Contains(::testing::HasSubstr(std::strerror(GetParam().error))));
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadFaultTest,
                         ::testing::Values(ReadFaultCase{"IoError", FileUtils::Step::READ, EIO},
                                           ReadFaultCase{"PermissionDenied", FileUtils::Step::OPEN,
                                                         EACCES}),
                         CaseName());

// Neither readable nor movable: the game plays, never writes over the save, says so, and
// saves again the moment the save can be moved.
TEST_F(SaveFaultTest, ASaveThatCanBeNeitherReadNorMovedIsNeverWrittenOver) {
    const std::string saved = playedSave();
    put("data.dat", saved);
    boot({{FileUtils::Step::READ, EIO, "data.dat"}, {FileUtils::Step::MOVE, EACCES, "data.dat"}});
    const std::string text =
        "GAME NOT SAVED: CANNOT MOVE THE OLD SAVE (" + capitals(std::strerror(EACCES)) + ")";
    EXPECT_EQ(dump()["notice"], text);
    EXPECT_TRUE(noticeNode()->isVisible());
    game_->post(EventType::AUDIO_SWITCH);  // a request that saves
    ASSERT_TRUE(game_->settle());
    EXPECT_EQ(dump()["notice"], text);
    EXPECT_EQ(read("data.dat"), saved);
    EXPECT_TRUE(asideNames().empty());

    noFaults();
    game_->post(EventType::AUDIO_SWITCH);
    ASSERT_TRUE(game_->settle());
    const nlohmann::json mended = dump();
    EXPECT_TRUE(mended["notice"].is_null());
    ASSERT_EQ(asideNames().size(), 1u);
    EXPECT_EQ(read(asideNames()[0]), saved);
    EXPECT_EQ(savedMessage().audio_enabled(), mended["audio_enabled"].get<bool>());
}

// Going to the background waits for the saves in flight: a game ended there loses nothing.
TEST_F(SaveFaultTest, GoingToTheBackgroundLandsEverySave) {
    bootPlayed();
    game_->swipe(-150.0f, 0.0f);  // saved as the touch ended, and no waiting since
    game_->getApplication()->enterBackground();
    EXPECT_TRUE(engine::AsyncFileWriter::getInstance().isIdle());
    game_->getApplication()->enterForeground();
    ASSERT_TRUE(game_->settle());
    EXPECT_EQ(savedMessage().grid().crystals_size(), static_cast<int>(dump()["grid"].size()));
}

}  // namespace
