#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A few threads of its own that run jobs in the order they were posted: decoding that the
/// main thread must not wait for.
///
/// A job must not touch nodes, caches or GL: it works on what it was given and hands its
/// result back through a structure of its own that the main thread reads. The threads start
/// with the first job. Destroying the pool drops the jobs that have not started and waits for
/// those under way.
class WorkerPool {
public:
    /// At most `threads` jobs run at once (at least one).
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The threads for decoding at start-up: one fewer than the machine's cores (the main
    /// thread keeps one), between 1 and `cap`.
    static unsigned threadsForDecoding(unsigned cap = 4);

    void post(std::function<void()> job);
    /// Returns once no job waits or runs.
    void waitIdle();
    /// Jobs waiting or running.
    std::size_t pending() const;

private:
    void run();

    const unsigned threadCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the threads: a job came, or stop
    std::condition_variable idle_;  // waitIdle: a job ended
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
