#include "action/ActionQueueNode.h"

#include <memory>
#include <new>

#include "action/EventType.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

ActionQueueNode* ActionQueueNode::create(bool pausable) {
    // Pausability is settled before the init step, which registers for the pause events.
    return engine::Create::object<ActionQueueNode>([pausable](ActionQueueNode* queue) {
        queue->setPausable(pausable);
        return queue->init();
    });
}

ActionQueueNode::~ActionQueueNode() {
    if (runner_) {
        runner_->stopAllActions();
    }
    removePauseListeners();
}

bool ActionQueueNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    runner_ = engine::Node::create();
    if (!runner_) {
        return false;
    }
    addChild(runner_);
    return true;
}

void ActionQueueNode::runOrQueueAction(engine::FiniteTimeAction* action) {
    if (!action) {
        return;
    }
    if (hasRunningActions()) {
        pending_.emplace_back(action);
    } else {
        start(action);
    }
}

void ActionQueueNode::runOrQueueActions(const ActionList& actions) {
    const bool idle = !hasRunningActions();
    for (const auto& action : actions) {
        if (action) {
            pending_.push_back(action);
        }
    }
    if (idle) {
        startNext();
    }
}

bool ActionQueueNode::hasRunningActions() const {
    // The flag drops the moment the playing action's closing call runs, even though the
    // finished sequence may still sit on the runner until the action manager clears it; the
    // count covers actions stopped from outside (a cleanup of the tree).
    return playing_ && runner_ && runner_->getNumberOfRunningActions() > 0;
}

void ActionQueueNode::stopCurrentAction() {
    if (!runner_) {
        return;
    }
    runner_->stopAllActions();
    // The runner is idle now: the pause starts at once, and the next pending action follows
    // it. Started directly so the pause never waits behind the action just stopped.
    start(engine::DelayTime::create(SKIP_PAUSE));
}

engine::FiniteTimeAction* ActionQueueNode::initBackgroundAction(engine::FiniteTimeAction* action) {
    // Shared by the call's copies: whichever is played first hands the action over, once.
    auto held = std::make_shared<engine::RefPtr<engine::FiniteTimeAction>>(action);
    return engine::CallFunc::create([this, held] {
        if (*held) {
            engine::RefPtr<engine::FiniteTimeAction> action = *held;
            held->reset();
            runOrQueueAction(action.get());
        }
    });
}

void ActionQueueNode::onEnter() {
    engine::Node::onEnter();
    if (pausable_) {
        addPauseListeners();
    }
}

void ActionQueueNode::onExit() {
    removePauseListeners();
    engine::Node::onExit();
}

void ActionQueueNode::start(engine::FiniteTimeAction* action) {
    // The closing call starts whatever is pending once this action has fully played.
    playing_ = true;
    runner_->runAction(
        engine::Sequence::createWithTwoActions(action, engine::CallFunc::create([this] {
                                                   playing_ = false;
                                                   startNext();
                                               })));
}

void ActionQueueNode::startNext() {
    if (pending_.empty()) {
        return;
    }
    engine::RefPtr<engine::FiniteTimeAction> next = pending_.front();
    pending_.pop_front();
    start(next.get());
}

void ActionQueueNode::addPauseListeners() {
    if (pauseListener_) {
        return;
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    pauseListener_ = engine::EventListenerCustom::create(
        EventType::GAME_PAUSE, [this](engine::EventCustom*) { runner_->pause(); });
    resumeListener_ = engine::EventListenerCustom::create(
        EventType::GAME_RESUME, [this](engine::EventCustom*) { runner_->resume(); });
    dispatcher->addEventListenerWithFixedPriority(pauseListener_, 1);
    dispatcher->addEventListenerWithFixedPriority(resumeListener_, 1);
}

void ActionQueueNode::removePauseListeners() {
    if (!pauseListener_) {
        return;
    }
    if (!engine::Director::hasInstance()) {
        // The director went first and took every listener with it.
        pauseListener_ = nullptr;
        resumeListener_ = nullptr;
        return;
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(pauseListener_);
    dispatcher->removeEventListener(resumeListener_);
    pauseListener_ = nullptr;
    resumeListener_ = nullptr;
}
