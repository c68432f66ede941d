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
    EXPECT_EQ(AssetRoot::find(under(layout.binaryFolder) + "/"), under(layout.expected));
}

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
        Layout{"NeitherGivesTheBuildTreeFolder", {}, {}, "somewhere/bin", "somewhere/bin/assets/"}),
    CaseName());

TEST(AssetRoot, CandidatesAreBesideTheBinaryThenInTheDataFolder) {
    EXPECT_EQ(
        AssetRoot::candidates("/opt/miravel/bin/"),
        (std::vector<std::string>{"/opt/miravel/bin/assets/", "/opt/miravel/share/miravel/"}));
    EXPECT_EQ(
        AssetRoot::candidates("/opt/miravel/bin"),
        (std::vector<std::string>{"/opt/miravel/bin/assets/", "/opt/miravel/share/miravel/"}));
}

TEST(AssetRoot, TheRunningBinarysFolderEndsWithASlash) {
    const std::string folder = AssetRoot::executableDirectory();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
