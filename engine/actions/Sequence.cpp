#include "engine/actions/Sequence.h"

#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return Create::object<Sequence>(&Sequence::initWithActions, actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double duration = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action) {
            if (action->getDuration() > 0.0f) {
                lastTimed_ = actions_.size();
            }
            actions_.emplace_back(action);
            duration += action->getDuration();
        }
    }
    return ActionInterval::initWithDuration(static_cast<float>(duration));
}

FiniteTimeAction* Sequence::getActionAt(std::size_t index) const {
    return index < actions_.size() ? actions_[index].get() : nullptr;
}

void Sequence::startWithTarget(Node* target) {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0.0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (isStopped()) {
        return;
    }
    // A part's effect may stop this sequence and drop the last hold on it.
    RefPtr<Sequence> hold(this);
    // Exactly 1 is the end; more is an easing overshooting, which ends nothing by itself.
    const bool atEnd = t == 1.0f;
    const double time =
        atEnd ? static_cast<double>(getDuration()) : static_cast<double>(t) * getDuration();
    while (current_ < actions_.size()) {
        FiniteTimeAction* part = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            part->startWithTarget(getTarget());
        }
        const double partDuration = part->getDuration();
        const double partEnd = currentStart_ + partDuration;
        // The last timed part ends only with the sequence, so that an overshooting easing
        // reaches it (and the instants after it wait for the real end); every other part
        // ends when the timeline passes its end.
        const bool ends = atEnd || (current_ != lastTimed_ && hasReached(time, partEnd));
        if (!ends) {
            if (partDuration > 0.0) {
                part->update(static_cast<float>((time - currentStart_) / partDuration));
            }
            return;
        }
        part->update(1.0f);
        if (isStopped()) {
            return;
        }
        currentStarted_ = false;
        part->stop();
        currentStart_ = partEnd;
        ++current_;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
