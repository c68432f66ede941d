#include "persistence/SaveStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/base/AsyncFileWriter.h"
#include "engine/base/FileUtils.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using ::testing::HasSubstr;

// The store on a scratch folder with a writer of its own: no game, only the file.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("miravel-savestore-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        store_ = std::make_unique<SaveStore>(savePath(), writer_);
    }
    void TearDown() override {
        writer_.flush();
        FileUtils::getInstance()->setFaultsForTesting({});
        fs::remove_all(dir_);
    }

    std::string savePath() const { return (dir_ / "data.dat").string(); }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// The files moved aside, oldest first.
    std::set<std::string> asideNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("data.dat.unreadable-", 0) == 0) {
                names.insert(name);
            }
        }
        return names;
    }
    static void fault(FileUtils::Step step, int error, const std::string& ending) {
        FileUtils::getInstance()->setFaultsForTesting({{step, error, ending}});
    }

    fs::path dir_;
    engine::AsyncFileWriter writer_;
    std::unique_ptr<SaveStore> store_;
};

TEST_F(SaveStoreTest, NoFileIsNoSaveAndTheFirstSaveMakesIt) {
    EXPECT_EQ(store_->read(), std::nullopt);
    store_->save("first save");
    EXPECT_FALSE(store_->flush());  // nothing to tell
    EXPECT_EQ(read(savePath()), "first save");
    EXPECT_TRUE(asideNames().empty());
    EXPECT_EQ(store_->getNotice(), "");
}

TEST_F(SaveStoreTest, AFileThatCannotBeLoadedIsMovedAsideBeforeTheFirstSave) {
    put("data.dat", "another device's save");
    ASSERT_EQ(store_->read(), std::optional<std::string>("another device's save"));
    LogCapture logged;
    store_->refuse("it does not parse");
    store_->save("the new game");
    store_->flush();
    EXPECT_EQ(read(savePath()), "the new game");
    const std::set<std::string> aside = asideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read(dir_ / *aside.begin()), "another device's save");
    EXPECT_THAT(logged.lines(), ::testing::Contains(HasSubstr("it does not parse")));
    EXPECT_THAT(logged.lines(),
                ::testing::Contains(HasSubstr("to " + (dir_ / *aside.begin()).string())));
    // Once moved, later saves write over the new game's file only.
    store_->save("the next save");
    store_->flush();
    EXPECT_EQ(asideNames().size(), 1u);
}

struct UnreadableCase {
    const char* name;
    FileUtils::Step step;
    int error;
};

class UnreadableSaveTest : public SaveStoreTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsNoSaveAndIsMovedAsideWhole) {
    put("data.dat", std::string("saved\0bytes", 11));
    fault(GetParam().step, GetParam().error, "data.dat");
    EXPECT_EQ(store_->read(), std::nullopt);
    store_->save("the new game");
    store_->flush();
    FileUtils::getInstance()->setFaultsForTesting({});
    EXPECT_EQ(read(savePath()), "the new game");
    ASSERT_EQ(asideNames().size(), 1u);
    EXPECT_EQ(read(dir_ / *asideNames().begin()), std::string("saved\0bytes", 11));
}

INSTANTIATE_TEST_SUITE_P(Reads, UnreadableSaveTest,
                         ::testing::Values(UnreadableCase{"IoError", FileUtils::Step::READ, EIO},
                                           UnreadableCase{"PermissionDenied", FileUtils::Step::OPEN,
                                                          EACCES}),
                         CaseName());

TEST_F(SaveStoreTest, UnreadableNamesCarryTheDateAndTimeInUtc) {
    // 2026-12-25 06:17:45 UTC.
    EXPECT_EQ(SaveStore::unreadableName("/d/data.dat", 1798179465),
              "/d/data.dat.unreadable-20261225-061745");
}

