/*
 * Runs the whole game inside the benchmark's process, starting from a save file made up for the
 * purpose. `launch` writes that save to a temporary directory, points the engine and the platform
 * at it and creates the app with a script runner; `boot` goes on until the board rests. From then
 * on `frame` advances by single steps and `runWindowLoop` by the app's own loop. The engine's
 * context and the platform backend are shared by the process, so a launch first ends this object's
 * earlier game, and two games at once would disturb each other.
 */
#include "support/WindowGame.h"

#include <GLES2/gl2.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "MessageProto/message.pb.h"
#include "action/ActionDirector.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "model/GameState.h"
#include "nodes/GameStateNode.h"
#include "platform/desktop/DesktopPlatformBackend.h"
#include "shell/AppDelegate.h"
#include "shell/MainScene.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"
#include "shell/ScriptRunner.h"
#include "tests/support/BoardText.h"

namespace bench {

namespace {

// Whole days since 1 January 1970 in UTC; the floor drops the hours, so 36 hours after the epoch
// gives 1.
int today() {
    using namespace std::chrono;
    return static_cast<int>(floor<days>(system_clock::now()).time_since_epoch().count());
}

/// The save of `board`, as the game writes one: tutorial done, sound on, no daily bonus due.
GameStateMessage saveOf(const SavedBoard& board) {
    GameStateMessage message;
    message.set_tutorial_state(GameState::TUTORIAL_FINISHED);
    message.set_audio_enabled(true);
    // This call both puts the cells into the message and returns the number stored below as the
    // current fame.
    const int best = testsupport::addBoardText(message, board.rows);
    message.mutable_fame()->set_max_value(board.level);
    message.mutable_fame()->set_current_value(best);
    message.mutable_dead_end()->set_active(false);
    ProgressMessage* progress = message.mutable_progress();
    progress->set_current_level(board.level);
    for (int type = 2; type <= 11; ++type) {
        LevelMessage* level = progress->add_levels();
        level->set_type(type);
        // Levels below the board's count as done: for level 11, types 2 to 10 are completed and 11
        // is still open.
        level->set_completed(type < board.level);
    }
    // Asking for the mutable sub-message marks it as present, so it is written to the save even
    // with no field set.
    message.mutable_statistic();
    PowerMessage* power = message.mutable_power();
    power->set_amount(0);
    power->set_daily_bonus(today());
    power->set_boosted(true);
    power->set_reduced(true);
    message.mutable_cheatbonus();
    message.mutable_upgradebonus();
    message.mutable_gameservice();
    return message;
}

/// XOR with the device id's bytes, repeated: how the game scrambles its save.
std::string scramble(const std::string& bytes, const std::string& id) {
    std::string out = bytes;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // XOR undoes itself, so the same call also unscrambles. The id must not be empty because
        // of the modulo; with one of 12 characters, byte 12 uses the first character again.
        out[i] = static_cast<char>(out[i] ^ id[i % id.size()]);
    }
    return out;
}

std::ostream& discard() {
    // A stream without a buffer drops what is written to it. It is static so that the reference
    // stays valid after the call.
    static std::ostream sink(nullptr);
    return sink;
}

}  // namespace

void useOffscreenDrivers() {
    // The final 0 keeps a value already in the environment. The variables have to be in place
    // before the video and GL libraries start, so `launch` calls this ahead of creating the app.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

SavedBoard fullBoard() {
    // The two 3s ending the bottom row are the only equal neighbours, along rows and columns
    // alike.
    return {{"0123", "4567", "89a0", "1233"}, 11};
}

std::string writeSaveDirectory(const SavedBoard& board) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "miravel-bench-XXXXXX").string();
    // `mkdtemp` writes the name it chose over the X characters, so `pattern` holds the real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        return "";
    }
    const std::string directory = pattern + "/";
    std::ofstream out(directory + "data.dat", std::ios::binary);
    out << scramble(saveOf(board).SerializeAsString(), DEVICE_ID);
    return out ? directory : "";
}

// Defined here and not in the header, where the types held by the `unique_ptr` members are merely
// declared; destroying them needs the full types.
WindowGame::WindowGame() = default;

