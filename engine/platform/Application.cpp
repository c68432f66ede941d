#include "engine/platform/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

Application* instance = nullptr;

}  // namespace

Application* Application::getInstance() {
    return instance;
}

namespace {

/// Wakes the file writer as a frame ends, on every way out of it: the writes a frame asked for
/// start once it is on screen, never while it is drawn.
class WakeWriterAfterFrame {
public:
    WakeWriterAfterFrame() = default;
    WakeWriterAfterFrame(const WakeWriterAfterFrame&) = delete;
    WakeWriterAfterFrame& operator=(const WakeWriterAfterFrame&) = delete;
    ~WakeWriterAfterFrame() { AsyncFileWriter::getInstance().wake(); }
};

}  // namespace

Application::Application() {
    if (instance != nullptr) {
        log("application: a second application object replaces the first");
    }
    instance = this;
    AsyncFileWriter::getInstance().setDeferredWakes(true);
}

Application::~Application() {
    // A suspension of the sounds this object asked for ends with it.
    if (isResting()) {
        AudioEngine::setSuspended(false);
    }
    if (instance == this) {
        instance = nullptr;
        AsyncFileWriter::getInstance().setDeferredWakes(false);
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
    const WakeWriterAfterFrame wakeWriter;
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
    ticking_ = false;
    pacer_.reset();
    while (runFrame()) {
    }
    shutDown();
    return 0;
}

bool Application::runFrame() {
    const WakeWriterAfterFrame wakeWriter;
    using Clock = FramePacer::Clock;
    Director* director = Director::getInstance();
    if (frameLimit_ != 0 && frameCount_ >= frameLimit_) {
        return false;
    }
    RefPtr<GLView> view = director->getOpenGLView();
    if (!view || view->windowShouldClose()) {
        return false;
    }
    auto* window = dynamic_cast<GLViewSDL*>(view.get());
    if (window == nullptr) {
        stepFrame();  // a headless view: fixed frames
        return true;
    }
    window->pollEvents();
    if (window->windowShouldClose() || director->getOpenGLView() != window) {
        return false;
    }
    if (isResting()) {
        // Minimised, or behind another window: nothing moves, so nothing needs drawing and
        // the loop sleeps until the window has news. A window uncovered or resized
        // meanwhile gets one still frame, so it does not show garbage.
        ticking_ = false;
        pacer_.reset();
        if (director->isAnimationRunning() && window->takeRepaintRequest()) {
            drawStillFrame(*window);
        }
        window->waitEvents(idleWaitMs_);
        return true;
    }
    window->takeRepaintRequest();  // the frame below repaints anyway
    if (framePacing_) {
        // Paced whether or not vsync was accepted: some drivers accept it and then do not
        // wait in the swap.
        pacer_.setInterval(director->getAnimationInterval());
        const Clock::duration wait = pacer_.waitBeforeFrame(Clock::now());
        if (wait > Clock::duration::zero()) {
            std::this_thread::sleep_for(wait);
        }
    }
    const Clock::time_point start = Clock::now();
    // The first frame after a pause takes one interval, not the time spent away.
    float dt = director->getAnimationInterval();
    if (ticking_) {
        dt = std::chrono::duration<float>(start - last_).count();
        dt = std::clamp(dt, 0.0f, MAX_FRAME_TIME);
    }
    last_ = start;
    ticking_ = true;

    director->mainLoop(dt);
    ++frameCount_;
    if (director->getOpenGLView() != window) {
        return false;  // the director ended (purged) during the frame
    }
    if (frameDrawn_) {
        frameDrawn_(frameCount_);
    }
    window->swapBuffers();
    return true;
}

void Application::drawStillFrame(GLViewSDL& window) {
    // A paused director draws without moving its clock.
    Director* director = Director::getInstance();
    const bool wasPaused = director->isPaused();
    director->pause();
    director->mainLoop(0.0f);
    if (!wasPaused) {
        director->resume();
    }
    if (director->getOpenGLView() == &window) {
        window.swapBuffers();
    }
}

void Application::shutDown() {
    Director* director = Director::getInstance();
    if (!director->isEnded()) {
        director->purge();
    }
    // The last saves reach the disk before the process may end.
    AsyncFileWriter::getInstance().flush();
    AudioEngine::end();
}

void Application::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    Director::getInstance()->stopAnimation();
    updateSoundSuspension();
    // A game in the background may be ended without a word: what it saved is on disk first.
    AsyncFileWriter::getInstance().flush();
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    applicationWillEnterForeground();
    Director::getInstance()->startAnimation();
    updateSoundSuspension();
}

void Application::setFocused(bool focused) {
    if (focused_ == focused) {
        return;
    }
    focused_ = focused;
    updateSoundSuspension();
}

void Application::updateSoundSuspension() {
    AudioEngine::setSuspended(isResting());
}

}  // namespace engine
