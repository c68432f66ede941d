// Where the game looks for its assets: beside the binary in a build tree, in the install
// prefix's data folder once installed.

#include "shell/AssetRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/CaseName.h"

namespace {

namespace fs = std::filesystem;

// One folder layout and the answer it must give, with paths relative to the scratch root. For a
// binary in usr/bin the places looked in are usr/bin/assets/ and usr/share/miravel/.
struct Layout {
    const char* name;
    std::vector<const char*> folders;  // made under the scratch root
    std::vector<const char*> files;
    const char* binaryFolder;  // where the binary is, under the root
    const char* expected;      // the asset root found, under the root
};

class AssetRootTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; clearing first removes what an interrupted run left behind.
        root_ = fs::temp_directory_path() / ("miravel-asset-root-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string under(const char* relative) const { return (root_ / relative).string(); }

    fs::path root_;
};

TEST_P(AssetRootTest, FindsTheFolderBesideOrUnderThePrefix) {
    const Layout& layout = GetParam();
    for (const char* folder : layout.folders) {
        fs::create_directories(under(folder));
    }
    for (const char* file : layout.files) {
        std::ofstream(under(file)) << "not a folder";
    }
    fs::create_directories(under(layout.binaryFolder));
    // The answer is compared as text, so the expected paths need their closing slash.
    EXPECT_EQ(AssetRoot::find(under(layout.binaryFolder) + "/"), under(layout.expected));
}

// Together the rows fix an order of preference. A folder with the complete assets comes first,
// even when it is the later candidate; failing that, the first candidate that exists as a folder;
// failing both, the folder beside the binary, though it is not there. The mdpi folders of the
// first two rows hold no sheet, so those rows are decided by existence alone.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AssetRootTest,
    ::testing::Values(
        Layout{"BuildTree", {"build/dev/assets/mdpi"}, {}, "build/dev", "build/dev/assets/"},
        Layout{"Installed", {"usr/share/miravel/mdpi"}, {}, "usr/bin", "usr/share/miravel/"},
        Layout{"BuildTreeWinsOverAnInstallBesideIt",
               {"prefix/bin/assets", "prefix/share/miravel"},
               {},
               "prefix/bin",
               "prefix/bin/assets/"},
        Layout{"AFileIsNoFolder",
               {"usr/share/miravel"},
               {"usr/bin/assets"},
               "usr/bin",
               "usr/share/miravel/"},
        Layout{"NeitherGivesTheBuildTreeFolder", {}, {}, "somewhere/bin", "somewhere/bin/assets/"},
        // A stray empty folder beside an installed binary does not hide the real assets.
        Layout{"TheFolderHoldingTheAssetsWins",
               {"usr/bin/assets", "usr/share/miravel/mdpi", "usr/share/miravel/hdpi",
                "usr/share/miravel/xhdpi"},
               {"usr/share/miravel/mdpi/splash.plist", "usr/share/miravel/hdpi/splash.plist",
                "usr/share/miravel/xhdpi/splash.plist"},
               "usr/bin",
               "usr/share/miravel/"}),
    CaseName());

// Builds the asset folder up step by step and expects a yes only at the last one, when mdpi, hdpi
// and xhdpi each have their splash.plist. The files here hold a bare tag, so their presence is
// enough and real sheets are not needed.
TEST(AssetRoot, HoldsTheAssetsOnlyWithEveryBucketsFirstSheet) {
    const fs::path root =
        fs::temp_directory_path() / ("miravel-asset-holds-" + std::to_string(::getpid()));
    fs::remove_all(root);
    EXPECT_FALSE(AssetRoot::holdsAssets(root.string()));  // no folder at all
    for (const char* bucket : {"mdpi", "hdpi"}) {
        fs::create_directories(root / bucket);
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the next check.
        std::ofstream(root / bucket / "splash.plist") << "<plist/>";
    }
    EXPECT_FALSE(AssetRoot::holdsAssets(root.string()));  // xhdpi missing
    fs::create_directories(root / "xhdpi");
    EXPECT_FALSE(AssetRoot::holdsAssets(root.string()));  // its sheet missing
    std::ofstream(root / "xhdpi" / "splash.plist") << "<plist/>";
    EXPECT_TRUE(AssetRoot::holdsAssets(root.string()));
    // This one needs the build to have put its assets beside the binaries first.
    EXPECT_TRUE(AssetRoot::holdsAssets(MIRAVEL_BINARY_DIR "/assets/"));  // the build's own
    fs::remove_all(root);
}

TEST(AssetRoot, TheMissingAssetsMessageNamesEveryFolderLookedIn) {
    const std::string message = AssetRoot::missingMessage("/opt/miravel/bin/");
    EXPECT_NE(message.find("/opt/miravel/bin/assets/"), std::string::npos) << message;
    EXPECT_NE(message.find("/opt/miravel/share/miravel/"), std::string::npos) << message;
    // The message has to stay on one line.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST(AssetRoot, CandidatesAreBesideTheBinaryThenInTheDataFolder) {
    EXPECT_EQ(
        AssetRoot::candidates("/opt/miravel/bin/"),
        (std::vector<std::string>{"/opt/miravel/bin/assets/", "/opt/miravel/share/miravel/"}));
    // The same folder without its closing slash must give the same two paths. The data folder is
    // reached by going up one level from bin, then down into share/miravel.
    EXPECT_EQ(
        AssetRoot::candidates("/opt/miravel/bin"),
        (std::vector<std::string>{"/opt/miravel/bin/assets/", "/opt/miravel/share/miravel/"}));
}

// Asks about the test binary itself, so only the form of the answer can be checked, not a fixed
// path.
TEST(AssetRoot, TheRunningBinarysFolderEndsWithASlash) {
    const std::string folder = AssetRoot::executableDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
