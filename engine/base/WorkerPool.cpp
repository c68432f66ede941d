/*
 * Runs jobs on threads started on demand, with one mutex guarding the queue, the running count and
 * the stop flag. Posting queues a job and wakes a thread; each thread loops in run, taking the
 * front job and working on it unlocked.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>
#include <utility>

namespace engine {

WorkerPool::WorkerPool(unsigned threads) : threadCount_(std::max(1u, threads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        // Joined without the lock, which a thread must take again to see the stop flag and leave.
        thread.join();
    }
}

unsigned WorkerPool::threadsForDecoding(unsigned cap) {
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count is reported as 0 and gives 1 thread; 8 cores with a cap of 4 give 4.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, std::max(1u, cap));
}

void WorkerPool::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        // One more thread while there are fewer than asked for and more jobs than hands.
        if (threads_.size() < threadCount_ && queue_.size() + running_ > threads_.size()) {
            threads_.emplace_back([this] { run(); });
        }
    }
    wake_.notify_one();
}

void WorkerPool::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

std::size_t WorkerPool::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + running_;
}

void WorkerPool::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        {
            std::function<void()> job = std::move(queue_.front());
            queue_.pop_front();
            // Counted before the lock is dropped, so waitIdle cannot mistake a job just taken off
            // the queue for an idle pool.
            ++running_;
            lock.unlock();
            job();  // and what it holds goes before the lock is taken again
        }
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) {
            idle_.notify_all();
        }
    }
}

}  // namespace engine
