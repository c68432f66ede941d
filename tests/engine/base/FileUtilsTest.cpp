/*
 * Tests file lookup, reading, writing, moving and listing through the shared FileUtils instance,
 * against real files in a temporary folder made afresh for each test. Failures are provoked in two
 * ways: a byte count after which a write fails, and a list of faults that each give a step, an
 * errno value and a name in the path. Both are state of the shared instance, as are the search
 * paths and the writable path, so whatever a test changes has to be put back before the next one
 * runs. The parameterised suites run one body over a table of faults and check that the status
 * repeats the injected step and error.
 */
#include "engine/base/FileUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/CaseName.h"
#include "support/EngineTestScope.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Fixture for all the suites here. Tests write below root_ and reach the code under test through
// files_, which they do not own.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name does
        // the same for tests within one process.
        root_ = fs::temp_directory_path() /
                ("miravel-fileutils-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left the folder behind. Several tests
        // compare the exact entries of root_, so it has to start empty.
        fs::remove_all(root_);
        // Creates root_ and both levels below it in one call, so root_ starts with a single entry,
        // assets. Parameterised test names contain a slash, which makes root_ itself two levels
        // deep.
        fs::create_directories(root_ / "assets" / "hdpi");
        files_ = FileUtils::getInstance();
        files_->setDefaultResourceRootPath((root_ / "assets").string());
        // Replaces the whole list, so that folders added by an earlier test do not carry over in
        // the shared instance.
        files_->setSearchPaths({""});
        // Keeps lookups of missing files from logging, except where a test turns the notice on.
        files_->setPopupNotify(false);
    }
    void TearDown() override {
        // A negative count turns the byte limit off. Left on, it would make the writes of the next
        // test fail, and so would a leftover fault.
        files_->setWriteFailureAfterBytesForTesting(-1);
        files_->setFaultsForTesting({});
        fs::remove_all(root_);
    }
    // Bypasses FileUtils, so test data is written even while faults are set. The temporary stream
    // closes at the end of the statement, so the bytes can be read by the next one.
    void put(const fs::path& path, const std::string& data) {
        std::ofstream(path, std::ios::binary) << data;
    }

    // Returns bare names in a set, because directory iteration has no fixed order and the result
    // is compared with a literal.
    std::set<std::string> namesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown.
    const EngineTestScope settings_;
    fs::path root_;
    FileUtils* files_ = nullptr;
};

TEST_F(FileUtilsTest, RootComesFirstAndBucketFoldersAfterIt) {
    // Given relative to the resource root, and expected back as a full path with a closing slash.
    files_->addSearchPath("hdpi");
    const std::string assets = (root_ / "assets").string() + "/";
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{assets, assets + "hdpi/"}));

    put(root_ / "assets" / "hdpi" / "only-bucket.png", "b");
    put(root_ / "assets" / "both.png", "root");
    put(root_ / "assets" / "hdpi" / "both.png", "bucket");
    EXPECT_EQ(files_->fullPathForFilename("only-bucket.png"), assets + "hdpi/only-bucket.png");
    // The file exists in both folders with different contents; the root wins because it is
    // searched first.
    EXPECT_EQ(files_->fullPathForFilename("both.png"), assets + "both.png");
    EXPECT_EQ(files_->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files_->fullPathForFilename(""), "");
    EXPECT_FALSE(files_->isFileExist("missing.png"));
    EXPECT_TRUE(files_->isFileExist("only-bucket.png"));
    // A folder is not a file.
    EXPECT_EQ(files_->fullPathForFilename("hdpi"), "");
    // Absolute names pass through untouched.
    EXPECT_EQ(files_->fullPathForFilename("/no/such/file"), "/no/such/file");

    // Only the added folder goes. The bucket file was found a moment ago and must now be missed,
    // so a path resolved under the old list may not be answered again.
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
    // Drops the line of the first lookup, so the final check sees only what the second one logs.
    logged.clear();
    files_->setPopupNotify(false);
    files_->fullPathForFilename("ghost.plist");
    EXPECT_THAT(logged.lines(), ::testing::IsEmpty());
}

