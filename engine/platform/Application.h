#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/platform/FramePacer.h"

namespace engine {

class GLViewSDL;

/// Base of the game's application object, and the frame loop that drives the director.
///
/// One frame, in this order: the view polls input (dispatched at once as touch and key
/// events), `Director::mainLoop(dt)` runs (scheduler and actions, drawing, pool drain), the
/// view presents, and the file writer is woken for the writes the frame asked for (while an
/// application object lives, the writer's wakes wait for the end of the frame). `run()` is the
/// window's loop on measured time; `stepFrame()` is one fixed 1/60 s frame, for headless runs and
/// the test harness, so that a game run is the same every time.
///
/// There is one application object at a time (`getInstance`); views call `enterBackground`
/// and `enterForeground` on it when the window is minimised and restored, and `setFocused`
/// when it gains or loses the keyboard focus. Minimised or without focus, the window rests:
/// the game's clock stands still, nothing is drawn (but a still frame when the window must
/// be repainted), sounds are suspended, and the loop sleeps until the window has news.
class Application {
public:
    /// The fixed frame time of headless runs.
    static constexpr float FIXED_FRAME_TIME = 1.0f / 60.0f;
    /// The longest frame time handed to the director: a stall (a long load, a debugger
    /// stop, a suspended laptop) must not throw the game clock forward.
    static constexpr float MAX_FRAME_TIME = 0.25f;

    /// The living application object, or null.
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// Sets up the view, the resolution and the first scene; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    /// Calls `applicationDidFinishLaunching` the first time; later calls answer its result.
    bool launch();
    bool isLaunched() const { return launched_; }

    /// Launches, then runs frames on measured time until the view closes, the director ends
    /// or the frame limit is reached; then tears down (see `shutDown`).
    /// Returns the process exit status: 0, or 1 when launching failed or left no view.
    /// With a headless view the frames are fixed ones, run as fast as they go.
    int run();
    /// One pass of `run`'s loop (after a launch): the window's input, then one frame on
    /// measured time, paced to the animation interval; while the window rests, at most a
    /// still frame and a wait of up to the idle wait for news instead. False when the loop
    /// is over: the view closed, the director ended or the frame limit was reached.
    bool runFrame();
    /// One fixed frame (see above). Does not launch; counts toward the frame limit. While
    /// the director's animation is stopped the frame is counted but not drawn or presented.
    void stepFrame();
    /// Launches, steps up to `frames` fixed frames (0: no limit; fewer when the view closes
    /// or the director ends), then tears down like `run`. Returns the exit status as `run`
    /// does.
    int runHeadless(std::uint64_t frames);

    /// `run` returns after this many frames; 0 (the default) for no limit.
    void setFrameLimit(std::uint64_t frames) { frameLimit_ = frames; }
    /// Frames run so far by `run` and `stepFrame`.
    std::uint64_t getFrameCount() const { return frameCount_; }
    /// Called with the frame number after a frame is drawn and before it is presented: the
    /// moment the back buffer holds the frame (screenshots).
    void setFrameDrawnCallback(std::function<void(std::uint64_t frame)> callback) {
        frameDrawn_ = std::move(callback);
    }
    /// `run` starts its frames one animation interval apart, waiting when the swap did not
    /// (no vsync, or a driver that accepts vsync and ignores it); tests turn this off.
    void setFramePacing(bool pacing) { framePacing_ = pacing; }
    /// The longest the loop sleeps in one go while the window rests: long enough not to
    /// spin, short enough to notice a closed window at once. Tests set 0 (no sleeping).
    static constexpr int IDLE_WAIT_MS = 100;
    void setIdleWait(int milliseconds) { idleWaitMs_ = milliseconds; }

    /// The window went away: stops the director's animation, waits for the file writer's
    /// queued writes, then calls the hook. Repeated calls without `enterForeground` in
    /// between do nothing.
    void enterBackground();
    /// The window is back: calls the hook, then starts the director's animation again.
    void enterForeground();
    bool isInBackground() const { return background_; }
    /// The window gained or lost the keyboard focus (it starts with it).
    void setFocused(bool focused);
    /// In the background or without focus: see above.
    bool isResting() const { return background_ || !focused_; }

protected:
    Application();

private:
    /// Tears down after a run: the director purges (scene, view, listeners), the file
    /// writer's queued writes reach the disk, and the sound device closes.
    void shutDown();
    void drawStillFrame(GLViewSDL& window);
    void updateSoundSuspension();

    bool launched_ = false;
    bool launchResult_ = false;
    bool background_ = false;
    bool focused_ = true;
    bool framePacing_ = true;
    int idleWaitMs_ = IDLE_WAIT_MS;
    FramePacer pacer_;
    bool ticking_ = false;  // whether `last_` is the start of the previous drawn frame
    std::chrono::steady_clock::time_point last_;
    std::uint64_t frameLimit_ = 0;
    std::uint64_t frameCount_ = 0;
    std::function<void(std::uint64_t)> frameDrawn_;
};

}  // namespace engine
