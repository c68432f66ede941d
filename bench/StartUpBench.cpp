// Start-up time and peak memory of a window run, each against a bare SDL window with a GL
// context started the same way, in one run. Every sample is a process of its own: this
// program runs itself again in one of its child roles (below), or the game's own binary, in
// SDL's offscreen driver on Mesa. Times are from just before the spawn to the moment the child
// reports the frame (both read CLOCK_MONOTONIC), the counters the median of the samples; peak
// memory is the child's peak resident set, as the kernel tells its parent.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TextureKey.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "shell/SplashScene.h"
#include "support/Ratios.h"
#include "support/WindowGame.h"

extern char** environ;

namespace {

constexpr int WIDTH = 450;
constexpr int HEIGHT = 800;
/// The art of a 450 × 800 window (the game picks it for that size).
constexpr const char* ART_FOLDER = MIRAVEL_BINARY_DIR "/assets/mdpi";
constexpr const char* SOUND_FOLDER = MIRAVEL_BINARY_DIR "/assets/sound";
constexpr const char* GAME_BINARY = MIRAVEL_BINARY_DIR "/miravel";
/// The window run whose memory is measured: start-up, the fade, then the board for a while.
constexpr int WINDOW_RUN_FRAMES = 300;

/// The events a child reports, one byte each followed by its CLOCK_MONOTONIC time.
enum Event : char { FIRST_FRAME = 'f', HAND_OVER = 'h', BOARD_SHOWN = 'b' };

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// ---- The child roles -------------------------------------------------------------------

int reportFd = -1;

void report(Event event) {
    struct {
        char event;
        double time;
    } message{event, monotonicSeconds()};
    if (reportFd >= 0) {
        [[maybe_unused]] const ssize_t written = write(reportFd, &message, sizeof(message));
    }
}

/// The bare window as the game opens its own: GLES 2 context, 8-bit channels, double
/// buffered, vsync asked for; one frame cleared and presented.
SDL_Window* openBareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench: no video (%s)\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bench: no GL window (%s)\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    glViewport(0, 0, WIDTH, HEIGHT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    return window;
}

void closeBareWindow(SDL_Window* window) {
    SDL_GL_DeleteContext(SDL_GL_GetCurrentContext());
    SDL_DestroyWindow(window);
    SDL_Quit();
}

int runBareWindow() {
    SDL_Window* window = openBareWindow();
    if (window == nullptr) {
        return 1;
    }
    report(FIRST_FRAME);
    closeBareWindow(window);
    return 0;
}

bool isTextureFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    const auto endsWith = [&](const char* suffix) {
        const std::size_t n = std::strlen(suffix);
        return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
    };
    return endsWith(".png") || endsWith(".pvr.ccz");
}

/// The bare window holding what the game's art and sounds are once decoded: every texture
/// of this window size's art decoded and uploaded (the pixels freed after, as the game's
/// textures of files free theirs), every sound decoded into the device's format and kept.
int runBareWindowWithAssets() {
    SDL_Window* window = openBareWindow();
    if (window == nullptr) {
        return 1;
    }
    engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
    engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
    engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
    engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
    std::vector<GLuint> textures;
    for (const auto& entry : std::filesystem::directory_iterator(ART_FOLDER)) {
        if (!isTextureFile(entry.path())) {
            continue;
        }
        engine::Image image;
        std::string error;
        if (!engine::Texture2D::decodeFile(entry.path().string(), image, error)) {
            std::fprintf(stderr, "bench: cannot decode %s (%s)\n", entry.path().c_str(),
                         error.c_str());
            continue;
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, image.getData());
        textures.push_back(texture);
    }
    glFinish();
    std::vector<Mix_Chunk*> sounds;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        for (const auto& entry : std::filesystem::directory_iterator(SOUND_FOLDER)) {
            if (Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str())) {
                sounds.push_back(chunk);
            }
        }
    } else {
        std::fprintf(stderr, "bench: no sound device (%s)\n", SDL_GetError());
    }
    report(FIRST_FRAME);
    // Measured: what is left is only the process's way out.
    for (Mix_Chunk* chunk : sounds) {
        Mix_FreeChunk(chunk);
    }
    if (!sounds.empty()) {
        Mix_CloseAudio();
    }
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    closeBareWindow(window);
    return 0;
}

/// The game in a window of this process, on the window's own paced loop: reports its first
/// frame (the splash), the frame the splash hands over on (the board scene built and ready,
/// its fade begins) and the first frame that shows the board (the fade's second half).
int runGameToTheBoard() {
    bench::WindowGame game;
    if (!game.launch(bench::fullBoard(), WIDTH, HEIGHT)) {
        return 1;
    }
    bool handedOver = false;
    game.runWindowLoop([&](std::uint64_t frame) {
        engine::Director* director = engine::Director::getInstance();
        if (frame == 1) {
            report(FIRST_FRAME);
        }
        auto* fade = dynamic_cast<engine::TransitionScene*>(director->getRunningScene());
        if (!handedOver && (fade != nullptr || dynamic_cast<engine::TransitionScene*>(
                                                   director->getNextScene()) != nullptr)) {
            handedOver = true;
            report(HAND_OVER);
        }
        if (fade != nullptr && fade->isShowingInScene()) {
            report(BOARD_SHOWN);
            return false;
        }
        if (dynamic_cast<SplashScene*>(director->getRunningScene()) == nullptr && fade == nullptr) {
            report(BOARD_SHOWN);  // no fade at all: the board is the running scene
            return false;
        }
        return true;
    });
    return 0;
}

// ---- The parent side --------------------------------------------------------------------

