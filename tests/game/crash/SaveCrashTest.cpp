// The save against sudden death: the real miravel binary plays a scripted game in a scratch
// data directory and is killed with SIGKILL at random moments, over and over. After every kill
// the save on disk must be a whole save of the game, and the next start must resume exactly
// that save (never a new game, never a save moved aside as unreadable) and clear what the
// killed process left half written.
//
// `./run test` runs a few dozen kills. As a soak, the same program takes a count and a seed:
//
//     build/dev/tests/game/crash/test_game_crash --kills 2000
//     build/dev/tests/game/crash/test_game_crash --kills 200 --seed 1234   # replay a run
//
// Every run prints its seed; a failure keeps the scratch directory and names it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MessageProto/message.pb.h"
#include "persistence/StateRecordGuard.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string BINARY = MIRAVEL_BINARY_DIR "/miravel";
constexpr const char* DEVICE = "crash-device-0b9e";

struct Settings {
    int kills = 30;
    std::optional<unsigned> seed;
    /// Kills land this long after the start, at most: the start-up (about 50 ms here) and
    /// some dozens of saves after it.
    int maxDelayMs = 120;
};
Settings settings;

std::string scramble(const std::string& bytes) {
    const std::string key = DEVICE;
    std::string out = bytes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    }
    return out;
}

int today() {
    using namespace std::chrono;
    return static_cast<int>(floor<days>(system_clock::now()).time_since_epoch().count());
}

/// A game past its tutorial with room to play: swipes move, merge and save.
std::string freshGame() {
    GameStateMessage message;
    message.set_tutorial_state(1000);
    for (auto [type, x, y] : {std::tuple{1, 0, 0}, {2, 3, 3}, {0, 1, 2}}) {
        CrystalMessage* gem = message.mutable_grid()->add_crystals();
        gem->set_type(type);
        gem->set_x(x);
        gem->set_y(y);
    }
    message.mutable_fame()->set_max_value(3);
    message.mutable_fame()->set_current_value(2);
    message.mutable_dead_end();
    message.mutable_progress()->set_current_level(3);
    for (int type = 2; type <= 11; ++type) {
        LevelMessage* level = message.mutable_progress()->add_levels();
        level->set_type(type);
        level->set_completed(type < 3);
    }
    message.mutable_statistic();
    message.mutable_power()->set_amount(50);
    message.mutable_power()->set_daily_bonus(today());
    message.mutable_power()->set_boosted(true);
    message.mutable_power()->set_reduced(true);
    message.mutable_cheatbonus();
    message.mutable_upgradebonus();
    message.mutable_gameservice();
    return scramble(message.SerializeAsString());
}

/// The script every run plays: the resumed state first, then swipes round the board, each
/// one a save, with a dump after every round.
std::string script() {
    std::string text = "settle\ndump\n";
    for (int round = 0; round < 400; ++round) {
        text +=
            "swipe -150 0\nsettle\nswipe 0 150\nsettle\nswipe 150 0\nsettle\n"
            "swipe 0 -150\nsettle\ndump\n";
    }
    return text + "quit\n";
}

/// What a start must resume: the records a save keeps that the start-up does not change.
nlohmann::json resumable(const GameStateMessage& save) {
    nlohmann::json grid = nlohmann::json::array();
    std::set<std::tuple<int, int, int>> cells;
    for (const CrystalMessage& gem : save.grid().crystals()) {
        cells.insert({gem.x(), gem.y(), gem.type()});
    }
    for (const auto& [x, y, type] : cells) {  // the dump's order: x first, then y
        grid.push_back({{"x", x}, {"y", y}, {"type", type}});
    }
    nlohmann::json statistic = nlohmann::json::object();
    for (const StatisticRecordMessage& record : save.statistic().records()) {
        statistic[std::to_string(record.key())] = record.value();
    }
    return {{"tutorial_state", save.tutorial_state()},
            {"current_level", save.progress().current_level()},
            {"grid", grid},
            {"statistic", statistic},
            {"dead_end", save.dead_end().active()}};
}
nlohmann::json resumable(const nlohmann::json& dump) {
    return {{"tutorial_state", dump["tutorial_state"]},
            {"current_level", dump["current_level"]},
            {"grid", dump["grid"]},
            {"statistic", dump["statistic"]},
            {"dead_end", dump["dead_end"]}};
}

