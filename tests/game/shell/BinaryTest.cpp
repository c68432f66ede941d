// The real miravel binary, run headless with scripts: exit statuses, output, determinism.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/GLViewSDL.h"
#include "support/ScratchCommand.h"

namespace {

namespace fs = std::filesystem;

// The macros must expand to string literals, because the paths are joined at compile time. The
// binary's path goes into shell commands without quotes, so it has to be a single shell word.
const std::string BINARY = MIRAVEL_BINARY_DIR "/miravel";
const std::string GOLDEN_DIR = MIRAVEL_SOURCE_DIR "/tests/game/shell/golden";

using ProcessResult = testsupport::CommandOutcome;
using testsupport::readWholeFile;

// Splits on newlines and drops them. A final newline adds no empty entry: "a\nb\n" gives two lines
// and "" gives none, so the tests can take the number of lines as the number of dumps.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        lines.push_back(line);
    }
    return lines;
}

/// A fresh folder per test (see ScratchCommandTest), the binary run from the shell.
class BinaryTest : public testsupport::ScratchCommandTest {
protected:
    BinaryTest() : ScratchCommandTest("miravel-binary") {}

    /// Runs the binary with `arguments` (shell words), standard input from `input` when given,
    /// in the working folder `workingDir` (the test's own when empty).
    ProcessResult run(const std::string& arguments, const std::string& input = "",
                      const fs::path& workingDir = {}) {
        std::string command = BINARY + " " + arguments;
        if (!workingDir.empty()) {
            // The cd happens in the same shell command, so it affects only this run and not the
            // test process. With && a failed cd gives a non-zero status and the binary is not
            // started in the wrong folder.
            command = "cd '" + workingDir.string() + "' && " + command;
        }
        return runCommand(command, input);
    }

    std::string script(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the path is handed to the binary.
        std::ofstream(path) << text;
        return path.string();
    }

    /// A headless game with its own data directory, a fixed device id and a fixed day.
    std::string game(const std::string& dataName, int seed) {
        // Two runs with the same `dataName` in one test share a data directory, and the later one
        // finds the earlier one's save. The path is in single quotes for the shell; callers add
        // further options with a leading space.
        return "--headless --day 2024-01-01 --seed " + std::to_string(seed) +
               " --device-id test-device --data-dir '" + (dir_ / dataName).string() + "'";
    }
};

TEST_F(BinaryTest, ScriptedGamePrintsItsDumps) {
    // Three dumps are written but two are expected: `quit` ends the script, so the dump after it
    // must print nothing.
    const std::string path = script("game.script",
                                    "wait 0.5\nsettle\ndump\nswipe -150 0\nsettle\nkey right\n"
                                    "settle\ndump\nquit\ndump\n");
    const ProcessResult result = run(game("data", 3) + " --script '" + path + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = splitLines(result.out);
    // Has to be an ASSERT: with fewer lines, the indexing below would read past the end of the
    // vector.
    ASSERT_EQ(lines.size(), 2u) << result.out;
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    const nlohmann::json last = nlohmann::json::parse(lines[1]);
    EXPECT_FALSE(first["main_busy"].get<bool>());
    EXPECT_FALSE(first["grid"].empty());  // a new game deals its opening gems
    EXPECT_GT(last["frame"].get<std::uint64_t>(), first["frame"].get<std::uint64_t>());
    EXPECT_GT(last["time"].get<double>(), first["time"].get<double>());
    // The data directory was created, and the game wrote into it.
    EXPECT_TRUE(fs::is_directory(dir_ / "data"));
}

TEST_F(BinaryTest, ScriptFromStandardInputAndSettleWaitsForTheGame) {
    const ProcessResult result = run(game("data", 3) + " --script -", "dump\nsettle\ndump\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = splitLines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    // Before the first frame there is no game yet; settle waits until it is up and still.
    const nlohmann::json before = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(before["frame"].get<int>(), 0);
    EXPECT_TRUE(before["grid"].is_null());
    const nlohmann::json after = nlohmann::json::parse(lines[1]);
    EXPECT_FALSE(after["grid"].empty());
    EXPECT_FALSE(after["main_busy"].get<bool>());
    EXPECT_GT(after["frame"].get<int>(), 31);  // the splash frame and the whole fade
}

// The back key on the menu ends the game: the script stops there, as a player's session
// would, with status 0 and the game saved; the commands after it are not run.
TEST_F(BinaryTest, TheBackKeyOnTheMenuEndsTheScriptedGame) {
    // The first dump sees no panel. The first back key opens panel 0, which the second dump
    // reports as [0]. The second back key ends the game, so the third dump and the wait never run
    // and two lines come out, not three.
    const std::string path =
        script("end.script", "settle\ndump\nkey back\nsettle\ndump\nkey back\ndump\nwait 5\n");
    const ProcessResult result = run(game("data", 3) + " --frames 600 --script '" + path + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = splitLines(result.out);
    ASSERT_EQ(lines.size(), 2u) << result.out;
    EXPECT_EQ(nlohmann::json::parse(lines[0])["modals"], nlohmann::json::array());
    EXPECT_EQ(nlohmann::json::parse(lines[1])["modals"], nlohmann::json::array({0}));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "data.dat"));
}

TEST_F(BinaryTest, BadScriptLineExitsWithStatusTwoBeforeTheGameStarts) {
    const std::string path = script("bad.script", "dump\n# fine so far\nteleport 3 4\n");
    const ProcessResult result = run(game("data", 3) + " --script '" + path + "'");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "line 3: unknown command 'teleport'\n");
}

