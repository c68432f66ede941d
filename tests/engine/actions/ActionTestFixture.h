#pragma once

#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine::test {

/// The fixed frame time of the headless clock: the one action timing is exact on.
inline constexpr float FRAME = 1.0f / 60.0f;

/// Runs actions by hand on a node of their own, one fixed step at a time.
class ActionTestFixture : public ::testing::Test {
protected:
    void SetUp() override { node_ = Node::create(); }
    void TearDown() override {
        held_.clear();
        node_ = nullptr;
        AutoreleasePool::getInstance().drain();
    }

    /// Starts `action` on `target` (the fixture's node by default) and keeps it alive.
    template <typename A>
    A* start(A* action, Node* target = nullptr) {
        held_.emplace_back(action);
        action->startWithTarget(target ? target : node_.get());
        return action;
    }

    /// Steps `action` `count` times by `dt`.
    static void steps(Action* action, int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) {
            action->step(dt);
        }
    }

    /// Steps until the action is done; returns the number of steps (or -1 past `limit`).
    static int stepsUntilDone(Action* action, float dt = FRAME, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            action->step(dt);
            if (action->isDone()) {
                return i;
            }
        }
        return -1;
    }

    RefPtr<Node> node_;
    std::vector<RefPtr<Action>> held_;
};

}  // namespace engine::test
