/*
 * Keeps two lists, per-frame updates sorted by priority and keyed timers in order of scheduling,
 * and runs both from update(), updates first. Callbacks may change either list while it is being
 * walked, so update() iterates over copies whose shared entries carry `removed` and `paused` flags
 * that take effect at once. Pausing is remembered per owner as well as per entry, so work added to
 * a paused owner waits too.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Sums of float dts drift by a few ulps; a timer due within this margin fires now, so that
// 30 ticks of 1/60 s make exactly 0.5 s.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

void Scheduler::scheduleUpdate(Callback callback, void* owner, int priority, bool paused) {
    // Dropping the old entry keeps one per owner; the replacement joins the end of its priority
    // group.
    unscheduleUpdate(owner);
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = std::move(callback);
    entry->owner = owner;
    entry->priority = priority;
    entry->paused = paused || pausedTargets_.count(owner) > 0;
    // upper_bound lands after entries of equal priority, which keeps ties in order of
    // registration.
    auto at = std::upper_bound(
        updates_.begin(), updates_.end(), priority,
        [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(at, std::move(entry));
}

// Stops at the first match, as an owner has at most one entry. The flag is set before erasing
// because a snapshot in update() may still hold the entry.
void Scheduler::unscheduleUpdate(void* owner) {
    for (auto it = updates_.begin(); it != updates_.end(); ++it) {
        if ((*it)->owner == owner) {
            (*it)->removed = true;
            updates_.erase(it);
            return;
        }
    }
}

void Scheduler::schedule(Callback callback, void* owner, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key) {
    unschedule(key, owner);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->owner = owner;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    // A delay replaces the first interval rather than adding to it: with delay 1 and interval 2
    // the timer fires at 1, 3 and 5 seconds.
    timer->useDelay = timer->delay > 0.0f;
    timer->paused = paused || pausedTargets_.count(owner) > 0;
    // A timer added by an update callback in tick 5 is already in that tick's timer snapshot;
    // firstTick 6 holds it back until the next one.
    timer->firstTick = tick_ + 1;
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, void* owner, float interval, const std::string& key,
                         bool paused) {
    schedule(std::move(callback), owner, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* owner) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if ((*it)->owner == owner && (*it)->key == key) {
            (*it)->removed = true;
            timers_.erase(it);
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* owner) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
        return t->owner == owner && t->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(void* owner) {
    unscheduleUpdate(owner);
    for (auto& timer : timers_) {
        if (timer->owner == owner) {
            timer->removed = true;
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                  timers_.end());
    // Forgets the pause as well, so later work for this owner starts unpaused unless its caller
    // asks otherwise.
    pausedTargets_.erase(owner);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) {
        timer->removed = true;
    }
    timers_.clear();
    for (auto& entry : updates_) {
        if (entry->priority != PRIORITY_SYSTEM) {
            entry->removed = true;
        }
    }
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; }),
                   updates_.end());
    pausedTargets_.clear();
}

void Scheduler::pauseTarget(void* owner) {
    // Recorded even when the owner has no entries yet, since both schedule functions consult this
    // set.
    pausedTargets_.insert(owner);
    for (auto& entry : updates_) {
        if (entry->owner == owner) {
            entry->paused = true;
        }
    }
    for (auto& timer : timers_) {
        if (timer->owner == owner) {
            timer->paused = true;
        }
    }
}

// Also releases entries that were scheduled with `paused` set, without any pauseTarget() call.
void Scheduler::resumeTarget(void* owner) {
    pausedTargets_.erase(owner);
    for (auto& entry : updates_) {
        if (entry->owner == owner) {
            entry->paused = false;
        }
    }
    for (auto& timer : timers_) {
        if (timer->owner == owner) {
            timer->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* owner) const {
    return pausedTargets_.count(owner) > 0;
}

// Adds dt and tells whether the timer is due, at most once per call. The surplus stays in
// `elapsed` so that uneven ticks do not shift later firings.
bool Scheduler::fire(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) {
            return false;
        }
        timer.elapsed -= timer.delay;
        timer.useDelay = false;
    } else if (timer.elapsed + kTimeEpsilon < timer.interval) {
        return false;
    } else if (timer.interval > 0.0f) {
        timer.elapsed -= timer.interval;
    }
    // A long tick fires a timer once, not many times in a row; the surplus is kept but never
    // exceeds one interval.
    if (timer.elapsed < 0.0 || timer.interval <= 0.0f) {
        // Reached when the margin let the timer fire slightly early, leaving a negative remainder,
        // or when interval 0 leaves nothing to carry.
        timer.elapsed = 0.0;
    } else if (timer.elapsed > timer.interval) {
        // With interval 0.5, a tick of 1.7 leaves 1.2, cut to 0.5, so the next tick fires once
        // more and the rest is dropped.
        timer.elapsed = timer.interval;
    }
    ++timer.timesFired;
    return true;
}

void Scheduler::update(float dt) {
    ++tick_;
    // Walk snapshots: callbacks may schedule or unschedule anything.
    const auto updates = updates_;
    for (const auto& entry : updates) {
        if (!entry->removed && !entry->paused && entry->callback) {
            // Copy: the callback may unschedule (and so destroy) its own entry's function.
            auto callback = entry->callback;
            callback(dt);
        }
    }
    const auto timers = timers_;
    for (const auto& timer : timers) {
        if (timer->removed || timer->paused || timer->firstTick > tick_) {
            continue;
        }
        // Saved before fire() changes it. With interval 0.5 and ticks of 0.2, the third tick
        // starts at 0.4 and leaves 0.1, so the callback receives 0.5.
        const double before = timer->elapsed;
        if (!fire(*timer, dt)) {
            continue;
        }
        const bool last = timer->repeat != REPEAT_FOREVER && timer->timesFired > timer->repeat;
        if (last) {
            // Removed before the callback runs, so that a callback scheduling the same key again
            // keeps its new timer. The snapshot keeps this one alive meanwhile.
            unschedule(timer->key, timer->owner);
        }
        auto callback = timer->callback;
        // The callback gets the time since the timer last fired (or was scheduled).
        callback(static_cast<float>(before + dt - timer->elapsed));
    }
}

}  // namespace engine
