/*
 * Runs several actions over one shared timeline. Starting marks each part as running; an update
 * then turns the spawn's progress into seconds, completes the parts whose own duration is reached
 * and hands the others their own fraction. The running flags tell `update` and `stop` which parts
 * still need a call, so neither reaches a part before `startWithTarget`.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return Create::object<Spawn>(&Spawn::initWithActions, actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            // Only kept parts get an index: from {a, null, b}, `getActionAt(1)` gives b.
            parts_.push_back(Part{RefPtr<FiniteTimeAction>(action), false});
            duration = std::max(duration, action->getDuration());
        }
    }
    return ActionInterval::initWithDuration(duration);
}

FiniteTimeAction* Spawn::getActionAt(std::size_t index) const {
    return index < parts_.size() ? parts_[index].action.get() : nullptr;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) {
        part.running = true;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (Part& part : parts_) {
        if (part.running) {
            part.running = false;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (isStopped()) {
        return;
    }
    // A part's effect may stop this spawn and drop the last hold on it.
    RefPtr<Spawn> hold(this);
    const double duration = getDuration();
    // Exactly 1 is the end; more is an easing overshooting, which ends nothing by itself.
    const bool atEnd = t == 1.0f;
    // With parts of 1 s and 2 s, t = 0.5 gives 1 s: the first part completes and the second gets
    // 0.5.
    const double time = atEnd ? duration : static_cast<double>(t) * duration;
    for (Part& part : parts_) {
        if (!part.running) {
            continue;
        }
        FiniteTimeAction* action = part.action.get();
        const double partDuration = action->getDuration();
        const bool longest = hasReached(partDuration, duration);
        if (atEnd || (!longest && hasReached(time, partDuration))) {
            // Cleared before the final update, so a `stop` called from the part's own effect
            // passes over this part and stops only the others.
            part.running = false;
            action->update(1.0f);
            if (isStopped()) {
                return;
            }
            // A 0-s part has no fraction to compute, so it gets nothing until it completes; the
            // test also keeps the division below from dividing by zero.
            action->stop();
        } else if (partDuration > 0.0) {
            action->update(longest ? t : static_cast<float>(time / partDuration));
            if (isStopped()) {
                return;
            }
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(parts_.size());
    for (const Part& part : parts_) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    const float duration = getDuration();
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(parts_.size());
    for (const Part& part : parts_) {
        FiniteTimeAction* back = part.action->reverse();
        if (!back) {
            return nullptr;
        }
        // For parts of 1 s and 3 s the lag is 2 s: the reversed short part waits 2 s, then plays
        // from 2 to 3.
        const float lag = duration - back->getDuration();
        if (!hasReached(back->getDuration(), duration) && lag > 0.0f) {
            back = Sequence::createWithTwoActions(DelayTime::create(lag), back);
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
