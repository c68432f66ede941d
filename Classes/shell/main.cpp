// The miravel executable: reads the command line, installs the desktop platform side, and
// runs the game in a window, headless for a number of frames, or under an automation script.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SignalFlush.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "model/ModelClock.h"
#include "platform/desktop/DesktopPlatformBackend.h"
#include "shell/AppDelegate.h"
#include "shell/AssetRoot.h"
#include "shell/CommandLine.h"
#include "shell/DataDirectory.h"
#include "shell/PlatformDirector.h"
#include "shell/ScriptRunner.h"

namespace {

/// Keeps the newest frame the renderer captured and writes it out at the end.
class ScreenshotTaker {
public:
    explicit ScreenshotTaker(std::string path) : path_(std::move(path)) {}

    /// Reads back the frames `wanted` accepts (the back buffer holds a frame only between
    /// drawing and presenting, so it is read then).
    template <typename Wanted>
    void attach(engine::Application& app, Wanted wanted) {
        app.setFrameDrawnCallback([this, wanted](std::uint64_t frame) {
            if (wanted(frame)) {
                last_ = engine::Director::getInstance()->getRenderer()->captureFrame();
            }
        });
    }

    bool write() {
        if (!last_ || last_->isEmpty()) {
            std::fprintf(stderr, "miravel: no frame was drawn to write to %s\n", path_.c_str());
            return false;
        }
        // The window shows every pixel opaque; what blending left in the back buffer's alpha
        // channel is not part of the picture.
        for (std::size_t i = 3; i < last_->getDataSize(); i += 4) {
            last_->getData()[i] = 0xff;
        }
        if (!last_->savePngFile(path_)) {
            std::fprintf(stderr, "miravel: cannot write %s (%s)\n", path_.c_str(),
                         last_->getError().c_str());
            return false;
        }
        return true;
    }

private:
    std::string path_;
    std::optional<engine::Image> last_;
};

/// The game's shutdown: the engine and the game's process-wide objects go in the engine's
/// order (scene, platform bridge, the last saves, sound device, caches, director), not in
/// static destruction.
void tearDown() {
    engine::EngineContext::getInstance().reset();
}

/// The data directory's start-up checks (see DataDirectory): the absolute folder, or nothing
/// after saying on stderr why it cannot be used.
std::optional<std::string> prepareDataDirectory(const std::string& directory) {
    const DataDirectory::Prepared prepared = DataDirectory::prepare(directory);
    if (!prepared.ok()) {
        std::fprintf(stderr, "%s\n", prepared.error.c_str());
        return std::nullopt;
    }
    return prepared.directory;
}

/// Reads the script before the game starts: a bad line costs no start-up.
std::optional<std::vector<ScriptRunner::Command>> readScript(const std::string& path) {
    std::string error;
    std::vector<ScriptRunner::Command> commands;
    if (path == "-") {
        commands = ScriptRunner::parse(std::cin, error);
    } else {
        std::ifstream file(path);
        if (!file) {
            std::fprintf(stderr, "miravel: cannot read the script %s\n", path.c_str());
            return std::nullopt;
        }
        commands = ScriptRunner::parse(file, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return std::nullopt;
    }
    return commands;
}

int runScript(AppDelegate& app, const CommandLine& options,
              const std::vector<ScriptRunner::Command>& commands) {
    if (!app.launch() || engine::Director::getInstance()->getOpenGLView() == nullptr) {
        tearDown();
        return 1;
    }
    ScriptRunner runner(app, std::cout);
    const ScriptRunner::Result result = runner.run(commands);
    if (result.status == 0) {
        runner.step(options.frames);
    }
    int status = result.status;
    if (status == 0 && !options.screenshot.empty()) {
        // One more frame, read back: the picture of the state the script left.
        ScreenshotTaker screenshot(options.screenshot);
        const std::uint64_t next = app.getFrameCount() + 1;
        screenshot.attach(app, [next](std::uint64_t frame) { return frame == next; });
        app.stepFrame();
        app.setFrameDrawnCallback(nullptr);
        if (!screenshot.write()) {
            status = 1;
        }
    }
    std::cout.flush();
    tearDown();
    if (!result.error.empty()) {
        std::fprintf(stderr, "%s\n", result.error.c_str());
    }
    return status;
}

int runInteractive(AppDelegate& app, const CommandLine& options) {
    if (options.headless) {
        return app.runHeadless(options.frames);
    }
    app.setFrameLimit(options.frames);
    std::optional<ScreenshotTaker> screenshot;
    if (!options.screenshot.empty()) {
        // With a frame limit only the last frame is read back; without one every frame is
        // (the window may close at any time).
        screenshot.emplace(options.screenshot);
        const std::uint64_t limit = options.frames;
        screenshot->attach(app,
                           [limit](std::uint64_t frame) { return limit == 0 || frame == limit; });
    }
    const int status = app.run();
    if (status == 0 && screenshot && !screenshot->write()) {
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (const std::optional<int> status =
            CommandLine::parse(argc, argv, MIRAVEL_VERSION, options, std::cout, std::cerr)) {
        return *status;
    }
    // Told before anything starts: a window nobody sees, or a board of missing pictures,
    // would leave the player guessing.
    if (std::string why; !options.headless && !engine::GLViewSDL::hasDisplay(&why)) {
        std::fprintf(stderr,
                     "miravel: no display to show the window on (%s); to play without one, "
                     "run miravel --headless with --script FILE or --frames N\n",
                     why.c_str());
        return CommandLine::EXIT_NO_DISPLAY;
    }
    const std::string executableDirectory = AssetRoot::executableDirectory();
    const std::string assets = AssetRoot::find(executableDirectory);
    if (!AssetRoot::holdsAssets(assets)) {
        std::fprintf(stderr, "%s\n", AssetRoot::missingMessage(executableDirectory).c_str());
        return CommandLine::EXIT_FAILURE_TO_RUN;
    }
    std::optional<std::vector<ScriptRunner::Command>> commands;
    if (!options.script.empty()) {
        commands = readScript(options.script);
        if (!commands) {
            return ScriptRunner::EXIT_SCRIPT_ERROR;
        }
    }
    // Made absolute here, once: from now on the player's files are named by this path alone.
    const std::optional<std::string> dataDirectory = prepareDataDirectory(options.dataDirectory);
    if (!dataDirectory) {
        return 1;
    }
    options.dataDirectory = *dataDirectory;
    engine::FileUtils::getInstance()->setWritablePath(options.dataDirectory);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
    if (options.seed) {
        engine::Random::seed(*options.seed);
    }
    if (options.day) {
        ModelClock::setDay(*options.day);
    }
    // A crash or a kill that can be caught still lets the save in flight reach the disk.
    engine::SignalFlush::install();
    desktop::DesktopOptions desktopOptions;
    desktopOptions.dataDirectory = options.dataDirectory;
    desktopOptions.deviceIdOverride = options.deviceId;
    PlatformDirector::setBackend(
        std::make_shared<desktop::DesktopPlatformBackend>(std::move(desktopOptions)));

    AppDelegate::ViewSettings view;
    view.headless = options.headless;
    view.width = options.width;
    view.height = options.height;
    view.fullscreen = options.fullscreen;
    AppDelegate app(view);
    if (commands) {
        return runScript(app, options, *commands);
    }
    // The application's own loop purged the director and closed the sound device as it ended.
    const int status = runInteractive(app, options);
    tearDown();
    return status;
}
