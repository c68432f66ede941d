// The swipe frame's main-thread time with the save, against the same frame with saving off,
// in one run: the real game booted headless, the same board before every swipe, and the time
// from the swipe's event to the moment the frame that shows it is drawn. The save's work on
// the main thread is building, serialising and scrambling the message and queueing it; the
// writer's thread is woken once the frame is presented and does the disk's part. Prints the
// ratio at the end (goal: 1.1 at most).
//
//     build/dev/bench/bench_SaveFrameBench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "MessageProto/message.pb.h"
#include "action/ActionDirector.h"
#include "action/ActionQueueNode.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Director.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/GridHelper.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "persistence/SaveStore.h"
#include "shell/AppDelegate.h"
#include "shell/InertPlatformBackend.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"

namespace {

constexpr const char* DEVICE_ID = "bench-device-5e7b";

/// A save past the tutorial, so swipes are the player's own.
std::string playedSave() {
    GameStateMessage message;
    message.set_tutorial_state(1000);
    message.mutable_grid();
    message.mutable_fame()->set_max_value(6);
    message.mutable_fame()->set_current_value(5);
    message.mutable_dead_end();
    message.mutable_progress()->set_current_level(6);
    for (int type = 2; type <= 11; ++type) {
        LevelMessage* level = message.mutable_progress()->add_levels();
        level->set_type(type);
        level->set_completed(type < 6);
    }
    for (int key : {1, 2, 1000, 1001, 1002}) {
        StatisticRecordMessage* record = message.mutable_statistic()->add_records();
        record->set_key(key);
        record->set_value(100 + key);
    }
    message.mutable_power()->set_amount(120);
    message.mutable_power()->set_boosted(true);
    message.mutable_power()->set_reduced(true);
    message.mutable_cheatbonus();
    message.mutable_upgradebonus();
    message.mutable_gameservice();
    std::string bytes = message.SerializeAsString();
    const std::string key = DEVICE_ID;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    }
    return bytes;
}

/// The game, booted once for every benchmark of the run.
class Game {
public:
    static Game& get() {
        if (!instance()) {
            instance().reset(new Game());
        }
        return *instance();
    }
    /// Shuts the game down (before static destruction, while the engine is whole).
    static void end() { instance().reset(); }
    ~Game() {
        engine::EngineContext::getInstance().reset();
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDirectory_, ignored);
    }

    bool isUp() const { return director_ != nullptr; }
    ActionDirector* getDirector() const { return director_; }

    /// The same board before every swipe, the queues idle, the last save on disk: each
    /// measured frame starts where the last one did.
    void prepare() {
        RootNode* root = root_;
        Grid* grid = root->getGameState()->getGrid();
        const Grid::CrystalMap gems = grid->getCrystals();
        for (const auto& [key, crystal] : gems) {
            grid->removeCrystal(crystal.get(), Grid::convertToPosition(key));
        }
        root->getGameStateNode()->getGridNode()->getCrystalLayer()->removeAllChildren();
        GridHelper::addCrystal(root, {0.0f, 0.0f}, 3);
        GridHelper::addCrystal(root, {3.0f, 2.0f}, 3);
        GridHelper::addCrystal(root, {1.0f, 3.0f}, 5);
        for (int frame = 0; frame < 600 && !idle(); ++frame) {
            app_->stepFrame();
        }
        engine::AsyncFileWriter::getInstance().flush();
    }

    /// The measured frame: the swipe's request (with its save, when saving is on) and the
    /// frame that follows it, up to the moment it is drawn and handed to the screen (what
    /// the loop does after presenting is the time between frames). Its length in seconds.
    double swipeFrame(float dx) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point drawn;
        app_->setFrameDrawnCallback([&drawn](std::uint64_t) { drawn = Clock::now(); });
        const Clock::time_point start = Clock::now();
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            EventType::GAME_STEP, EventData<engine::Vec2>::create(engine::Vec2{dx, 0.0f}));
        app_->stepFrame();
        app_->setFrameDrawnCallback(nullptr);
        return std::chrono::duration<double>(drawn - start).count();
    }

private:
    Game() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "miravel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        dataDirectory_ = pattern + "/";
        std::ofstream(dataDirectory_ + "data.dat", std::ios::binary) << playedSave();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets");
        files->setWritablePath(dataDirectory_);
        PlatformDirector::setBackend(std::make_shared<InertPlatformBackend>(DEVICE_ID));
        AppDelegate::ViewSettings view;
        view.headless = true;
        app_ = std::make_unique<AppDelegate>(view);
        app_->setFramePacing(false);
        if (!app_->launch()) {
            return;
        }
        for (int frame = 0; frame < 600; ++frame) {
            auto* scene =
                dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene());
            if (scene != nullptr) {
                root_ = scene->getRootNode();
                director_ = scene->getActionDirector();
                break;
            }
            app_->stepFrame();
        }
    }
    static std::unique_ptr<Game>& instance() {
        static std::unique_ptr<Game> game;
        return game;
    }

    bool idle() const {
        return director_->canRunActions(director_->getMainQueue()) &&
               director_->canRunActions(director_->getModalQueue());
    }

    std::string dataDirectory_;
    std::unique_ptr<AppDelegate> app_;
    RootNode* root_ = nullptr;
    ActionDirector* director_ = nullptr;
};

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each iteration measures the frame twice, once with the save and once without, the two in
// turn and in either order by turns: whatever else the machine does meanwhile, and whatever
// the first frame leaves the second, weighs on both alike. The iteration's time
// is the frame with the save; the counters give both medians and their ratio.
void BM_SwipeFrameWithAndWithoutTheSave(benchmark::State& state) {
    Game& game = Game::get();
    if (!game.isUp()) {
        state.SkipWithError("the game did not boot (are the assets built?)");
        return;
    }
    SaveStore* store = game.getDirector()->getSaveStore();
    std::vector<double> with;
    std::vector<double> without;
    float dx = -150.0f;
    bool savingFirst = true;
    for (auto _ : state) {
        for (const bool saving : {savingFirst, !savingFirst}) {
            store->setSavingEnabled(saving);
            game.prepare();
            const double seconds = game.swipeFrame(dx);
            (saving ? with : without).push_back(seconds);
            if (saving) {
                state.SetIterationTime(seconds);
            }
        }
        dx = -dx;
        savingFirst = !savingFirst;
    }
    store->setSavingEnabled(true);
    const double withSave = median(with);
    const double withoutSave = median(without);
    state.counters["with_save_us"] = withSave * 1e6;
    state.counters["without_save_us"] = withoutSave * 1e6;
    state.counters["ratio"] = withoutSave > 0.0 ? withSave / withoutSave : 0.0;
}
BENCHMARK(BM_SwipeFrameWithAndWithoutTheSave)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

/// Keeps the ratio the benchmark measured, to say it once more at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("ratio");
            if (found != run.counters.end()) {
                ratio = found->second.value;
            }
        }
    }

    double ratio = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Game::end();
    if (reporter.ratio > 0.0) {
        std::printf("swipe frame with the save / without it (medians): %.3f (goal: 1.1 at most)\n",
                    reporter.ratio);
    }
    benchmark::Shutdown();
    return 0;
}
