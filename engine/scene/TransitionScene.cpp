#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Same margin as the scheduler's timers: 30 ticks of 1/60 s end a 0.5 s transition.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return Create::object<TransitionScene>(&TransitionScene::initWithDuration, duration, scene);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (!Scene::init()) {
        return false;
    }
    duration_ = std::max(0.0f, duration);
    inScene_ = scene;
    Scene* running = Director::getInstance()->getRunningScene();
    outScene_ = running == scene ? nullptr : running;
    return true;
}

TransitionScene::~TransitionScene() = default;

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setInputEnabled(false);
    if (outScene_) {
        outScene_->onExitTransitionDidStart();
    }
    if (!inScene_->isRunning()) {
        inScene_->onEnter();
    }
    updateTransition(0.0f);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    const float progress =
        duration_ <= 0.0f ? 1.0f : std::min(1.0f, (elapsed_ + kTimeEpsilon) / duration_);
    updateTransition(progress >= 1.0f ? 1.0f : progress);
    if (progress >= 1.0f) {
        finish();
    }
}

void TransitionScene::updateTransition(float progress) {
    showInScene_ = progress >= 1.0f;
}

void TransitionScene::finish() {
    finished_ = true;
    showInScene_ = true;
    unscheduleUpdate();
    // Hand over only while this transition is what runs and nobody asked for another scene
    // meanwhile: a transition that was itself replaced must not take the screen back.
    Director* director = Director::getInstance();
    if (director->getRunningScene() == this && !director->getNextScene()) {
        director->replaceScene(inScene_);
    }
}

bool TransitionScene::handedOver() const {
    return Director::getInstance()->getRunningScene() == inScene_;
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setInputEnabled(true);
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExit();
    }
    // Cut short (the director purged, or another scene replaced this one): the incoming
    // scene entered and must leave again.
    if (!handedOver() && inScene_->isRunning()) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outScene_) {
        outScene_->cleanup();
    }
    if (!handedOver()) {
        inScene_->cleanup();
    }
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                           std::uint32_t flags) {
    Scene* shown = showInScene_ ? inScene_.get() : outScene_.get();
    if (shown) {
        shown->visit(renderer, nodeToWorld, flags);
    }
}

}  // namespace engine
