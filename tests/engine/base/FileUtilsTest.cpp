#include "engine/base/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/EngineTestScope.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("miravel-fileutils-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets" / "hdpi");
        files_ = FileUtils::getInstance();
        files_->setDefaultResourceRootPath((root_ / "assets").string());
        files_->setSearchPaths({""});
        files_->setPopupNotify(false);
    }
    void TearDown() override {
        files_->setWriteFailureAfterBytesForTesting(-1);
        fs::remove_all(root_);
    }
    void put(const fs::path& path, const std::string& data) {
        std::ofstream(path, std::ios::binary) << data;
    }

    const EngineTestScope settings_;
    fs::path root_;
    FileUtils* files_ = nullptr;
};

TEST_F(FileUtilsTest, RootComesFirstAndBucketFoldersAfterIt) {
    files_->addSearchPath("hdpi");
    const std::string assets = (root_ / "assets").string() + "/";
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{assets, assets + "hdpi/"}));

    put(root_ / "assets" / "hdpi" / "only-bucket.png", "b");
    put(root_ / "assets" / "both.png", "root");
    put(root_ / "assets" / "hdpi" / "both.png", "bucket");
    EXPECT_EQ(files_->fullPathForFilename("only-bucket.png"), assets + "hdpi/only-bucket.png");
    EXPECT_EQ(files_->fullPathForFilename("both.png"), assets + "both.png");
    EXPECT_EQ(files_->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files_->fullPathForFilename(""), "");
    EXPECT_FALSE(files_->isFileExist("missing.png"));
    EXPECT_TRUE(files_->isFileExist("only-bucket.png"));
    // A folder is not a file.
    EXPECT_EQ(files_->fullPathForFilename("hdpi"), "");
    // Absolute names pass through untouched.
    EXPECT_EQ(files_->fullPathForFilename("/no/such/file"), "/no/such/file");

    files_->resetSearchPaths();
    EXPECT_EQ(files_->getSearchPaths(), std::vector<std::string>{assets});
    EXPECT_EQ(files_->fullPathForFilename("only-bucket.png"), "");
}

TEST_F(FileUtilsTest, MissingFileNoticeIsLoggedOnlyWhenAsked) {
    LogCapture logged;
    files_->setPopupNotify(true);
    EXPECT_EQ(files_->fullPathForFilename("ghost.plist"), "");
    EXPECT_THAT(logged.lines(), ::testing::ElementsAre(
                                    "FileUtils: file not found in any search path: ghost.plist"));
    logged.clear();
    files_->setPopupNotify(false);
    files_->fullPathForFilename("ghost.plist");
    EXPECT_THAT(logged.lines(), ::testing::IsEmpty());
}

TEST_F(FileUtilsTest, ReadsAreBinarySafe) {
    const std::string binary("a\0b\xff\n\r\0", 7);
    put(root_ / "assets" / "blob.bin", binary);
    EXPECT_EQ(files_->getDataFromFile("blob.bin"), binary);
    EXPECT_EQ(files_->getDataFromFile((root_ / "assets" / "blob.bin").string()), binary);
    EXPECT_EQ(files_->getDataFromFile("nothing.bin"), "");
    EXPECT_EQ(files_->getDataFromFile((root_ / "assets").string()), "");
}

TEST_F(FileUtilsTest, WriteReplacesAtomicallyAndCreatesFolders) {
    const std::string target = (root_ / "data" / "nested" / "save.dat").string();
    ASSERT_TRUE(files_->writeDataToFile(std::string("one\0", 4), target));
    ASSERT_TRUE(files_->writeDataToFile("two", target));
    EXPECT_EQ(files_->getDataFromFile(target), "two");
    for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "save.dat") << "temporary file left behind";
    }
}

TEST_F(FileUtilsTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    const std::string target = (root_ / "save.dat").string();
    ASSERT_TRUE(files_->writeDataToFile("previous contents", target));
    for (std::int64_t failAfter : {0, 1, 5}) {
        SCOPED_TRACE(failAfter);
        files_->setWriteFailureAfterBytesForTesting(failAfter);
        EXPECT_FALSE(files_->writeDataToFile("new contents that do not fit", target));
        EXPECT_EQ(files_->getDataFromFile(target), "previous contents");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_)) {
            ++entries;
        }
        EXPECT_EQ(entries, 2u) << "only assets/ and save.dat should be there";
    }
    files_->setWriteFailureAfterBytesForTesting(-1);
    EXPECT_TRUE(files_->writeDataToFile("new", target));
    EXPECT_EQ(files_->getDataFromFile(target), "new");
}

TEST_F(FileUtilsTest, WriteIntoAFolderPathFails) {
    EXPECT_FALSE(files_->writeDataToFile("x", (root_ / "assets").string()));
    EXPECT_FALSE(files_->writeDataToFile("x", (root_ / "dir").string() + "/"));
    EXPECT_FALSE(files_->writeDataToFile("x", ""));
    EXPECT_TRUE(fs::is_directory(root_ / "assets"));
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithSlash) {
    const std::string saved = files_->getWritablePath();
    files_->setWritablePath((root_ / "w").string());
    EXPECT_EQ(files_->getWritablePath(), (root_ / "w").string() + "/");
    files_->setWritablePath(saved);
    EXPECT_EQ(files_->getWritablePath().back(), '/');
}

}  // namespace
}  // namespace engine
