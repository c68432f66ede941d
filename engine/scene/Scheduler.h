#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

/// Drives time: per-frame updates by priority, then keyed timers, once per director tick.
///
/// Per-frame updates run in priority order (lower first, ties in order of registration);
/// the action manager is one of them, at the lowest priority. Timers run after them, in
/// order of scheduling. Timers count time exactly on a fixed clock: a 0.5 s one-shot stepped
/// at 1/60 s fires on the 30th tick. Anything scheduled during a tick starts counting in the
/// next one; unscheduling (also a callback unscheduling itself) takes effect at once.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    static constexpr unsigned int REPEAT_FOREVER = std::numeric_limits<unsigned int>::max();
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// A per-frame update for `owner` (one per owner: scheduling again replaces it).
    void scheduleUpdate(Callback callback, void* owner, int priority, bool paused);
    void unscheduleUpdate(void* owner);

    /// A timer keyed by (key, owner): fires every `interval` seconds (0: every tick) after
    /// an initial `delay`, `repeat` + 1 times in all (REPEAT_FOREVER: until unscheduled).
    /// Scheduling an existing key again restarts it with the new values.
    void schedule(Callback callback, void* owner, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    /// A timer that repeats forever.
    void schedule(Callback callback, void* owner, float interval, const std::string& key,
                  bool paused);
    void unschedule(const std::string& key, void* owner);
    bool isScheduled(const std::string& key, const void* owner) const;

    /// Removes every update and timer of the owner.
    void unscheduleAllForTarget(void* owner);
    /// Removes everything, except the system-priority updates (the action manager).
    void unscheduleAll();

    void pauseTarget(void* owner);
    void resumeTarget(void* owner);
    bool isTargetPaused(const void* owner) const;


    void update(float dt);

private:
    struct UpdateEntry {
        Callback callback;
        void* owner = nullptr;
        int priority = 0;
        bool paused = false;
        bool removed = false;
    };
    struct Timer {
        Callback callback;
        void* owner = nullptr;
        std::string key;
        float interval = 0.0f;
        unsigned int repeat = 0;
        float delay = 0.0f;
        bool paused = false;
        bool removed = false;
        bool useDelay = false;
        double elapsed = 0.0;
        unsigned int timesFired = 0;
        std::uint64_t firstTick = 0;
    };

    bool fire(Timer& timer, float dt);

    std::vector<std::shared_ptr<UpdateEntry>> updates_;  // sorted by priority, stable
    std::vector<std::shared_ptr<Timer>> timers_;         // in order of scheduling
    std::unordered_set<const void*> pausedTargets_;
    std::uint64_t tick_ = 0;
};

}  // namespace engine
