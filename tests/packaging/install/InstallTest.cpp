// `cmake --install` into a scratch prefix: every file a desktop expects, accepted by the
// desktop's own validators, and a game that starts from there with the prefix's assets.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
#include "support/CaseName.h"

namespace {

namespace fs = std::filesystem;

// The status is the command's exit code, or -1 when it could not be started or did not exit
// normally. A check for 0 covers all these failures.
struct CommandResult {
    int status = -1;
    std::string output;  // standard output and error together
};

// Keeps spaces and special characters in a path from the shell. The text itself must not contain a
// single quote, which would end the quoting early.
std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// Runs the command in a shell and waits for its end. The redirection is appended to the text, so
// in a chain such as "cd / && game" it applies to the last command only.
CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t n = 0;
    // Reads until the pipe is closed, before pclose(): a command with much to say would otherwise
    // block on a full pipe or be cut off. The buffer has no terminator, hence the append by
    // length.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    const int status = ::pclose(pipe);
    // pclose() returns a wait status, not the exit code itself, so it has to be unpacked. A shell
    // ended by a signal has no exit code and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A file that cannot be opened gives an empty string and no error, so searches in the result fail
// as they should.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// One install per test program, into a prefix of its own process.
class Installed : public ::testing::Test {
protected:
    // gtest calls this before the first test of each suite, and the derived fixtures inherit it,
    // so their suites install anew after the teardown before them. Clearing the folder first keeps
    // leftovers from passing as installed files.
    static void SetUpTestSuite() {
        prefix_ = fs::temp_directory_path() / ("miravel-install-" + std::to_string(::getpid()));
        fs::remove_all(prefix_);
        install_ = runCommand(quoted(MIRAVEL_CMAKE) + " --install " + quoted(MIRAVEL_BINARY_DIR) +
                              " --prefix " + quoted(prefix_.string()));
    }
    static void TearDownTestSuite() { fs::remove_all(prefix_); }

    // The install result is judged here, before each test: a failed install stops the test body
    // and shows its output, instead of a row of missing files.
    void SetUp() override { ASSERT_EQ(install_.status, 0) << install_.output; }

    // The install folders must be relative paths. Joining an absolute one would drop the prefix,
    // and the tests would look at the system's own folders.
    static fs::path bin() { return prefix_ / MIRAVEL_INSTALL_BINDIR; }
    static fs::path data() { return prefix_ / MIRAVEL_INSTALL_DATADIR; }
    static fs::path desktopFile() {
        return data() / "applications" / (std::string(MIRAVEL_APP_ID) + ".desktop");
    }
    static fs::path metainfo() {
        return data() / "metainfo" / (std::string(MIRAVEL_APP_ID) + ".metainfo.xml");
    }
    // For 128 this is icons/hicolor/128x128/apps below the data folder, with the application id as
    // file name, as icon themes look it up.
    static fs::path icon(int size) {
        const std::string side = std::to_string(size);
        return data() / "icons/hicolor" / (side + "x" + side) / "apps" /
               (std::string(MIRAVEL_APP_ID) + ".png");
    }

