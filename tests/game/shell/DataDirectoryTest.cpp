/*
 * Runs DataDirectory::prepare against real folders and checks the path or the error message it
 * returns. A usable path comes back absolute, with a slash at its end, and the folder is created
 * if needed; an unusable one gives a message that names the path. Each test works in a scratch
 * folder of its own. The read and write failures are injected through FileUtils, so they do not
 * depend on the rights of the user running the tests.
 */
#include "shell/DataDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep tests that run in parallel out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("miravel-datadir-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // FileUtils is a shared instance, so a fault left set would also hit the tests that run
        // later in this process.
        engine::FileUtils::getInstance()->setFaultsForTesting({});
        fs::remove_all(root_);
    }

    fs::path root_;
};

TEST_F(DataDirectoryTest, RelativePathIsMadeAbsoluteAgainstTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(root_);
    const DataDirectory::Prepared prepared = DataDirectory::prepare("saves/./games/../games");
    // The working folder belongs to the whole process. It is restored before the first ASSERT,
    // which could otherwise return early and leave the process inside a folder that TearDown
    // deletes.
    fs::current_path(before);
    ASSERT_TRUE(prepared.ok()) << prepared.error;
    // "saves/./games/../games" loses its "." and its "games/.." pair and becomes "saves/games".
    EXPECT_EQ(prepared.directory, (root_ / "saves" / "games").string() + "/");
    EXPECT_TRUE(fs::is_directory(root_ / "saves" / "games"));
    // Nothing of the checks is left in the folder.
    EXPECT_TRUE(fs::is_empty(root_ / "saves" / "games"));
}

TEST_F(DataDirectoryTest, AFileWhereTheFolderShouldBeIsRefused) {
    std::ofstream(root_ / "plain") << "x";
    const DataDirectory::Prepared prepared = DataDirectory::prepare((root_ / "plain").string());
    EXPECT_EQ(prepared.error,
              "miravel: the data directory " + (root_ / "plain").string() + "/ is not a folder");
}

TEST_F(DataDirectoryTest, AFolderWhereTheSaveShouldBeHasItsOwnMessage) {
    // The inner folder makes data.dat non-empty, so the last check would notice if its contents
    // were deleted.
    fs::create_directories(root_ / "data.dat" / "inside");
    const DataDirectory::Prepared prepared = DataDirectory::prepare(root_.string());
    EXPECT_FALSE(prepared.ok());
    EXPECT_THAT(prepared.error, HasSubstr("the save file " + (root_ / "data.dat").string() +
                                          " is a folder"));
    EXPECT_TRUE(fs::is_directory(root_ / "data.dat" / "inside"));  // left as it was
}

TEST_F(DataDirectoryTest, AFolderThatCannotBeListedIsUnreadable) {
    engine::FileUtils::getInstance()->setFaultsForTesting(
        {{engine::FileUtils::Step::OPEN, EACCES, root_.filename().string() + "/"}});
    const DataDirectory::Prepared prepared = DataDirectory::prepare(root_.string());
    EXPECT_EQ(prepared.error, "miravel: cannot read the data directory " + root_.string() + "/ (" +
                                  std::strerror(EACCES) + ")");
}

TEST_F(DataDirectoryTest, AFolderNoFileCanBeMadeInIsUnwritable) {
    // EROFS is the error of a read-only file system. The expected text takes its reason from
    // strerror, so the message has to carry the real cause of the failure.
    engine::FileUtils::getInstance()->setFaultsForTesting(
        {{engine::FileUtils::Step::CREATE, EROFS, ""}});
    const DataDirectory::Prepared prepared = DataDirectory::prepare(root_.string());
    EXPECT_EQ(prepared.error, "miravel: cannot write to the data directory " + root_.string() +
                                  "/ (" + std::strerror(EROFS) + ")");
}

// Two different base names show that the clean-up is not limited to the save's own temporaries,
// while the finished save beside them must survive.
TEST_F(DataDirectoryTest, TemporariesOfCutOffSavesAreRemoved) {
    std::ofstream(root_ / "data.dat") << "the save";
    std::ofstream(root_ / "data.dat.tmp-4194305") << "cut off";
    std::ofstream(root_ / "game-service.json.tmp-4194306") << "cut off too";
    ASSERT_TRUE(DataDirectory::prepare(root_.string()).ok());
    EXPECT_TRUE(fs::exists(root_ / "data.dat"));
    EXPECT_FALSE(fs::exists(root_ / "data.dat.tmp-4194305"));
    EXPECT_FALSE(fs::exists(root_ / "game-service.json.tmp-4194306"));
}

}  // namespace
