/*
 * Gives the scene tests a fixture with a fresh engine, a way to run frames, and nodes, scenes and
 * actions that record what happens to them. A test passes the fixture's log to the logging types,
 * runs frames through the Director or visits a tree directly, then compares the entries. The
 * create functions return autoreleased objects, so a test must hold a reference to one it uses
 * after its owner lets go.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

using Log = std::vector<std::string>;

/// Every test starts from a blank engine and leaves one behind.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { EngineContext::getInstance().reset(); }
    void TearDown() override { EngineContext::getInstance().reset(); }

    /// Runs `count` frames of 1/60 s.
    static void tick(int count = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            Director::getInstance()->mainLoop(dt);
        }
    }
    /// Makes a scene the running one (takes one frame).
    static Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The frame is needed for the scene to become the running one; nodes added before it would
        // not enter at once.
        tick();
        return scene;
    }

    // Outlives the purge in TearDown, which still calls the logging hooks.
    Log log;
};

/// A node that writes its hooks and its draw into a log.
class LoggingNode : public Node {
public:
    static LoggingNode* create(const std::string& label, Log* log) {
        auto* node = new LoggingNode(label, log);
        node->init();
        node->autorelease();
        return node;
    }
    void onEnter() override {
        // The base hook goes first and passes the call to the children, so their entries come
        // before this node's own.
        Node::onEnter();
        log_->push_back(label_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back(label_ + " entered");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        log_->push_back(label_ + " exiting");
    }
    void onExit() override {
        Node::onExit();
        log_->push_back(label_ + " exit");
    }
    void draw(Renderer&, const AffineTransform&, std::uint32_t) override {
        log_->push_back(label_ + " draw");
    }

protected:
    // Protected, not private, so that a test can derive a node with extra behaviour.
    LoggingNode(std::string label, Log* log) : label_(std::move(label)), log_(log) {}

private:
    std::string label_;
    // Not owned: the log must outlive the node, including hooks called while the engine is torn
    // down.
    Log* log_;
};

/// A scene with the same logging hooks.
class LoggingScene : public Scene {
public:
    static LoggingScene* create(const std::string& label, Log* log) {
        auto* scene = new LoggingScene(label, log);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(label_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(label_ + " entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        log_->push_back(label_ + " exiting");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(label_ + " exit");
    }
    void draw(Renderer&, const AffineTransform&, std::uint32_t) override {
        log_->push_back(label_ + " draw");
    }

private:
    LoggingScene(std::string label, Log* log) : label_(std::move(label)), log_(log) {}
    std::string label_;
    Log* log_;
};

/// An action that lasts a number of steps and reports each one.
class StepAction : public Action {
public:
    static StepAction* create(int steps, std::function<void(StepAction*, float)> onStep = {}) {
        auto* action = new StepAction(steps, std::move(onStep));
        action->autorelease();
        return action;
    }
    // The copy starts with its counters at zero but shares whatever the callback captured by
    // reference.
    Action* clone() const override { return create(steps_, onStep_); }
    // Counting steps has no direction, so the reverse is a plain copy.
    Action* reverse() const override { return clone(); }
    // An action made with 0 steps is done before it has been stepped.
    bool isDone() const override { return taken_ >= steps_; }
    void step(float dt) override {
        // Counted before the callback runs, so a callback that reads taken() sees 1 on the first
        // step. Length depends on the number of calls; dt is merely passed on.
        ++taken_;
        if (onStep_) {
            onStep_(this, dt);
        }
    }
    void stop() override {
        // Counts calls, so a test can tell an action stopped twice from one stopped once.
        ++stops_;
        Action::stop();
    }
    int taken() const { return taken_; }
    int stops() const { return stops_; }

private:
    StepAction(int steps, std::function<void(StepAction*, float)> onStep)
        : steps_(steps), onStep_(std::move(onStep)) {}
    int steps_;
    int taken_ = 0;
    int stops_ = 0;
    std::function<void(StepAction*, float)> onStep_;
};

}  // namespace engine::testing
