// Runs the builder program itself: reproducible output, clean failure, stale parts removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "tools/common/OutputFile.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder for one test, removed afterwards.
class ScratchDir {
public:
    // The tag keeps two folders of one test apart and the process id keeps parallel runs apart.
    // Leftovers under the same name are deleted first, so a test starts with an empty folder.
    explicit ScratchDir(const std::string& tag)
        : path_(fs::temp_directory_path() /
                ("miravel_sheets_" + tag + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal through ec instead of throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// Runs the tool through the shell, so callers must put quotes around paths in the arguments.
// Returns 0 only for a normal exit with code 0; its output is discarded, so the exit code is all a
// test learns from the call.
int runBuilder(const std::string& arguments) {
    // Leak checking is off for the child: the rendering libraries keep caches until exit.
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 \"" MIRAVEL_SHEETS_TOOL "\" " + arguments + " >/dev/null 2>&1";
    // std::system gives a wait status, not an exit code, so it has to be unpacked with the macros.
    // Anything but a normal exit becomes -1.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> filesIn(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            // Keys are relative to the folder, so trees built in two different places can be
            // compared name by name.
            files[fs::relative(entry.path(), dir).string()] =
                tools::OutputFile::read(entry.path().string());
        }
    }
    return files;
}

}  // namespace

TEST(BuilderRun, SameSourcesGiveByteIdenticalOutputs) {
    // Two separate folders make the second run write everything itself rather than find the first
    // run's files in place.
    ScratchDir first("first"), second("second");
    const std::string art = "--art \"" MIRAVEL_SOURCE_DIR "/art\" --scale 1 --out ";
    ASSERT_EQ(runBuilder("build " + art + "\"" + first.str() + "\""), 0);
    ASSERT_EQ(runBuilder("build " + art + "\"" + second.str() + "\""), 0);
    const auto a = filesIn(first.str());
    const auto b = filesIn(second.str());
    // An empty result would let the loops below pass without comparing anything.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.count("tidewell_0.plist"), 1u);
    EXPECT_EQ(a.count("crystal_n.pvr.ccz"), 1u);
    // Equal counts, together with each name of the first run being found in the second, mean both
    // runs made the same set of files.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_EQ(b.count(name), 1u) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between runs";
    }
    // And the build's own mdpi bucket came from the same sources.
    for (const auto& [name, bytes] : a) {
        // The runs above use scale 1, which is the scale of the mdpi bucket, so the bytes must
        // match. The build's assets have to exist before this test runs.
        EXPECT_TRUE(bytes == tools::OutputFile::read(MIRAVEL_BINARY_DIR "/assets/mdpi/" + name))
            << name << " differs from the built asset";
    }
}

TEST(BuilderRun, StaleMainPartsAreRemoved) {
    ScratchDir out("stale");
    // Plants a part numbered 7, beyond what the current art fills, as if an earlier build had
    // needed more sheets. The test relies on the art packing into fewer than eight parts.
    ASSERT_TRUE(tools::OutputFile::writeIfChanged(out.str() + "/tidewell_7.plist", "old"));
    ASSERT_TRUE(tools::OutputFile::writeIfChanged(out.str() + "/tidewell_7.pvr.ccz", "old"));
    ASSERT_EQ(runBuilder("build --art \"" MIRAVEL_SOURCE_DIR "/art\" --scale 1 --out \"" +
                         out.str() + "\""),
              0);
    // Shows that the build did write its own parts and did not merely empty the folder.
    EXPECT_TRUE(fs::exists(out.str() + "/tidewell_0.plist"));
    EXPECT_FALSE(fs::exists(out.str() + "/tidewell_7.plist"));
    EXPECT_FALSE(fs::exists(out.str() + "/tidewell_7.pvr.ccz"));
}

TEST(BuilderRun, BadInputFailsWithAnExitCode) {
    ScratchDir out("bad");
    ScratchDir art("badart");
    EXPECT_NE(runBuilder("build --art /nonexistent --scale 1 --out \"" + out.str() + "\""), 0);
    EXPECT_NE(runBuilder("frobnicate"), 0);
    // No output folder is given here, so the command is incomplete, and the art folder is still
    // empty.
    EXPECT_NE(runBuilder("build --art \"" + art.str() + "\""), 0);
    // A list naming a source that does not exist.
    ASSERT_TRUE(tools::OutputFile::writeIfChanged(art.str() + "/frames.txt",
                                                  "[main]\ngrid/grid 10 10 missing.svg\n"));
    EXPECT_NE(runBuilder("build --art \"" + art.str() + "\" --scale 1 --out \"" + out.str() + "\""),
              0);
    // Broken SVG.
    ASSERT_TRUE(tools::OutputFile::writeIfChanged(art.str() + "/frames.txt",
                                                  "[main]\ngrid/grid 10 10 broken.svg\n"));
    // The frame list is now valid and its source exists, so the unclosed markup is what has to
    // make the run fail.
    ASSERT_TRUE(tools::OutputFile::writeIfChanged(art.str() + "/broken.svg", "<svg><g></svg"));
    EXPECT_NE(runBuilder("build --art \"" + art.str() + "\" --scale 1 --out \"" + out.str() + "\""),
              0);
    // All the failing runs that were given this folder share it, so one check at the end covers
    // them: none may leave a first main sheet behind.
    EXPECT_FALSE(fs::exists(out.str() + "/tidewell_0.plist"));
}