/// One child's run: its reports (seconds after the spawn), its peak resident set, its status.
struct ChildRun {
    bool ok = false;
    double firstFrame = 0.0;
    double handOver = 0.0;
    double boardShown = 0.0;
    double peakRssMb = 0.0;
};

/// Runs `arguments` (the program first); a child of this program is told where to report.
ChildRun spawn(std::vector<std::string> arguments, bool reports = true) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) {
        return run;
    }
    if (reports) {
        arguments.push_back("--report-fd=" + std::to_string(fds[1]));
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const double start = monotonicSeconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return run;
    }
    struct {
        char event;
        double time;
    } message{};
    while (read(fds[0], &message, sizeof(message)) == static_cast<ssize_t>(sizeof(message))) {
        const double after = message.time - start;
        if (message.event == FIRST_FRAME) {
            run.firstFrame = after;
        } else if (message.event == HAND_OVER) {
            run.handOver = after;
        } else if (message.event == BOARD_SHOWN) {
            run.boardShown = after;
        }
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB on Linux
    }
    return run;
}

std::string self;

/// The middle sample (the mean of the two middle ones): one run held up by the machine's
/// other work moves it little.
double median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
}

std::vector<std::string> childOf(const char* role) {
    return {self, std::string("--child=") + role};
}

void BM_ExecToBareWindowFrame(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        const ChildRun run = spawn(childOf("bare-window"));
        if (!run.ok || run.firstFrame <= 0.0) {
            state.SkipWithError("the bare window did not open");
            return;
        }
        state.SetIterationTime(run.firstFrame);
        frames.push_back(run.firstFrame);
    }
    state.counters["frame_ms"] = 1e3 * median(frames);
}
BENCHMARK(BM_ExecToBareWindowFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_ExecToFirstBoardFrame(benchmark::State& state) {
    std::vector<double> splash;
    std::vector<double> handOver;
    std::vector<double> shown;
    for (auto _ : state) {
        const ChildRun run = spawn(childOf("game"));
        if (!run.ok || run.handOver <= 0.0 || run.boardShown <= 0.0) {
            state.SkipWithError("the game did not reach its board");
            return;
        }
        state.SetIterationTime(run.handOver);
        splash.push_back(run.firstFrame);
        handOver.push_back(run.handOver);
        shown.push_back(run.boardShown);
    }
    state.counters["splash_ms"] = 1e3 * median(splash);
    state.counters["hand_over_ms"] = 1e3 * median(handOver);
    state.counters["board_shown_ms"] = 1e3 * median(shown);
}
BENCHMARK(BM_ExecToFirstBoardFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_PeakRssBareWindowWithAssets(benchmark::State& state) {
    double peak = 0.0;
    for (auto _ : state) {
        const ChildRun run = spawn(childOf("bare-window-assets"));
        if (!run.ok) {
            state.SkipWithError("the bare window did not open");
            return;
        }
        peak = std::max(peak, run.peakRssMb);
        state.SetIterationTime(run.firstFrame);
    }
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_PeakRssBareWindowWithAssets)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

/// The game's own binary in a window: start-up, the fade and the idle board, 300 frames.
void BM_PeakRssWindowRun(benchmark::State& state) {
    const std::string data = bench::writeSaveDirectory(bench::fullBoard());
    if (data.empty() || !std::filesystem::exists(GAME_BINARY)) {
        state.SkipWithError("no game binary or no save to start from");
        return;
    }
    double peak = 0.0;
    for (auto _ : state) {
        const double start = monotonicSeconds();
        const ChildRun run =
            spawn({GAME_BINARY, "--data-dir", data, "--device-id", bench::DEVICE_ID, "--size",
                   "450x800", "--frames", std::to_string(WINDOW_RUN_FRAMES)},
                  false);
        if (!run.ok) {
            state.SkipWithError("the game's window run failed");
            break;
        }
        peak = std::max(peak, run.peakRssMb);
        state.SetIterationTime(monotonicSeconds() - start);
    }
    state.counters["peak_rss_mb"] = peak;
    std::error_code error;
    std::filesystem::remove_all(data, error);
}
BENCHMARK(BM_PeakRssWindowRun)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    bench::useOffscreenDrivers();
    // A child role runs instead of the benchmarks.
    std::string role;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--child=", 0) == 0) {
            role = argument.substr(8);
        } else if (argument.rfind("--report-fd=", 0) == 0) {
            reportFd = std::atoi(argument.c_str() + 12);
        }
    }
    if (role == "bare-window") {
        return runBareWindow();
    }
    if (role == "bare-window-assets") {
        return runBareWindowWithAssets();
    }
    if (role == "game") {
        return runGameToTheBoard();
    }
    if (!role.empty()) {
        std::fprintf(stderr, "bench: no child role %s\n", role.c_str());
        return 2;
    }
    std::error_code error;
    self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const auto counter = bench::Measure::counterNamed;
    return bench::runAndCompare(
        argc, argv,
        {{"exec to hand-over / bare window frame", "BM_ExecToFirstBoardFrame",
          "BM_ExecToBareWindowFrame", counter("hand_over_ms"), counter("frame_ms"), 2.0},
         {"exec to board shown / bare window frame", "BM_ExecToFirstBoardFrame",
          "BM_ExecToBareWindowFrame", counter("board_shown_ms"), counter("frame_ms"), std::nullopt},
         {"peak RSS window run / bare window + assets", "BM_PeakRssWindowRun",
          "BM_PeakRssBareWindowWithAssets", counter("peak_rss_mb"), counter("peak_rss_mb"), 1.3}});
}
