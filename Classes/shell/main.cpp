// The miravel executable: reads the command line, opens a window (or a headless view) and
// runs the frame loop. Until the game's own start-up lands it shows an empty scene.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color4F.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr const char* VIEW_NAME = "tidewell";

/// Everything the command line can ask for.
struct Options {
    bool headless = false;
    int width = 0;  // 0: the view's default
    int height = 0;
    std::uint64_t frames = 0;  // 0: until the window closes
    std::string screenshot;
    bool fullscreen = false;
};

/// Parses "WxH" (two positive whole numbers) into the options' size.
std::string parseSize(const std::string& text, Options& options) {
    const std::size_t x = text.find_first_of("xX");
    std::size_t widthEnd = 0;
    std::size_t heightEnd = 0;
    try {
        if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
            throw std::invalid_argument(text);
        }
        const int width = std::stoi(text.substr(0, x), &widthEnd);
        const int height = std::stoi(text.substr(x + 1), &heightEnd);
        if (widthEnd != x || heightEnd != text.size() - x - 1 || width <= 0 || height <= 0 ||
            width > 16384 || height > 16384) {
            throw std::invalid_argument(text);
        }
        options.width = width;
        options.height = height;
    } catch (const std::exception&) {
        return "expected WIDTHxHEIGHT in pixels (such as 450x800), got '" + text + "'";
    }
    return {};
}

/// The command line; new options go here, each writing into `options`.
std::unique_ptr<CLI::App> buildCommandLine(Options& options) {
    auto app = std::make_unique<CLI::App>("Miravel: slide and merge the gems.", "miravel");
    app->set_version_flag("--version", "miravel " MIRAVEL_VERSION);
    app->add_flag("--headless", options.headless,
                  "No window, no GPU, no sound device; a fixed 1/60 s clock");
    app->add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               const std::string error = parseSize(text, options);
               if (!error.empty()) {
                   throw CLI::ValidationError("--size", error);
               }
           },
           "Frame size, WIDTHxHEIGHT: pixels headless, screen points in the window "
           "(default 450x800)")
        ->type_name("WxH");
    app->add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(CLI::PositiveNumber);
    app->add_option("--screenshot", options.screenshot,
                    "Write the last frame to this PNG file (window only)")
        ->type_name("FILE");
    app->add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen");
    return app;
}

/// The application object for now: an empty scene on a dark blue ground.
class ShellApplication : public engine::Application {
public:
    explicit ShellApplication(const Options& options) : options_(options) {}

    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        if (director->getOpenGLView() == nullptr && !createView()) {
            return false;
        }
        director->setAnimationInterval(1.0f / 60.0f);
        director->getOpenGLView()->setDesignResolutionSize(450.0f, 800.0f,
                                                           engine::ResolutionPolicy::FIXED_WIDTH);
        if (auto* renderer = dynamic_cast<engine::GLRenderer*>(director->getRenderer())) {
            renderer->setClearColor(engine::Color4F{0.05f, 0.07f, 0.2f, 1.0f});
        }
        engine::Scene* scene = engine::Scene::create();
        if (scene == nullptr) {
            return false;
        }
        director->runWithScene(scene);
        return true;
    }

    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
    }

    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
    }

private:
    bool createView() {
        engine::GLView* view = nullptr;
        if (options_.headless) {
            view = options_.width > 0 ? engine::GLViewHeadless::create(
                                            VIEW_NAME, static_cast<float>(options_.width),
                                            static_cast<float>(options_.height))
                                      : engine::GLViewHeadless::create(VIEW_NAME);
        } else {
            // 0 × 0 asks the window for its default size.
            view = engine::GLViewSDL::createWithSize(VIEW_NAME, options_.width, options_.height,
                                                     options_.fullscreen);
        }
        if (view == nullptr) {
            return false;
        }
        engine::Director::getInstance()->setOpenGLView(view);
        return true;
    }

    Options options_;
};

/// Keeps the newest frame the renderer captured and writes it out at the end.
class ScreenshotTaker {
public:
    explicit ScreenshotTaker(std::string path) : path_(std::move(path)) {}

    /// With a frame limit only the last frame is read back; without one every frame is
    /// (the window may close at any time).
    void attach(engine::Application& app, std::uint64_t frameLimit) {
        app.setFrameDrawnCallback([this, frameLimit](std::uint64_t frame) {
            if (frameLimit == 0 || frame == frameLimit) {
                last_ = engine::Director::getInstance()->getRenderer()->captureFrame();
            }
        });
    }

    bool write() const {
        if (!last_ || last_->isEmpty()) {
            std::fprintf(stderr, "miravel: no frame was drawn to write to %s\n", path_.c_str());
            return false;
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::unique_ptr<CLI::App> commandLine = buildCommandLine(options);
    try {
        commandLine->parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = commandLine->exit(error);
        // --help and --version end here too, successfully; everything else is a usage error.
        return status == 0 ? 0 : EXIT_BAD_ARGUMENTS;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::fprintf(stderr, "miravel: --screenshot needs the window (no --headless)\n");
        return EXIT_BAD_ARGUMENTS;
    }

    if (options.headless && options.frames == 0) {
        // Nothing else ends a headless run yet: it has no window to close.
        std::fprintf(stderr, "miravel: --headless needs --frames N\n");
        return EXIT_BAD_ARGUMENTS;
    }

    ShellApplication app(options);
    if (options.headless) {
        return app.runHeadless(options.frames);
    }
    app.setFrameLimit(options.frames);
    std::optional<ScreenshotTaker> screenshot;
    if (!options.screenshot.empty()) {
        screenshot.emplace(options.screenshot);
        screenshot->attach(app, options.frames);
    }
    const int status = app.run();
    if (status == 0 && screenshot && !screenshot->write()) {
        return 1;
    }
    return status;
}
