#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

/// Runs the game: owns the clock (scheduler and action manager), the event dispatcher, the
/// renderer and the running scene, and advances all of them one frame per `mainLoop(dt)`.
///
/// One frame: the pending scene (if any) becomes the running one, the scheduler ticks (the
/// action manager first), the running scene is drawn, the frame is counted, the autorelease
/// pool is drained. A scene change asked for during a frame takes effect at the start of the
/// next one.
class Director {
public:
    static constexpr const char* EVENT_RESET = "director_reset";
    static constexpr const char* EVENT_RENDERER_RECREATED = "event_renderer_recreated";
    static constexpr float DEFAULT_DESIGN_WIDTH = 450.0f;
    static constexpr float DEFAULT_DESIGN_HEIGHT = 800.0f;

    /// The engine context's director (made on first use; a new one after the context's reset).
    static Director* getInstance();
    /// True once `getInstance` made the director (and until the context's reset).
    static bool hasInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void runWithScene(Scene* scene);
    /// The scene (or a transition to it) replaces the running scene at the next frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    /// The scene waiting to become the running one at the next frame, or null.
    Scene* getNextScene() const { return nextScene_; }

    void mainLoop(float dt);

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    /// The view's design resolution, or the default 450 × 800 without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    /// What the frame shows, in design units: the view's world rectangle (the visible area
    /// and any margins beside it), or (0, 0) to the win size without a view.
    Rect getWorldRect() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    /// A stopped director's main loop does nothing but drain the autorelease pool.
    void stopAnimation() { animationRunning_ = false; }
    void startAnimation() { animationRunning_ = true; }
    bool isAnimationRunning() const { return animationRunning_; }
    /// A paused director draws but does not tick the clock.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    /// Asks for a purge at the end of the current main loop.
    void end() { purgeRequested_ = true; }
    /// True after a purge, until a scene is run again.
    bool isEnded() const { return ended_; }
    /// Posts EVENT_RESET, then tears down: the running scene exits and is released, timers,
    /// actions and listeners are removed, the view is closed and released, the pool drained,
    /// the content scale factor goes back to 1. File search paths are left alone: a blank
    /// engine is the engine context's reset (`EngineContext::reset`).
    void purge();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return renderer_.get(); }

    std::uint64_t getTotalFrames() const { return totalFrames_; }
    /// Seconds of game time handed to the main loop so far (while running).
    double getTotalTime() const { return totalTime_; }
    /// The dt of the last frame that ticked.
    float getDeltaTime() const { return deltaTime_; }

private:
    friend class EngineContext;
    Director();
    ~Director();

    void setNextScene();
    void scheduleActionManager();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<GLView> view_;
    float contentScaleFactor_ = 1.0f;
    float animationInterval_ = 1.0f / 60.0f;
    bool animationRunning_ = true;
    bool paused_ = false;
    bool purgeRequested_ = false;
    bool ended_ = false;
    bool purging_ = false;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    float deltaTime_ = 0.0f;
};

}  // namespace engine
