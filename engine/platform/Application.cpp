#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

Application* instance = nullptr;

// How long the loop idles in one go while the animation is stopped (a minimised window):
// long enough not to spin, short enough to notice a closed window at once.
constexpr int IDLE_WAIT_MS = 100;

}  // namespace

Application* Application::getInstance() {
    return instance;
}

Application::Application() {
    if (instance != nullptr) {
        log("application: a second application object replaces the first");
    }
    instance = this;
}

Application::~Application() {
    if (instance == this) {
        instance = nullptr;
    }
}

bool Application::launch() {
    if (!launched_) {
        launched_ = true;
        launchResult_ = applicationDidFinishLaunching();
        if (!launchResult_) {
            log("application: launching failed");
        }
    }
    return launchResult_;
}

void Application::stepFrame() {
    Director* director = Director::getInstance();
    // Held for the frame: a purge at the end of the main loop lets go of the view.
    RefPtr<GLView> view = director->getOpenGLView();
    if (view) {
        view->pollEvents();
    }
    // A stopped director draws nothing: the frame counts, but there is nothing to show.
    const bool drawing = director->isAnimationRunning();
    director->mainLoop(FIXED_FRAME_TIME);
    ++frameCount_;
    if (!drawing) {
        return;
    }
    if (frameDrawn_) {
        frameDrawn_(frameCount_);
    }
    if (view && director->getOpenGLView() == view.get()) {
        view->swapBuffers();
    }
}

int Application::runHeadless(std::uint64_t frames) {
    if (!launch() || Director::getInstance()->getOpenGLView() == nullptr) {
        shutDown();
        return 1;
    }
    Director* director = Director::getInstance();
    for (std::uint64_t i = 0; frames == 0 || i < frames; ++i) {
        GLView* view = director->getOpenGLView();
        if (view == nullptr || view->windowShouldClose()) {
            break;
        }
        stepFrame();
    }
    shutDown();
    return 0;
}

int Application::run() {
    Director* director = Director::getInstance();
    if (!launch() || director->getOpenGLView() == nullptr) {
        shutDown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    bool ticking = false;  // whether `last` is the start of the previous drawn frame
    while (frameLimit_ == 0 || frameCount_ < frameLimit_) {
        RefPtr<GLView> view = director->getOpenGLView();
        if (!view || view->windowShouldClose()) {
            break;
        }
        auto* window = dynamic_cast<GLViewSDL*>(view.get());
        if (window == nullptr) {
            stepFrame();  // a headless view: fixed frames
            continue;
        }
        window->pollEvents();
        if (window->windowShouldClose() || director->getOpenGLView() != window) {
            break;
        }
        if (!director->isAnimationRunning()) {
            // Nothing to draw (minimised): wait for the window to come back.
            ticking = false;
            window->waitEvents(IDLE_WAIT_MS);
            continue;
        }
        const Clock::time_point start = Clock::now();
        // The first frame after a pause takes one interval, not the time spent away.
        float dt = director->getAnimationInterval();
        if (ticking) {
            dt = std::chrono::duration<float>(start - last).count();
            dt = std::clamp(dt, 0.0f, MAX_FRAME_TIME);
        }
        last = start;
        ticking = true;

        director->mainLoop(dt);
        ++frameCount_;
        if (director->getOpenGLView() != window) {
            break;  // the director ended (purged) during the frame
        }
        if (frameDrawn_) {
            frameDrawn_(frameCount_);
        }
        window->swapBuffers();

        if (framePacing_ && !window->isVsyncEnabled()) {
            const auto interval = std::chrono::duration<float>(director->getAnimationInterval());
            const auto spent = Clock::now() - start;
            if (spent < interval) {
                const auto rest =
                    std::chrono::duration_cast<std::chrono::milliseconds>(interval - spent);
                SDL_Delay(static_cast<Uint32>(rest.count()));
            }
        }
    }
    shutDown();
    return 0;
}

void Application::shutDown() {
    Director* director = Director::getInstance();
    if (!director->isEnded()) {
        director->purge();
    }
    AudioEngine::end();
}

void Application::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    Director::getInstance()->stopAnimation();
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    applicationWillEnterForeground();
    Director::getInstance()->startAnimation();
}

}  // namespace engine