TEST_F(BinaryTest, MissingScriptFileIsAnError) {
    const ProcessResult result =
        run(game("data", 3) + " --script '" + (dir_ / "none.script").string() + "'");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot read the script"), std::string::npos) << result.err;
}

TEST_F(BinaryTest, CommandLineUsage) {
    struct Case {
        std::string arguments;
        int status;
        std::string says;  // part of the output or the error
    };
    const std::string data = " --data-dir '" + (dir_ / "data").string() + "'";
    // Usage errors give status 2 and name the option or the expected form. 18446744073709551617 is
    // 2^64 + 1: a parser that let a 64-bit count wrap would read it as 1 and accept it. 1969-12-31
    // is the day before the calendar starts. The last row has no text to look for, since an empty
    // string is found in any output; there only the status counts.
    const std::vector<Case> cases{
        {"--help", 0, "--script"},
        {"--version", 0, "miravel "},
        {"--headless" + data, 2, "--headless needs --script FILE or --frames N"},
        {"--headless --frames 3 --screenshot x.png" + data, 2, "--screenshot needs the window"},
        {"--headless --frames 3 --size 0x800" + data, 2, "WIDTHxHEIGHT"},
        {"--headless --frames 3 --size 450by800" + data, 2, "WIDTHxHEIGHT"},
        {"--headless --frames 3 --seed -4" + data, 2, "--seed"},
        {"--headless --frames 3 --seed many" + data, 2, "--seed"},
        {"--headless --frames 3 --day 1969-12-31" + data, 2, "--day"},
        {"--headless --frames 3 --day tomorrow" + data, 2, "--day"},
        {"--headless --frames 0" + data, 2, "--frames"},
        {"--headless --frames 5184001" + data, 2, "--frames"},
        {"--headless --frames 18446744073709551617" + data, 2, "--frames"},
        {"--headless --no-such-option" + data, 2, "no-such-option"},
        {"--headless --frames 5 --size 1080x1920" + data, 0, ""},
    };
    for (const Case& c : cases) {
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.err;
        // Both streams are searched together because help goes to standard output and complaints
        // go to standard error. EXPECT lets the remaining rows run after one fails.
        EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
            << c.arguments << "\nout: " << result.out << "\nerr: " << result.err;
    }
}

TEST_F(BinaryTest, HelpNamesEveryControlAndTheWindowsRealSize) {
    const ProcessResult result = run("--help");
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* control :
         {"Arrow keys", "W A S D", "h j k l", "Mouse", "Escape", "Backspace", "F11", "Alt+Enter",
          "Ctrl+Q", "Game controller", "d-pad", "left stick", "B or Back"}) {
        EXPECT_NE(result.out.find(control), std::string::npos) << control << "\n" << result.out;
    }
    // The sizes it prints are the window's own.
    const auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
    using Window = engine::GLViewSDL;
    // The numbers come from the window class, so a changed constant that the help text does not
    // follow fails here.
    EXPECT_NE(result.out.find("default " + size(Window::DEFAULT_WIDTH, Window::DEFAULT_HEIGHT)),
              std::string::npos);
    EXPECT_NE(result.out.find(size(Window::MIN_WIDTH, Window::MIN_HEIGHT)), std::string::npos);
}

