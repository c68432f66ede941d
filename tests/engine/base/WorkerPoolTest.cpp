/*
 * Checks that a pool runs each posted job once, in order when it has a single thread, and that
 * waitIdle returns when all of them are done. Each pool is declared after the variables its jobs
 * use, so it is destroyed before them.
 */
#include "engine/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using engine::WorkerPool;

TEST(WorkerPoolTest, OneThreadRunsEveryJobInTheOrderPosted) {
    std::mutex mutex;
    std::vector<int> ran;
    WorkerPool pool(1);
    for (int i = 0; i < 20; ++i) {
        // The index is captured by value, because the loop has moved on by the time the job runs.
        pool.post([&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(i);
        });
    }
    pool.waitIdle();
    EXPECT_EQ(pool.pending(), 0u);
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) {
        expected[static_cast<std::size_t>(i)] = i;
    }
    EXPECT_EQ(ran, expected);
}

TEST(WorkerPoolTest, ManyThreadsRunEveryJobOnce) {
    std::atomic<int> sum{0};
    WorkerPool pool(4);
    for (int i = 1; i <= 100; ++i) {
        pool.post([&sum, i] { sum += i; });
    }
    pool.waitIdle();
    // 1 + 2 + ... + 100 = 5050; a job skipped or run twice would change the sum.
    EXPECT_EQ(sum.load(), 5050);
    // Waiting again with nothing posted returns at once.
    pool.waitIdle();
}

TEST(WorkerPoolTest, AJobWaitsItsTurnBehindTheOneUnderWay) {
    std::mutex gate;
    // Locked before the first job is posted, so that job is sure to block and hold the only
    // thread.
    std::unique_lock<std::mutex> closed(gate);
    std::atomic<bool> second{false};
    WorkerPool pool(1);
    pool.post([&gate] { std::lock_guard<std::mutex> open(gate); });
    pool.post([&second] { second = true; });
    EXPECT_EQ(pool.pending(), 2u);  // one blocked on the gate, one queued behind it
    EXPECT_FALSE(second.load());
    // Has to come before waitIdle, which would otherwise wait for a job that waits for this lock.
    closed.unlock();
    pool.waitIdle();
    EXPECT_TRUE(second.load());
}

TEST(WorkerPoolTest, TheThreadsForDecodingLeaveTheMainThreadACore) {
    // The result depends on the machine's cores, so only its limits are checked: at least one
    // thread and no more than the 4 asked for.
    const unsigned threads = WorkerPool::threadsForDecoding(4);
    EXPECT_GE(threads, 1u);
    EXPECT_LE(threads, 4u);
    EXPECT_EQ(WorkerPool::threadsForDecoding(1), 1u);
}