TEST_F(FileUtilsTest, ReadsAreBinarySafe) {
    // The explicit length of 7 is needed, since the constructor would otherwise stop at the first
    // NUL and keep only "a". The line-end bytes would show a text-mode translation, the NULs a
    // C-string copy.
    const std::string binary("a\0b\xff\n\r\0", 7);
    put(root_ / "assets" / "blob.bin", binary);
    EXPECT_EQ(files_->getDataFromFile("blob.bin"), binary);
    EXPECT_EQ(files_->getDataFromFile((root_ / "assets" / "blob.bin").string()), binary);
    EXPECT_EQ(files_->getDataFromFile("nothing.bin"), "");
    // A folder reads as empty, just like a missing file; readFile is the call that tells the two
    // apart.
    EXPECT_EQ(files_->getDataFromFile((root_ / "assets").string()), "");
}

TEST_F(FileUtilsTest, WriteReplacesAtomicallyAndCreatesFolders) {
    // Neither data nor nested exists yet, so the first write has to create both.
    const std::string target = (root_ / "data" / "nested" / "save.dat").string();
    ASSERT_TRUE(files_->writeDataToFile(std::string("one\0", 4), target));
    // Three bytes replace four. Overwriting in place without truncating would leave the old NUL at
    // the end and read back as four bytes.
    ASSERT_TRUE(files_->writeDataToFile("two", target));
    EXPECT_EQ(files_->getDataFromFile(target), "two");
    for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path())) {
        EXPECT_EQ(entry.path().filename(), "save.dat") << "temporary file left behind";
    }
}

TEST_F(FileUtilsTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    const std::string target = (root_ / "save.dat").string();
    ASSERT_TRUE(files_->writeDataToFile("previous contents", target));
    // The new text has 28 bytes, so each limit cuts the write short: before the first byte, after
    // one, and part way through.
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
    // With the limit off the same target can be written again, so the failed attempts left nothing
    // that blocks it.
    files_->setWriteFailureAfterBytesForTesting(-1);
    EXPECT_TRUE(files_->writeDataToFile("new", target));
    EXPECT_EQ(files_->getDataFromFile(target), "new");
}

TEST_F(FileUtilsTest, WriteIntoAFolderPathFails) {
    EXPECT_FALSE(files_->writeDataToFile("x", (root_ / "assets").string()));
    // The closing slash makes this a folder path even though no such folder exists.
    EXPECT_FALSE(files_->writeDataToFile("x", (root_ / "dir").string() + "/"));
    EXPECT_FALSE(files_->writeDataToFile("x", ""));
    // The refused write must not have put a file in the place of the folder.
    EXPECT_TRUE(fs::is_directory(root_ / "assets"));
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithSlash) {
    // The teardown does not restore the writable path, so the test keeps the old one and sets it
    // back itself.
    const std::string saved = files_->getWritablePath();
    files_->setWritablePath((root_ / "w").string());
    EXPECT_EQ(files_->getWritablePath(), (root_ / "w").string() + "/");
    files_->setWritablePath(saved);
    EXPECT_EQ(files_->getWritablePath().back(), '/');
}

TEST_F(FileUtilsTest, ReadFileSaysWhetherTheFileIsMissingOrUnreadable) {
    const std::string path = (root_ / "save.dat").string();
    FileUtils::Read missing = files_->readFile(path);
    EXPECT_TRUE(missing.isMissing());
    EXPECT_EQ(missing.status.step, FileUtils::Step::OPEN);

    // 5 + 1 + 5 bytes: the NUL in the middle has to survive, hence the length given on both sides.
    put(path, std::string("saved\0bytes", 11));
    const FileUtils::Read read = files_->readFile(path);
    EXPECT_TRUE(read.status.ok());
    EXPECT_EQ(read.data, std::string("saved\0bytes", 11));

    const FileUtils::Read folder = files_->readFile((root_ / "assets").string());
    EXPECT_EQ(folder.status.error, EISDIR);
    // Something is at the path, so a caller must be able to tell this from a file that was never
    // written.
    EXPECT_FALSE(folder.isMissing());
}

TEST_F(FileUtilsTest, ReadFileNeverLooksAlongTheSearchPaths) {
    put(root_ / "assets" / "data.dat", "an asset of the same name");
    // readFile takes the name as a path relative to the current folder, where this test expects no
    // data.dat. getDataFromFile finds the same name through the search paths.
    EXPECT_TRUE(files_->readFile("data.dat").isMissing());
    EXPECT_EQ(files_->getDataFromFile("data.dat"), "an asset of the same name");
}

// One injected fault. The step and error are handed to setFaultsForTesting and then expected back
// in the status.
struct ReadFaultCase {
    const char* name;
    FileUtils::Step step;
    int error;
};