TEST_F(BinaryTest, DataDirectoryDefaultsUnderXdgDataHomeElseHome) {
    const fs::path home = dir_ / "home";
    const fs::path xdg = dir_ / "xdg";
    // No --data-dir here, so the binary has to choose the folder itself. The command is built by
    // hand instead of through run() because the env assignments must come before the binary's
    // path.
    const std::string tail = " " + BINARY + " --headless --frames 2 --device-id test-device";
    const std::string withXdg =
        "env HOME='" + home.string() + "' XDG_DATA_HOME='" + xdg.string() + "'" + tail;
    ASSERT_EQ(std::system((withXdg + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(xdg / "miravel"));
    // Shows that XDG_DATA_HOME wins outright, and also that the folder is still absent, so its
    // presence after the second run can only come from that run.
    EXPECT_FALSE(fs::exists(home / ".local/share/miravel"));

    // The -u removes a value inherited from the developer's own session, which would otherwise
    // hide the fallback to HOME.
    const std::string withHome = "env -u XDG_DATA_HOME HOME='" + home.string() + "'" + tail;
    ASSERT_EQ(std::system((withHome + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(home / ".local/share/miravel"));
}

// A relative --data-dir names the same folder on every start from the same working folder:
// the second start resumes the first one's game instead of dealing a new one over it.
TEST_F(BinaryTest, RelativeDataDirectoryResumesTheSameGame) {
    // The options are spelled out because game() would pass an absolute data directory. Both runs
    // get `dir_` as their working folder, against which "saves" is resolved.
    const std::string options = "--headless --seed 5 --device-id test-device --data-dir saves";
    const ProcessResult first =
        run(options + " --script -", "settle\nswipe -150 0\nsettle\ndump\n", dir_);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(fs::exists(dir_ / "saves" / "data.dat"));

    // The seed is the same as before, so a newly dealt game would show the opening board. The
    // swipe in the first run is what tells a resumed game from a new one.
    const ProcessResult second = run(options + " --script -", "settle\ndump\n", dir_);
    ASSERT_EQ(second.status, 0) << second.err;
    // The whole output is parsed as one document, which works only because each script dumps once;
    // a second dump would make the parser throw.
    const nlohmann::json played = nlohmann::json::parse(first.out);
    const nlohmann::json resumed = nlohmann::json::parse(second.out);
    EXPECT_EQ(resumed["grid"], played["grid"]);
    EXPECT_EQ(resumed["statistic"], played["statistic"]);
}

TEST_F(BinaryTest, UnusableDataDirectoryIsAnErrorBeforeAnyGame) {
    struct Case {
        std::string directory;
        std::string says;
    };
    std::ofstream(dir_ / "plain") << "not a folder";
    fs::create_directories(dir_ / "folder-save" / "data.dat");
    // Each row fails at a different point: the path is a file, the path cannot be created because
    // its parent is a file, the save's own name is taken by a folder, or no file can be created
    // inside. All of them give status 1, unlike the 2 of a usage error.
    const std::vector<Case> cases{
        {(dir_ / "plain").string(), "not a folder"},
        {(dir_ / "plain" / "below").string(), "cannot make the data directory"},
        {(dir_ / "folder-save").string(), "data.dat is a folder"},
        // A folder the system keeps for itself: readable, but no file can be made in it.
        {"/sys", "cannot write to the data directory /sys/"},
    };
    for (const Case& c : cases) {
        const ProcessResult result =
            run("--headless --frames 2 --device-id test-device --data-dir '" + c.directory + "'");
        EXPECT_EQ(result.status, 1) << c.directory << "\n" << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << c.directory << "\n" << result.err;
        EXPECT_EQ(result.out, "");
    }
    // The folder in the save's place must be refused, not cleared away to make room.
    EXPECT_TRUE(fs::is_directory(dir_ / "folder-save" / "data.dat"));
}

TEST_F(BinaryTest, SameSeedSameGame) {
    const std::string path = script("game.script", readWholeFile(GOLDEN_DIR + "/opening.script"));
    const ProcessResult first = run(game("first", 11) + " --script '" + path + "'");
    // The second run needs its own data directory. In the first one's it would resume the saved
    // game, and the dumps would differ although the seed is the same.
    const ProcessResult second = run(game("second", 11) + " --script '" + path + "'");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // Two empty outputs would also be equal, so the comparison above proves something only
    // together with this.
    EXPECT_FALSE(first.out.empty());
}

/// The dumps of a short scripted game, pinned. When the game's behaviour changes on purpose,
/// regenerate the expected file with the command this test prints.
TEST_F(BinaryTest, GoldenScriptedGame) {
    const std::string scriptPath = GOLDEN_DIR + "/opening.script";
    const std::string expectedPath = GOLDEN_DIR + "/opening.expected";
    // Seed, day, device id and script must stay the same as in the command printed below, or the
    // regenerated file would not match what this test runs.
    const std::string arguments =
        "--headless --seed 42 --day 2024-01-01 --device-id golden-device --data-dir '" +
        (dir_ / "data").string() + "' --script '" + scriptPath + "'";
    const ProcessResult result = run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;

    const std::vector<std::string> actual = splitLines(result.out);
    const std::vector<std::string> expected = splitLines(readWholeFile(expectedPath));
    if (actual == expected) {
        return;
    }
    std::ostringstream diff;
    // Going up to the longer list reports missing and extra dumps as well. With three expected and
    // two printed, i = 2 reports dump 3 with "<no line>" as the actual text.
    const std::size_t lines = std::max(actual.size(), expected.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string want = i < expected.size() ? expected[i] : "<no line>";
        const std::string got = i < actual.size() ? actual[i] : "<no line>";
        if (want != got) {
            diff << "dump " << (i + 1) << ":\n  - expected " << want << "\n  + actual   " << got
                 << "\n";
        }
    }
    // The printed command uses a fresh temporary data directory, so the new dumps start from a new
    // game and not from a save left by an earlier run.
    ADD_FAILURE() << "The scripted game's dumps changed.\n"
                  << diff.str()
                  << "If the change is intended, regenerate the expected dumps from the source "
                     "directory with:\n  d=$(mktemp -d) && build/dev/miravel --headless --seed 42 "
                     "--day 2024-01-01 --device-id golden-device --data-dir \"$d\" --script "
                     "tests/game/shell/golden/opening.script > "
                     "tests/game/shell/golden/opening.expected; rm -rf \"$d\"";
}

}  // namespace
