// The board's frames on the main thread, in a real window (SDL's offscreen driver on Mesa):
// the idle full board against a raw GLES2 loop drawing the same quads, and the peak of the
// level-11 firework show (36 bursts) against the idle board, and the longest frames of swipes.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/events/EventDispatcher.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "nodes/GameStateNode.h"
#include "support/Ratios.h"
#include "support/RawQuads.h"
#include "support/WindowGame.h"

namespace {

/// The level-11 show: the win rule asks for type × 3 + 3 bursts.
constexpr int LEVEL_11_BURSTS = 11 * 3 + 3;
/// The show's peak: this many frames, those with the most particles alive.
constexpr std::size_t PEAK_FRAMES = 30;

/// One game for the whole program, booted on first use.
bench::WindowGame* game() {
    static std::unique_ptr<bench::WindowGame> instance = [] {
        auto g = std::make_unique<bench::WindowGame>();
        if (!g->boot(bench::fullBoard())) {
            g.reset();
        }
        return g;
    }();
    return instance.get();
}

int particleCount(engine::Node* screen) {
    int count = 0;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) {
            count += system->getParticleCount();
        }
    }
    return count;
}

/// Pixels of the two frames whose colour differs by more than rounding (one step in a
/// channel); every pixel when their sizes differ.
std::size_t differingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) {
        return static_cast<std::size_t>(
            std::max(a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight()));
    }
    std::size_t count = 0;
    const std::size_t pixels = static_cast<std::size_t>(a.getWidth() * a.getHeight());
    for (std::size_t p = 0; p < pixels; ++p) {
        for (std::size_t c = 0; c < 3; ++c) {  // the window's alpha shows nothing
            if (std::abs(int{a.getData()[p * 4 + c]} - int{b.getData()[p * 4 + c]}) > 1) {
                ++count;
                break;
            }
        }
    }
    return count;
}