/// A running game whose standard output the test reads.
class Game {
public:
    Game(const fs::path& dataDir, const fs::path& scriptPath, const fs::path& errorLog) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeFds[1], STDOUT_FILENO);
            const int err = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(err, STDERR_FILENO);
            const int in = ::open("/dev/null", O_RDONLY);
            ::dup2(in, STDIN_FILENO);
            const std::string data = dataDir.string();
            const std::string scriptArg = scriptPath.string();
            ::execl(BINARY.c_str(), BINARY.c_str(), "--headless", "--device-id", DEVICE,
                    "--data-dir", data.c_str(), "--script", scriptArg.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        out_ = pipeFds[0];
    }
    ~Game() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }

    pid_t pid() const { return pid_; }

    /// Reads what the game prints until `deadline` or until it closes its output; complete
    /// lines go to `lines`. False once the output is closed.
    bool readUntil(Clock::time_point deadline, std::vector<std::string>& lines) {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd fd{out_, POLLIN, 0};
            const int ready = ::poll(&fd, 1, static_cast<int>(std::max<long>(left.count(), 0)));
            if (ready <= 0) {
                return true;  // the deadline
            }
            char buffer[65536];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            pending_.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                lines.push_back(pending_.substr(0, end));
                pending_.erase(0, end + 1);
            }
        }
    }

    void killNow() { ::kill(pid_, SIGKILL); }
    /// The raw wait status.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string pending_;
};

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "miravel-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        data_ = scratch_ / "data";
        fs::create_directories(data_);
        scriptPath_ = scratch_ / "game.script";
        std::ofstream(scriptPath_) << script();
    }
    void TearDown() override {
        if (HasFailure()) {
            std::printf(
                "the data directory is kept for a look: %s (the game's stderr is in "
                "%s)\n",
                data_.c_str(), (scratch_ / "stderr.log").c_str());
            return;
        }
        fs::remove_all(scratch_);
    }

    fs::path savePath() const { return data_ / "data.dat"; }
    std::string readSave() const {
        std::ifstream in(savePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeSave(const std::string& bytes) const {
        std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    /// The files in the data directory whose names contain `part`.
    std::vector<std::string> namesWith(const std::string& part) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            if (name.find(part) != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }

    /// The save on disk is a whole save of this game; its resumable part.
    nlohmann::json checkWholeSave(const std::string& when) {
        GameStateMessage message;
        const std::string bytes = readSave();
        EXPECT_FALSE(bytes.empty()) << when << ": no save on disk";
        EXPECT_TRUE(message.ParseFromString(scramble(bytes))) << when << ": the save is torn";
        EXPECT_TRUE(StateRecordGuard::isSaveOfThisGame(message))
            << when << ": the save is not a whole save of the game";
        return resumable(message);
    }

    /// Checks the first dump of a start against the save it must have resumed, and that the
    /// start cleared what earlier processes left.
    void checkResumed(const std::string& firstDump, const nlohmann::json& expected, pid_t pid,
                      const std::string& when) {
        const nlohmann::json dump = nlohmann::json::parse(firstDump, nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << when << ": not a dump: " << firstDump;
        EXPECT_EQ(resumable(dump), expected) << when << ": the game did not resume its save";
        EXPECT_TRUE(dump["notice"].is_null()) << when << ": " << dump["notice"];
        // The running game may be half-way through a write of its own (the save, or the game
        // service's file); only an earlier process's temporary is a leftover.
        const std::string own = ".tmp-" + std::to_string(pid);
        for (const std::string& name : namesWith(".tmp-")) {
            EXPECT_TRUE(name.size() > own.size() &&
                        name.compare(name.size() - own.size(), own.size(), own) == 0)
                << when << ": " << name
                << ", a temporary file of an earlier process, survived the start";
        }
    }

    fs::path scratch_;
    fs::path data_;
    fs::path scriptPath_;
};

TEST_F(SaveCrashTest, KilledAtRandomMomentsTheGameResumesFromAWholeSave) {
    const unsigned seed = settings.seed.value_or(std::random_device{}());
    std::printf("%d kills, seed %u (replay with --seed %u)\n", settings.kills, seed, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, settings.maxDelayMs * 1000);

    writeSave(freshGame());
    nlohmann::json expected = checkWholeSave("the first save");
    int resumedChecked = 0;
    int killedWhilePlaying = 0;
    int killedMidWrite = 0;
    for (int kill = 1; kill <= settings.kills && !HasFailure(); ++kill) {
        const std::string when = "kill " + std::to_string(kill);
        Game game(data_, scriptPath_, scratch_ / "stderr.log");
        ASSERT_GT(game.pid(), 0);
        const auto deadline = Clock::now() + std::chrono::microseconds(delay(random));
        std::vector<std::string> lines;
        const bool running = game.readUntil(deadline, lines);
        game.killNow();
        const int status = game.wait();
        EXPECT_TRUE(!running || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << when << ": the game ended on its own (status " << status << ")";
        if (!lines.empty()) {
            checkResumed(lines.front(), expected, game.pid(), when);
            ++resumedChecked;
            killedWhilePlaying += lines.size() > 1 ? 1 : 0;
        }
        killedMidWrite += namesWith(".tmp-").empty() ? 0 : 1;
        expected = checkWholeSave(when);
        EXPECT_TRUE(namesWith(".unreadable-").empty()) << when << ": a save was moved aside";
        if (expected["dead_end"] == true) {
            // A board that cannot move saves only at start-up: deal the game afresh.
            writeSave(freshGame());
            expected = checkWholeSave(when + ", dealt afresh");
        }
    }

    // One last start, not killed: it resumes the last save and leaves no temporary file.
    std::ofstream(scriptPath_) << "settle\ndump\nquit\n";
    {
        Game game(data_, scriptPath_, scratch_ / "stderr.log");
        std::vector<std::string> lines;
        while (game.readUntil(Clock::now() + std::chrono::seconds(30), lines)) {
        }
        const int status = game.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        ASSERT_EQ(lines.size(), 1u);
        checkResumed(lines.front(), expected, game.pid(), "the last start");
    }
    EXPECT_TRUE(namesWith(".tmp-").empty());
    EXPECT_TRUE(namesWith(".unreadable-").empty());
    std::printf(
        "%d starts checked against their save, %d kills while playing, %d in the middle "
        "of a write\n",
        resumedChecked, killedWhilePlaying, killedMidWrite);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const long value = std::strtol(argv[i + 1], nullptr, 10);
        if (option == "--kills" && value > 0) {
            settings.kills = static_cast<int>(value);
        } else if (option == "--seed" && value >= 0) {
            settings.seed = static_cast<unsigned>(value);
        } else if (option == "--max-delay-ms" && value > 0) {
            settings.maxDelayMs = static_cast<int>(value);
        } else {
            std::fprintf(stderr, "usage: %s [--kills N] [--seed S] [--max-delay-ms MS]\n", argv[0]);
            return 2;
        }
    }
    return RUN_ALL_TESTS();
}
