// Frame costs of the engine core: visiting a node tree, ticking actions and timers, and
// dispatching custom events and touches through many listeners.
#include <benchmark/benchmark.h>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

/// An action that never ends and does a token amount of work per step.
class SpinAction : public Action {
public:
    // The constructor is private, so each instance comes through here and is handed to the
    // autorelease pool; a caller that needs it longer must have it retained, as running it on a
    // node does.
    static SpinAction* create() {
        auto* action = new SpinAction();
        action->autorelease();
        return action;
    }
    // The class adds no state of its own, so a fresh instance serves as both the copy and the
    // reverse.
    Action* clone() const override { return create(); }
    Action* reverse() const override { return create(); }
    // Keeps the action running for the whole benchmark; one that finished would leave later frames
    // with less to do.
    bool isDone() const override { return false; }
    void step(float dt) override { target_->setRotation(target_->getRotation() + dt); }

private:
    SpinAction() = default;
};

// Purges the director first, so nodes and timers from an earlier benchmark don't add to this one's
// frames. Callers use the returned scene only until they purge again.
Scene* sceneWithGrid(int children, bool withActions) {
    Director* director = Director::getInstance();
    director->purge();
    Scene* scene = Scene::create();
    for (int i = 0; i < children; ++i) {
        Node* node = Node::create();
        // Rows of 20: child 45 sits at (5, 2).
        node->setPosition(static_cast<float>(i % 20), static_cast<float>(i / 20));
        // Z orders cycle through 0, 1, 2, so drawing order differs from insertion order: child 3
        // has order 0 again, below children 1 and 2.
        node->setLocalZOrder(i % 3);
        scene->addChild(node);
        if (withActions) {
            node->runAction(SpinAction::create());
        }
    }
    director->runWithScene(scene);
    // One untimed frame, which keeps first-frame work out of the measurements.
    director->mainLoop(1.0f / 60.0f);
    return scene;
}

// The baseline for the action and timer benchmarks, which use the same grid.
void BM_FrameWithNodes(benchmark::State& state) {
    sceneWithGrid(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    Director::getInstance()->purge();
}
BENCHMARK(BM_FrameWithNodes)->Arg(16)->Arg(256)->Arg(2048);

void BM_FrameWithActions(benchmark::State& state) {
    sceneWithGrid(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    Director::getInstance()->purge();
}
BENCHMARK(BM_FrameWithActions)->Arg(16)->Arg(256)->Arg(2048);

void BM_FrameWithTimers(benchmark::State& state) {
    Scene* scene = sceneWithGrid(static_cast<int>(state.range(0)), false);
    int fired = 0;
    for (Node* child : scene->getChildren()) {
        // At 1/60 s a frame, a 0.1 s timer comes due about every sixth frame, so most frames only
        // advance it. The callback refers to the local `fired`, so the purge has to come before
        // this function returns.
        child->schedule([&fired](float) { ++fired; }, 0.1f, "timer");
    }
    for (auto _ : state) {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(fired);
    Director::getInstance()->purge();
}
BENCHMARK(BM_FrameWithTimers)->Arg(16)->Arg(256)->Arg(2048);

void BM_CustomEventDispatch(benchmark::State& state) {
    EventDispatcher dispatcher;
    int received = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // Odd indices listen to "busy": of 8 listeners, 4 are called per dispatch and the other 4
        // show whether unrelated listeners cost anything.
        dispatcher.addCustomEventListener(i % 2 ? "busy" : "quiet",
                                          [&received](EventCustom*) { ++received; });
    }
    // Empties the pool before timing, so objects left over from registration are not carried
    // through the loop.
    AutoreleasePool::getInstance().drain();
    for (auto _ : state) {
        dispatcher.dispatchCustomEvent("busy");
    }
    benchmark::DoNotOptimize(received);
}
BENCHMARK(BM_CustomEventDispatch)->Arg(8)->Arg(64)->Arg(512);

void BM_TouchBeganAndEnded(benchmark::State& state) {
    EventDispatcher dispatcher;
    for (int i = 0; i < state.range(0); ++i) {
        auto* listener = EventListenerTouchOneByOne::create();
        // The touch set up below has x = 10, so this test passes and the listener claims it.
        listener->onTouchBegan = [](Touch* touch, Event*) { return touch->getLocation().x > 0; };
        listener->onTouchEnded = [](Touch*, Event*) {};
        dispatcher.addEventListenerWithFixedPriority(listener, i);
    }
    AutoreleasePool::getInstance().drain();
    Touch touch;
    touch.setTouchInfo(0, {10, 10});
    for (auto _ : state) {
        // Each begin is paired with an end, so no claim is carried into the next iteration.
        // Building both events is part of the measured time.
        EventTouch began(EventTouch::EventCode::BEGAN, {&touch});
        dispatcher.dispatchEvent(&began);
        EventTouch ended(EventTouch::EventCode::ENDED, {&touch});
        dispatcher.dispatchEvent(&ended);
    }
}
BENCHMARK(BM_TouchBeganAndEnded)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