class ReadFaultTest : public FileUtilsTest, public ::testing::WithParamInterface<ReadFaultCase> {};

// An I/O error or a refused open is a defined failure, never an exception out of the read.
TEST_P(ReadFaultTest, ReadsGiveNothingAndSayWhy) {
    const std::string path = (root_ / "assets" / "sheet.plist").string();
    put(path, std::string(200000, 'x'));  // more than one read's worth
    files_->setFaultsForTesting({{GetParam().step, GetParam().error, "sheet.plist"}});
    const FileUtils::Read read = files_->readFile(path);
    EXPECT_EQ(read.status.step, GetParam().step);
    EXPECT_EQ(read.status.error, GetParam().error);
    EXPECT_FALSE(read.isMissing());
    // The data stays empty rather than holding part of the 200000 bytes, so nobody mistakes a
    // cut-off file for a whole one.
    EXPECT_EQ(read.data, "");
    EXPECT_EQ(files_->getDataFromFile("sheet.plist"), "");
    EXPECT_EQ(read.status.describe(), std::strerror(GetParam().error));
    // Other files read on.
    put(root_ / "assets" / "other.plist", "fine");
    // The fault is still set here, but it names sheet.plist only.
    EXPECT_EQ(files_->getDataFromFile("other.plist"), "fine");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReadFaultTest,
    ::testing::Values(ReadFaultCase{"IoErrorWhileReading", FileUtils::Step::READ, EIO},
                      ReadFaultCase{"PermissionDenied", FileUtils::Step::OPEN, EACCES}),
    CaseName());

// One way for a write to fail, with what the target must hold afterwards.
struct WriteFaultCase {
    const char* name;
    FileUtils::Step step;
    int error;
    bool newFileInPlace;  // the failure came after the rename
};

class WriteFaultTest : public FileUtilsTest,
                       public ::testing::WithParamInterface<WriteFaultCase> {};

TEST_P(WriteFaultTest, ReportsTheFailingCallAndKeepsAWholeFile) {
    const std::string target = (root_ / "save.dat").string();
    ASSERT_TRUE(files_->writeFile("previous contents", target).ok());
    // Set only after the first write, which would otherwise fail as well and leave no previous
    // contents to keep.
    files_->setFaultsForTesting({{GetParam().step, GetParam().error, "save.dat"}});
    LogCapture logged;
    const FileUtils::Status status = files_->writeFile("new contents", target);
    EXPECT_EQ(status.step, GetParam().step);
    EXPECT_EQ(status.error, GetParam().error);
    EXPECT_FALSE(status.ok());
    // The target holds one complete text or the other, whichever step failed. The fault can stay
    // set because it concerns a step of writing, not of reading.
    EXPECT_EQ(files_->readFile(target).data,
              GetParam().newFileInPlace ? "new contents" : "previous contents");
    EXPECT_EQ(namesIn(root_), (std::set<std::string>{"assets", "save.dat"}))
        << "temporary file left behind";
    // Fatal on purpose, since back() on an empty vector is undefined.
    ASSERT_FALSE(logged.lines().empty());
    EXPECT_THAT(logged.lines().back(), ::testing::HasSubstr(target));
    EXPECT_THAT(logged.lines().back(), ::testing::HasSubstr(std::strerror(GetParam().error)));

    files_->setFaultsForTesting({});
    EXPECT_TRUE(files_->writeFile("recovered", target).ok());
    EXPECT_EQ(files_->readFile(target).data, "recovered");
}

// The cases follow the steps of one write in order. Up to the rename the target is untouched and
// keeps its old contents. When syncing the folder fails, the new file is already in place, so a
// failed status does not prove that the old data is still there.
INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaultTest,
    ::testing::Values(
        WriteFaultCase{"CannotCreateTheTemporary", FileUtils::Step::CREATE, EROFS, false},
        WriteFaultCase{"DiskFull", FileUtils::Step::WRITE, ENOSPC, false},
        WriteFaultCase{"IoErrorOnFsync", FileUtils::Step::SYNC, EIO, false},
        WriteFaultCase{"IoErrorOnClose", FileUtils::Step::CLOSE, EIO, false},
        WriteFaultCase{"IoErrorOnRename", FileUtils::Step::RENAME, EIO, false},
        WriteFaultCase{"IoErrorOnTheFoldersFsync", FileUtils::Step::FOLDER_SYNC, EIO, true}),
    CaseName());