TEST_F(SaveStoreTest, OnlyTheNewestUnreadableSavesAreKept) {
    for (int day = 1; day <= 6; ++day) {
        put("data.dat.unreadable-2020010" + std::to_string(day) + "-120000", "old");
    }
    put("data.dat", "broken");
    store_->refuse("it does not parse");
    store_->save("new game");
    store_->flush();
    const std::set<std::string> aside = asideNames();
    ASSERT_EQ(aside.size(), static_cast<std::size_t>(SaveStore::KEPT_UNREADABLE));
    // The oldest two went; the one just moved is the newest.
    EXPECT_EQ(*aside.begin(), "data.dat.unreadable-20200103-120000");
    EXPECT_EQ(read(dir_ / *aside.rbegin()), "broken");
}

TEST_F(SaveStoreTest, TwoMovesInOneSecondKeepBoth) {
    const std::string dated =
        fs::path(SaveStore::unreadableName(savePath(), std::time(nullptr))).filename().string();
    put(dated, "moved a moment ago");
    put("data.dat", "broken again");
    store_->refuse("it does not parse");
    store_->save("new game");
    store_->flush();
    EXPECT_GE(asideNames().size(), 2u);
    bool found = false;
    for (const std::string& name : asideNames()) {
        found = found || read(dir_ / name) == "broken again";
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(read(dir_ / dated), "moved a moment ago");
}

// The player's save is sacred: when it cannot be moved out of the way, nothing is written
// over it, the player is told, and every later save tries again.
TEST_F(SaveStoreTest, ASaveThatCannotBeMovedIsNeverWrittenOver) {
    put("data.dat", "the only copy");
    store_->refuse("it does not parse");
    fault(FileUtils::Step::MOVE, EACCES, "data.dat");
    store_->save("new game");
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(store_->getNotice(),
              std::string("GAME NOT SAVED: CANNOT MOVE THE OLD SAVE (") + "PERMISSION DENIED)");
    store_->save("new game, a move later");
    store_->flush();
    EXPECT_EQ(read(savePath()), "the only copy");
    EXPECT_TRUE(asideNames().empty());

    FileUtils::getInstance()->setFaultsForTesting({});
    store_->save("new game, moved at last");
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(store_->getNotice(), "");
    EXPECT_EQ(read(savePath()), "new game, moved at last");
    ASSERT_EQ(asideNames().size(), 1u);
    EXPECT_EQ(read(dir_ / *asideNames().begin()), "the only copy");
}

TEST_F(SaveStoreTest, AFailedSaveIsToldWithTheSystemsReasonUntilOneSucceeds) {
    store_->save("kept");
    store_->flush();
    fault(FileUtils::Step::WRITE, ENOSPC, "data.dat");
    LogCapture logged;
    store_->save("lost");
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(store_->getNotice(), "GAME NOT SAVED: NO SPACE LEFT ON DEVICE");
    EXPECT_THAT(logged.lines(), ::testing::Contains(::testing::AllOf(
                                    HasSubstr(savePath()), HasSubstr(std::strerror(ENOSPC)))));
    EXPECT_EQ(read(savePath()), "kept");
    store_->save("lost again");
    EXPECT_FALSE(store_->flush());  // the same notice stays

    FileUtils::getInstance()->setFaultsForTesting({});
    store_->save("saved");
    EXPECT_TRUE(store_->flush());
    EXPECT_EQ(store_->getNotice(), "");
    EXPECT_EQ(read(savePath()), "saved");
}

TEST_F(SaveStoreTest, OnlyItsOwnSavesReachTheNotice) {
    fault(FileUtils::Step::WRITE, ENOSPC, "");
    writer_.write((dir_ / "other.json").string(), "not a save");  // another file's failure
    writer_.flush();
    FileUtils::getInstance()->setFaultsForTesting({});
    store_->save("saved");
    writer_.flush();
    EXPECT_FALSE(store_->update());
    EXPECT_EQ(store_->getNotice(), "");
}

TEST_F(SaveStoreTest, SavingOffTouchesNothing) {
    put("data.dat", "the save");
    store_->setSavingEnabled(false);
    store_->save("not written");
    store_->flush();
    EXPECT_EQ(read(savePath()), "the save");
}

}  // namespace