    static fs::path prefix_;
    static CommandResult install_;
};

fs::path Installed::prefix_;
// Starts with status -1, so SetUp() fails unless an install has really run.
CommandResult Installed::install_;

TEST_F(Installed, TheGameAndItsAssetsAreInTheirFolders) {
    const fs::path game = bin() / "miravel";
    ASSERT_TRUE(fs::is_regular_file(game));
    // Returns 0 when this process may execute the file. Folders can pass this too, hence the check
    // for a regular file before it.
    EXPECT_EQ(::access(game.c_str(), X_OK), 0);
    const fs::path assets = data() / "miravel";
    for (const char* bucket : {"mdpi", "hdpi", "xhdpi"}) {
        SCOPED_TRACE(bucket);
        EXPECT_TRUE(fs::is_regular_file(assets / bucket / "tidewell_0.plist"));
        EXPECT_TRUE(fs::is_regular_file(assets / bucket / "zantroke_28.fnt"));
    }
    EXPECT_TRUE(fs::is_directory(assets / "sound"));
    EXPECT_TRUE(fs::is_regular_file(assets / "icon.png"));
}

TEST_F(Installed, TheLicencesOfTheGameAndOfItsFontsComeAlong) {
    const fs::path doc = prefix_ / MIRAVEL_INSTALL_DOCDIR;
    EXPECT_NE(readFile(doc / "LICENSE").find("MIT License"), std::string::npos);
    for (const char* font : {"LICENSE.LeagueSpartan.txt", "LICENSE.ComicNeue.txt"}) {
        SCOPED_TRACE(font);
        EXPECT_NE(readFile(doc / font).find("SIL OPEN FONT LICENSE Version 1.1"),
                  std::string::npos);
    }
}

TEST_F(Installed, TheDesktopFilePassesDesktopFileValidate) {
    // A missing tool fails the test and does not skip it, so the validation cannot drop out
    // unnoticed.
    ASSERT_STRNE(MIRAVEL_DESKTOP_FILE_VALIDATE, "")
        << "desktop-file-validate is missing (deps/debian-packages-test.txt installs it)";
    ASSERT_TRUE(fs::is_regular_file(desktopFile()));
    const CommandResult result =
        runCommand(quoted(MIRAVEL_DESKTOP_FILE_VALIDATE) + " " + quoted(desktopFile().string()));
    EXPECT_EQ(result.status, 0) << result.output;
    // Warnings need not change the exit status, so the output has to be empty as well.
    EXPECT_EQ(result.output, "");
}

TEST_F(Installed, TheDesktopFileStartsTheInstalledGameWithTheThemeIcon) {
    const std::string entry = readFile(desktopFile());
    // The line breaks on both sides make this match the whole line: neither TryExec=miravel nor an
    // Exec with arguments would do. Without a path, the desktop finds the game through PATH.
    EXPECT_NE(entry.find("\nExec=miravel\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" MIRAVEL_APP_ID "\n"), std::string::npos) << entry;
    EXPECT_TRUE(fs::is_regular_file(bin() / "miravel"));
}

TEST_F(Installed, TheMetainfoPassesAppstreamValidate) {
    ASSERT_STRNE(MIRAVEL_APPSTREAMCLI, "")
        << "appstreamcli is missing (deps/debian-packages-test.txt installs appstream)";
    ASSERT_TRUE(fs::is_regular_file(metainfo()));
    // Without network access the result does not depend on whether the linked pages can be
    // reached.
    const CommandResult file = runCommand(quoted(MIRAVEL_APPSTREAMCLI) + " validate --no-net " +
                                          quoted(metainfo().string()));
    EXPECT_EQ(file.status, 0) << file.output;
    // The whole tree too: the metainfo with the desktop file it launches.
    const CommandResult tree = runCommand(quoted(MIRAVEL_APPSTREAMCLI) +
                                          " validate-tree --no-net " + quoted(prefix_.string()));
    EXPECT_EQ(tree.status, 0) << tree.output;
}

TEST_F(Installed, TheMetainfoDescribesThisVersionAndLaunchesTheDesktopFile) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(metainfo().c_str()));
    const pugi::xml_node component = document.child("component");
    // A missing element reads as an empty value in pugixml, so it shows as a mismatch here and
    // below, not as a crash.
    EXPECT_STREQ(component.child_value("id"), MIRAVEL_APP_ID);
    // Must be the bare file name of the desktop file, the application id with .desktop after it.
    EXPECT_EQ(std::string(component.child_value("launchable")), desktopFile().filename().string());
    // Releases are listed newest first; a version bump without its release entry fails here.
    EXPECT_STREQ(component.child("releases").child("release").attribute("version").value(),
                 MIRAVEL_VERSION);
}

class InstalledIcon : public Installed, public ::testing::WithParamInterface<int> {};

TEST_P(InstalledIcon, IsASquarePictureOfItsSizeInTheHicolorTheme) {
    const int size = GetParam();
    engine::Image image;
    ASSERT_TRUE(image.initWithPngFile(icon(size).string())) << icon(size) << image.getError();
    // The folder name promises this size, and only the picture itself can show that it is kept.
    EXPECT_EQ(image.getWidth(), size);
    EXPECT_EQ(image.getHeight(), size);
    // The round button: opaque in the middle, clear in the corners.
    EXPECT_EQ(image.getPixel(size / 2, size / 2) & 0xffu, 0xffu);
    // The lowest byte of a pixel is its alpha.
    EXPECT_EQ(image.getPixel(0, 0) & 0xffu, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledIcon, ::testing::Values(16, 24, 32, 48, 64, 128, 256, 512),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives case names such as px16 and px512.
                             return "px" + std::to_string(info.param);
                         });

TEST_F(Installed, TheWindowShowsTheSameIconAsTheDesktop) {
    // Compares the files byte for byte. That both exist is tested elsewhere: the asset by the
    // first test, the theme icon by the px128 case.
    EXPECT_EQ(readFile(data() / "miravel" / "icon.png"), readFile(icon(128)));
}

struct Start {
    const char* name;
    bool installed;  // the prefix's binary, else the build tree's
};

class StartsHeadless : public Installed, public ::testing::WithParamInterface<Start> {};

TEST_P(StartsHeadless, FromItsOwnFolderWithEveryAssetFound) {
    const fs::path game =
        GetParam().installed ? bin() / "miravel" : fs::path(MIRAVEL_BINARY_DIR) / "miravel";
    // Lies inside the prefix, so the teardown removes it and no real player's save is touched.
    const fs::path dataDir = prefix_ / "player-data";
    // Started from elsewhere: the assets are found from the binary, not the working folder.
    const CommandResult result =
        runCommand("cd / && " + quoted(game.string()) + " --headless --frames 30 --data-dir " +
                   quoted(dataDir.string()));
    EXPECT_EQ(result.status, 0) << result.output;
    // The exit status alone is not enough: the messages searched for here would tell of an asset
    // that is missing although the game ran to its end.
    EXPECT_EQ(result.output.find("not found"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("no sprite frame"), std::string::npos) << result.output;
    EXPECT_TRUE(fs::is_regular_file(dataDir / "data.dat")) << "the game saved its opening board";
}

INSTANTIATE_TEST_SUITE_P(Binaries, StartsHeadless,
                         ::testing::Values(Start{"Installed", true}, Start{"BuildTree", false}),
                         CaseName());

}  // namespace
