/*
 * Drives the frame loop and the hand-over from one scene to the next. Scene requests, `end` and
 * `pause` just record what is wanted; `mainLoop` acts on it at fixed points, so game code may call
 * them from inside a tick or a draw. A frame switches scene, ticks, draws and drains the pool, in
 * that order, and a requested purge runs after all of it. `purge` takes down what the game built
 * and puts the counters and settings back to their starting values, while the scheduler, action
 * manager, dispatcher and renderer objects stay.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

Director* Director::getInstance() {
    return &EngineContext::getInstance().getDirector();
}

bool Director::hasInstance() {
    return EngineContext::getInstance().hasDirector();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      renderer_(std::make_unique<NullRenderer>()) {
    scheduleActionManager();
}

// The body runs before the members are destroyed, so the scheduler and action manager still exist
// while the pool releases its objects.
Director::~Director() {
    // purge() ran; what is left are the clock and dispatcher themselves.
    AutoreleasePool::getInstance().drain();
}

void Director::scheduleActionManager() {
    ActionManager* manager = actionManager_.get();
    scheduler_->scheduleUpdate([manager](float dt) { manager->update(dt); }, manager,
                               Scheduler::PRIORITY_SYSTEM, false);
}

void Director::runWithScene(Scene* scene) {
    // With a scene running or waiting, this is a replacement. Either way the scene is just noted
    // here and enters in a later `mainLoop`.
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        return;
    }
    nextScene_ = scene;
    ended_ = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == nextScene_) {
        return;
    }
    // A newer request replaces one that never ran.
    nextScene_ = scene;
    ended_ = false;
}

void Director::setNextScene() {
    const RefPtr<Scene> incoming = std::move(nextScene_);
    // True when the running scene was asked for again: the request is used up, replacing any
    // earlier one, and no hook runs.
    if (incoming.get() == runningScene_.get()) {
        return;
    }
    const bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
    const bool incomingIsTransition = dynamic_cast<TransitionScene*>(incoming.get()) != nullptr;
    // A transition takes the running scene with it and exits it when it ends; anything else
    // makes the running scene exit now.
    RefPtr<Scene> outgoing = std::move(runningScene_);
    // Switched before the hooks below, so an outgoing scene that asks for the running scene
    // already gets its successor.
    runningScene_ = incoming;
    if (outgoing && !incomingIsTransition) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    // Lets go of the old scene before the new one enters; if this was the last reference, its
    // memory is free by then.
    outgoing.reset();
    // The scene a transition hands over to entered when the transition started; it only
    // learns now that the transition is over.
    if (runningIsTransition && !incomingIsTransition && incoming->isRunning()) {
        incoming->onEnterTransitionDidFinish();
        return;
    }
    incoming->onEnter();
    if (!incomingIsTransition) {
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (animationRunning_) {
        // Outside the pause test: a paused director still changes scene and draws it.
        if (nextScene_) {
            setNextScene();
        }
        if (!paused_) {
            deltaTime_ = dt;
            totalTime_ += dt;
            scheduler_->update(dt);
        }
        // A scene may have been replaced in the tick; draw what is running now.
        renderer_->beginFrame(getWorldRect());
        // Held for the visit: drawing callbacks may replace the scene.
        if (const RefPtr<Scene> scene = runningScene_) {
            scene->visit(*renderer_, AffineTransform::IDENTITY, 0);
        }
        renderer_->endFrame();
        ++totalFrames_;
    }
    AutoreleasePool::getInstance().drain();
    // `end` just sets the flag, so a callback can ask for a purge without losing the scheduler's
    // timers or the scene while they are in use.
    if (purgeRequested_) {
        purge();
    }
}

void Director::purge() {
    // A reset listener or an exit hook may call `purge` again; the nested call returns and the
    // outer one finishes the work.
    if (purging_) {
        return;
    }
    purging_ = true;
    purgeRequested_ = false;
    // Listeners learn about the reset while everything is still in place.
    eventDispatcher_->dispatchCustomEvent(EVENT_RESET);

    if (const RefPtr<Scene> scene = std::move(runningScene_)) {
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    nextScene_.reset();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    // Input that the game had switched off must not stay off for the next scene.
    eventDispatcher_->setEnabled(true);
    eventDispatcher_->setInputEnabled(true);
    if (const RefPtr<GLView> view = std::move(view_)) {
        view->end();
    }
    AutoreleasePool::getInstance().drain();

    contentScaleFactor_ = 1.0f;
    animationInterval_ = 1.0f / 60.0f;
    animationRunning_ = true;
    paused_ = false;
    totalFrames_ = 0;
    totalTime_ = 0.0;
    deltaTime_ = 0.0f;
    ended_ = true;
    purging_ = false;
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) {
        return;
    }
    view_ = view;
    // Setting a view also clears the ended state, as a new scene does; removing the view leaves it
    // as it was.
    if (view_) {
        ended_ = false;
    }
}

Size Director::getWinSize() const {
    if (view_) {
        return view_->getDesignResolutionSize();
    }
    return {DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT};
}

Size Director::getVisibleSize() const {
    if (view_) {
        return view_->getVisibleSize();
    }
    return getWinSize();
}

Rect Director::getWorldRect() const {
    if (view_) {
        return view_->getWorldRect();
    }
    return {Vec2::ZERO, getWinSize()};
}

Vec2 Director::getVisibleOrigin() const {
    if (view_) {
        return view_->getVisibleOrigin();
    }
    return Vec2::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    // Zero, negative and NaN factors fail this test and leave the old one in place.
    if (factor > 0.0f) {
        contentScaleFactor_ = factor;
    }
}

void Director::setAnimationInterval(float seconds) {
    if (seconds > 0.0f) {
        animationInterval_ = seconds;
    }
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // `renderer_` is kept non-null, as `mainLoop` uses it without a check; passing null goes back
    // to drawing nothing.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

}  // namespace engine