TEST_F(FileUtilsTest, FaultsMeetOnlyThePathsTheyName) {
    files_->setFaultsForTesting({{FileUtils::Step::WRITE, ENOSPC, "save.dat"}});
    EXPECT_FALSE(files_->writeFile("x", (root_ / "save.dat").string()).ok());
    // Same folder and same step as the refused write, so only the file name can make the
    // difference.
    EXPECT_TRUE(files_->writeFile("x", (root_ / "device-id").string()).ok());
}

TEST_F(FileUtilsTest, MoveReplacesTheTargetAndSaysWhyItCouldNot) {
    const std::string from = (root_ / "save.dat").string();
    const std::string to = (root_ / "save.dat.aside").string();
    put(from, "unreadable");
    files_->setFaultsForTesting({{FileUtils::Step::MOVE, EACCES, "save.dat"}});
    const FileUtils::Status refused = files_->moveFile(from, to);
    EXPECT_EQ(refused.step, FileUtils::Step::MOVE);
    EXPECT_EQ(refused.error, EACCES);
    // A refused move leaves the source where it was, so nothing is lost and it can be tried again.
    EXPECT_TRUE(fs::exists(from));

    files_->setFaultsForTesting({});
    EXPECT_TRUE(files_->moveFile(from, to).ok());
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(files_->readFile(to).data, "unreadable");
    // The source has gone with the first move, so this error comes from the system and not from an
    // injected fault.
    EXPECT_EQ(files_->moveFile(from, to).error, ENOENT);
}

TEST_F(FileUtilsTest, LeftoverTemporariesOfGoneProcessesAreRemoved) {
    const std::string target = (root_ / "data.dat").string();
    put(target, "the save");
    // A process id past the kernel's limit (2^22) can never be running.
    put(target + ".tmp-4194305", "cut off");
    put(target + ".tmp-" + std::to_string(::getpid()), "an earlier process of the same id");
    put(target + ".tmp-1", "init is always running: it might be a game writing");
    put(target + ".tmp-notanumber", "not a name a write makes");
    put(root_ / "device-id.tmp-4194306", "another file's, cut off as well");
    put(root_ / ".tmp-4194305", "no file's");
    // Three of the six temporaries go: the two with impossible process ids that belong to a named
    // file, and the one with this process's own id. The device-id one goes although no device-id
    // file exists. Process 1 is running, and the other two names do not have the form of a file
    // name, ".tmp-" and a number.
    EXPECT_EQ(files_->removeLeftoverTemporaries(root_.string()), 3);
    EXPECT_EQ(namesIn(root_), (std::set<std::string>{"assets", "data.dat", "data.dat.tmp-1",
                                                     "data.dat.tmp-notanumber", ".tmp-4194305"}));
    EXPECT_EQ(files_->readFile(target).data, "the save");
}

TEST_F(FileUtilsTest, ListFolderNamesItsEntriesOrSaysWhyNot) {
    put(root_ / "a", "1");
    std::vector<std::string> names;
    ASSERT_TRUE(files_->listFolder(root_.string(), names).ok());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"a", "assets"}));
    EXPECT_EQ(files_->listFolder((root_ / "none").string(), names).error, ENOENT);
    // The vector held two names from the call before; a failed listing empties it instead of
    // leaving stale entries.
    EXPECT_TRUE(names.empty());
    // For a listing the fault is matched against the folder's own path, so it names the last part
    // of root_.
    files_->setFaultsForTesting({{FileUtils::Step::OPEN, EACCES, root_.filename().string()}});
    EXPECT_EQ(files_->listFolder(root_.string(), names).error, EACCES);
}

TEST_F(FileUtilsTest, RelativeWritablePathIsMadeAbsoluteOnce) {
    const std::string saved = files_->getWritablePath();
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is changed for one call only and
    // restored before the check. A path resolved later, on reading it back, would then come out
    // under the wrong folder.
    fs::current_path(root_);
    // The "." is dropped and "here/.." cancels out, which leaves saves/games; neither folder has
    // to exist.
    files_->setWritablePath("saves/./here/../games");
    fs::current_path(before);
    EXPECT_EQ(files_->getWritablePath(), (root_ / "saves" / "games").string() + "/");
    // Restored before the teardown deletes root_, or the shared instance would keep pointing into
    // a deleted folder.
    files_->setWritablePath(saved);
}

}  // namespace
}  // namespace engine