WindowGame::~WindowGame() {
    shutDown();
}

bool WindowGame::launch(const SavedBoard& board, int width, int height) {
    shutDown();
    useOffscreenDrivers();
    dataDirectory_ = writeSaveDirectory(board);
    if (dataDirectory_.empty()) {
        std::fprintf(stderr, "bench: cannot write a save to start from\n");
        return false;
    }
    // The reset comes before the paths and the seed, so that these are set on the fresh engine.
    engine::EngineContext::getInstance().reset();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets");
    files->setWritablePath(dataDirectory_);
    // A fixed seed lets runs draw the same random numbers.
    engine::Random::seed(1);
    desktop::DesktopOptions options;
    options.dataDirectory = dataDirectory_;
    options.machineIdPaths = {dataDirectory_ + "no-machine-id"};
    // The save was scrambled with this id, so the game has to see the same one to read it back.
    options.deviceIdOverride = DEVICE_ID;
    PlatformDirector::setBackend(std::make_shared<desktop::DesktopPlatformBackend>(options));

    AppDelegate::ViewSettings view;
    view.width = width;
    view.height = height;
    app_ = std::make_unique<AppDelegate>(view);
    app_->setFramePacing(false);
    // On failure the app is kept, so the next `launch` or the destructor still cleans up, the save
    // directory included.
    if (!app_->launch() || engine::Director::getInstance()->getOpenGLView() == nullptr) {
        std::fprintf(stderr, "bench: the game did not launch in a window\n");
        return false;
    }
    runner_ = std::make_unique<ScriptRunner>(*app_, discard());
    return true;
}

bool WindowGame::boot(const SavedBoard& board, int width, int height) {
    if (!launch(board, width, height)) {
        return false;
    }
    if (!settle()) {
        std::fprintf(stderr, "bench: the board never came to rest\n");
        return false;
    }
    // The light goes round and the strip may still glide: a few seconds more, so every
    // texture and program a still board needs has been used.
    for (int i = 0; i < 120; ++i) {
        // At 1/60 s a step, 120 frames are two seconds of game time.
        frame();
    }
    return true;
}

void WindowGame::runWindowLoop(const std::function<bool(std::uint64_t frame)>& drawn) {
    bool going = true;
    app_->setFramePacing(true);
    // Once `drawn` has returned false it is not called again, even if another frame is drawn
    // before the loop ends.
    app_->setFrameDrawnCallback([&](std::uint64_t frame) { going = going && drawn(frame); });
    while (going && app_->runFrame()) {
    }
    // The callback refers to local variables, so it must be gone before this function returns.
    app_->setFrameDrawnCallback(nullptr);
    app_->setFramePacing(false);
}

double WindowGame::frame() {
    const double before = threadCpuSeconds();
    app_->stepFrame();
    // Waits for the GPU, so that work left over from this frame does not spill into the next one's
    // time.
    glFinish();
    return threadCpuSeconds() - before;
}

bool WindowGame::settle(float maxSeconds) {
    return runner_->settle(maxSeconds);
}

// Null before a launch and while there is no main scene yet, as during the splash.
GameStateNode* WindowGame::screen() const {
    MainScene* scene = runner_ ? runner_->getMainScene() : nullptr;
    return scene != nullptr ? scene->getRootNode()->getGameStateNode() : nullptr;
}

bool WindowGame::isIdle() const {
    MainScene* scene = runner_ ? runner_->getMainScene() : nullptr;
    ActionDirector* director = scene != nullptr ? scene->getActionDirector() : nullptr;
    // Without a game or a main scene the answer is false, so a game still starting does not pass
    // for one at rest.
    return director != nullptr && director->canRunActions(director->getMainQueue()) &&
           director->canRunActions(director->getModalQueue());
}

void WindowGame::shutDown() {
    if (!app_) {
        return;
    }
    // The runner was built on the app, so it goes first.
    runner_.reset();
    engine::EngineContext::getInstance().reset();
    app_.reset();
    std::error_code error;
    // The overload with an error code does not throw when files cannot be removed, which matters
    // because the destructor comes through here.
    std::filesystem::remove_all(dataDirectory_, error);
    dataDirectory_.clear();
}

}  // namespace bench
