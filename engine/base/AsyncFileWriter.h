#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/FileUtils.h"

namespace engine {

/// Writes whole files atomically on a thread of its own, so the frame that asks for a write
/// never waits for the disk.
///
/// Writes run one at a time, in the order they were asked for, and each is durable (written,
/// synced, renamed, the folder synced) before the next one starts. A write asked for while an
/// earlier one to the same path still waits its turn takes that one's place: latest wins, as
/// the older bytes would only be replaced at once. A write already under way is never cut
/// short. What became of every write that ran comes back, oldest first, from `takeResults`,
/// which the game asks once a frame on its own thread.
///
/// `write` only queues and `takeResults` only swaps a list, under a lock the writer's thread
/// never holds while it touches the disk, so neither waits for a write in flight. With
/// `setDeferredWakes`, `write` does not even wake the thread: the frame loop calls `wake` once
/// the frame is on screen, so neither the wake-up nor the thread's work on the disk competes
/// with the frame. `flush` wakes the thread and waits: quitting, going to the background and
/// tests use it. The thread starts with the first write and finishes what is queued when the
/// writer is destroyed.
class AsyncFileWriter {
public:
    /// Runs on the writer's thread right before the write; a failure skips the write and is
    /// its outcome. (The game moves a save it could not load out of the way here.)
    using Prepare = std::function<FileUtils::Status()>;
    /// The write itself: `FileUtils::writeFile` unless a test brings its own.
    using WriteFunction =
        std::function<FileUtils::Status(const std::string& data, const std::string& path)>;

    /// What became of one write.
    struct Result {
        std::uint64_t ticket = 0;
        std::string path;
        FileUtils::Status status;
    };

    /// The writer the game's saves go through.
    static AsyncFileWriter& getInstance();

    explicit AsyncFileWriter(WriteFunction write = {});
    ~AsyncFileWriter();

    AsyncFileWriter(const AsyncFileWriter&) = delete;
    AsyncFileWriter& operator=(const AsyncFileWriter&) = delete;

    /// Queues `data` for `path` and returns the write's ticket (tickets grow by one a write).
    /// A queued write of the same path that has not started is dropped for this one.
    std::uint64_t write(std::string path, std::string data, Prepare prepare = {});
    /// Returns once every write asked for before the call has run (at once when none waits).
    void flush();
    /// The results of the writes that ran since the last call, oldest first.
    std::vector<Result> takeResults();
    /// No write waits or runs.
    bool isIdle() const;

    /// On, `write` leaves the thread asleep until `wake` (or `flush`); off (the default), it
    /// wakes the thread at once. Turning it off wakes the thread for what waits.
    void setDeferredWakes(bool deferred);
    /// Sets the thread to the writes queued since it last looked; nothing when none is.
    void wake();

    /// For a fatal-signal handler: wakes every writer's thread and waits, with no lock and no
    /// allocation, until no write of any writer is under way or waiting, or `milliseconds`
    /// have gone by. Does not wait on a writer's own thread (the write there will never
    /// finish). True when nothing was left.
    static bool waitForWritesFromSignal(int milliseconds) noexcept;

private:
    struct Job {
        std::uint64_t ticket = 0;
        std::string path;
        std::string data;
        Prepare prepare;
    };

    void run();
    /// Makes the thread look at the queue (a write to its wake-up file; safe in a handler).
    void signalThread() const noexcept;

    WriteFunction write_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;  // flush: a job ran
    std::deque<Job> queue_;
    std::vector<Result> results_;
    std::uint64_t lastTicket_ = 0;
    std::uint64_t ranThrough_ = 0;  // every ticket up to this one ran or was dropped
    bool running_ = false;          // a job is under way
    bool stopping_ = false;
    bool deferred_ = false;
    bool wakePending_ = false;  // queued with the wake deferred
    int wakeFd_ = -1;           // an eventfd the thread sleeps on
    int slot_ = -1;             // this writer's place among the ones a signal wakes
    std::thread thread_;
};

}  // namespace engine