/// The game's next frame, and the same scene recorded into `raw` as it stood for that frame,
/// prepared for the window and compared with the game's pixels (counter
/// `pixels_differing`). The game, or null with the benchmark skipped when it did not boot or
/// its board drew nothing.
bench::WindowGame* recordRawLoop(bench::RawQuads& raw, benchmark::State& state) {
    bench::WindowGame* g = game();
    if (g == nullptr) {
        state.SkipWithError("the game did not boot in a window");
        return nullptr;
    }
    engine::Director* director = engine::Director::getInstance();
    g->frame();
    const engine::Image shown = director->getRenderer()->captureFrame();
    if (!raw.record(director->getRunningScene(), director->getWorldRect())) {
        state.SkipWithError("the board submitted nothing");
        return nullptr;
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    raw.prepare(width, height);
    raw.drawFrame();
    state.counters["pixels_differing"] =
        static_cast<double>(differingPixels(shown, raw.readFrame()));
    return g;
}

void BM_RawQuadsOfTheIdleBoard(benchmark::State& state) {
    bench::RawQuads raw;
    bench::WindowGame* g = recordRawLoop(raw, state);
    if (g == nullptr) {
        return;
    }
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    for (auto _ : state) {
        raw.drawFrame();
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    state.counters["quads"] = static_cast<double>(raw.getQuadCount());
    state.counters["draw_calls"] = static_cast<double>(raw.getBatchCount());
    state.counters["programs"] = static_cast<double>(raw.getProgramCount());
    state.counters["uniform_uploads"] = static_cast<double>(raw.getUniformUploadsPerFrame());
}
BENCHMARK(BM_RawQuadsOfTheIdleBoard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// The idle board's frame and the raw loop's, taken in turn, each timed on the main thread's
/// CPU clock: whatever else the machine does at a moment weighs on both alike. The raw loop
/// binds again, each frame, what the game's frame changed (as the game does at every frame's
/// start). Counters: the mean of each side per frame pair.
void BM_IdleBoardAndRawLoopInTurn(benchmark::State& state) {
    bench::RawQuads raw;
    bench::WindowGame* g = recordRawLoop(raw, state);
    if (g == nullptr) {
        return;
    }
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    double gameSeconds = 0.0;
    double rawSeconds = 0.0;
    for (auto _ : state) {
        const double gameFrame = g->frame();
        const double before = bench::threadCpuSeconds();
        raw.restoreState();
        raw.drawFrame();
        SDL_GL_SwapWindow(window);
        glFinish();
        const double rawFrame = bench::threadCpuSeconds() - before;
        gameSeconds += gameFrame;
        rawSeconds += rawFrame;
        state.SetIterationTime(gameFrame);
    }
    const auto perFrame = [](double seconds) {
        return benchmark::Counter(1e3 * seconds, benchmark::Counter::kAvgIterations);
    };
    state.counters["game_cpu_ms"] = perFrame(gameSeconds);
    state.counters["raw_cpu_ms"] = perFrame(rawSeconds);
}
BENCHMARK(BM_IdleBoardAndRawLoopInTurn)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

void BM_IdleFullBoard(benchmark::State& state) {
    bench::WindowGame* g = game();
    if (g == nullptr) {
        state.SkipWithError("the game did not boot in a window");
        return;
    }
    for (auto _ : state) {
        g->frame();
    }
    const engine::RenderStats& stats = engine::Director::getInstance()->getRenderer()->getStats();
    state.counters["quads"] = static_cast<double>(stats.quads);
    state.counters["draw_calls"] = static_cast<double>(stats.drawCalls);
    state.counters["vertex_uploads"] = static_cast<double>(stats.vertexUploads);
    state.counters["vertex_uploads"] = static_cast<double>(stats.vertexUploads);
}
BENCHMARK(BM_IdleFullBoard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// One iteration is the whole show, played frame by frame on the fixed clock; its time is
/// the mean main-thread CPU of the PEAK_FRAMES frames with the most particles alive.
void BM_FireworkPeakLevel11(benchmark::State& state) {
    bench::WindowGame* g = game();
    if (g == nullptr) {
        state.SkipWithError("the game did not boot in a window");
        return;
    }
    GameStateNode* screen = g->screen();
    int mostParticles = 0;
    std::size_t peakFrames = 0;
    for (auto _ : state) {
        std::vector<std::pair<int, double>> frames;  // particles, CPU seconds
        screen->runAction(screen->initFireworkAction(LEVEL_11_BURSTS));
        // Until the show is over and its last burst has burnt out.
        for (int frame = 0; frame < 60 * 120; ++frame) {
            const double before = bench::threadCpuSeconds();
            g->frame();
            const double cpu = bench::threadCpuSeconds() - before;
            const int particles = particleCount(screen);
            frames.emplace_back(particles, cpu);
            if (!screen->isFireworksRunning() && particles == 0 && frame > 60) {
                break;
            }
        }
        // The peak: the busiest half second of the show.
        std::sort(frames.begin(), frames.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        mostParticles = frames.empty() ? 0 : frames.front().first;
        peakFrames = std::min(frames.size(), PEAK_FRAMES);
        double sum = 0.0;
        for (std::size_t i = 0; i < peakFrames; ++i) {
            sum += frames[i].second;
        }
        state.SetIterationTime(peakFrames > 0 ? sum / static_cast<double>(peakFrames) : 0.0);
    }
    state.counters["peak_particles"] = mostParticles;
    state.counters["peak_frames"] = static_cast<double>(peakFrames);
}
BENCHMARK(BM_FireworkPeakLevel11)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

/// Swipes in every direction in turn on a board with room, in the window: every frame from
/// each swipe's event until the game is idle again, and the idle frames of the board between.
/// Counters: the longest main-thread frame, and how many took more than a 60 Hz frame. Runs
/// last: it boots the game again on its own board.
void BM_SwipeFramesLongest(benchmark::State& state) {
    bench::WindowGame* g = game();
    if (g == nullptr || !g->boot({{"0.1.", ".1.0", "1...", "...."}, 2})) {
        state.SkipWithError("the game did not boot in a window");
        return;
    }
    constexpr double FRAME_60HZ = 1.0 / 60.0;
    const engine::Vec2 directions[] = {{-150, 0}, {0, 150}, {150, 0}, {0, -150}};
    double longest = 0.0;
    double longestIdle = 0.0;
    std::size_t over = 0;
    std::size_t frames = 0;
    std::size_t swipes = 0;
    for (auto _ : state) {
        const engine::Vec2 direction = directions[swipes++ % 4];
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            EventType::GAME_STEP, EventData<engine::Vec2>::create(direction));
        double longestOfSwipe = 0.0;
        for (int frame = 0; frame < 600; ++frame) {
            const double cpu = g->frame();
            longestOfSwipe = std::max(longestOfSwipe, cpu);
            over += cpu > FRAME_60HZ ? 1 : 0;
            ++frames;
            if (frame > 0 && g->isIdle()) {
                break;
            }
        }
        for (int frame = 0; frame < 10; ++frame) {
            const double cpu = g->frame();
            longestIdle = std::max(longestIdle, cpu);
            over += cpu > FRAME_60HZ ? 1 : 0;
            ++frames;
        }
        longest = std::max(longest, longestOfSwipe);
        state.SetIterationTime(longestOfSwipe);
    }
    state.counters["longest_frame_ms"] = 1e3 * longest;
    state.counters["longest_idle_frame_ms"] = 1e3 * longestIdle;
    state.counters["frames_over_16.7ms"] = static_cast<double>(over);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_SwipeFramesLongest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
    bench::useOffscreenDrivers();
    return bench::runAndCompare(
        argc, argv,
        {{"idle full board / raw GLES2 loop (CPU, frames in turn)", "BM_IdleBoardAndRawLoopInTurn",
          "BM_IdleBoardAndRawLoopInTurn", bench::Measure::counterNamed("game_cpu_ms"),
          bench::Measure::counterNamed("raw_cpu_ms"), 1.3},
         {"idle full board / raw GLES2 loop (CPU, one after the other)", "BM_IdleFullBoard",
          "BM_RawQuadsOfTheIdleBoard", bench::Measure::cpuTime(), bench::Measure::cpuTime(),
          std::nullopt},
         {"firework peak / idle full board (CPU)", "BM_FireworkPeakLevel11", "BM_IdleFullBoard",
          bench::Measure::realTime(), bench::Measure::cpuTime(), std::nullopt}});
}
