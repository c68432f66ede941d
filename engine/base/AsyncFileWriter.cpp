#include "engine/base/AsyncFileWriter.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/base/EngineContext.h"

namespace engine {

namespace {

// Writes queued or under way in every writer of the process: what a fatal-signal handler
// waits for. Lock-free, so the handler may read it whatever the interrupted thread holds.
std::atomic<int> outstandingWrites{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Set on a writer's own thread: a signal handled there must not wait for itself.
thread_local bool onWriterThread = false;

}  // namespace

AsyncFileWriter& AsyncFileWriter::getInstance() {
    return EngineContext::getInstance().getFileWriter();
}

AsyncFileWriter::AsyncFileWriter(WriteFunction write) : write_(std::move(write)) {
    if (!write_) {
        write_ = [](const std::string& data, const std::string& path) {
            return FileUtils::getInstance()->writeFile(data, path);
        };
    }
}

AsyncFileWriter::~AsyncFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();  // the thread empties the queue before it stops
    }
}

std::uint64_t AsyncFileWriter::write(std::string path, std::string data, Prepare prepare) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ticket = ++lastTicket_;
        const auto waiting = std::find_if(queue_.begin(), queue_.end(),
                                          [&path](const Job& job) { return job.path == path; });
        if (waiting != queue_.end()) {
            queue_.erase(waiting);  // latest wins; its place in the count goes to this one
        } else {
            outstandingWrites.fetch_add(1);
        }
        // At the back: the writes that do run keep the order they were asked for.
        queue_.push_back({ticket, std::move(path), std::move(data), std::move(prepare)});
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
    return ticket;
}

void AsyncFileWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t target = lastTicket_;
    finished_.wait(lock, [this, target] { return ranThrough_ >= target; });
}

std::vector<AsyncFileWriter::Result> AsyncFileWriter::takeResults() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> taken;
    taken.swap(results_);
    return taken;
}

bool AsyncFileWriter::isIdle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.empty() && !running_;
}

void AsyncFileWriter::run() {
    onWriterThread = true;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, and nothing is left to write
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();

        FileUtils::Status status = job.prepare ? job.prepare() : FileUtils::Status{};
        if (status.ok()) {
            status = write_(job.data, job.path);
        }
        // Durable (or failed for good) from here on: a crash now loses nothing more.
        outstandingWrites.fetch_sub(1);

        lock.lock();
        running_ = false;
        ranThrough_ = job.ticket;
        results_.push_back({job.ticket, std::move(job.path), status});
        finished_.notify_all();
    }
}

bool AsyncFileWriter::waitForWritesFromSignal(int milliseconds) noexcept {
    if (onWriterThread) {
        return outstandingWrites.load() == 0;
    }
    const timespec tick{0, 1000000};  // 1 ms
    for (int waited = 0; outstandingWrites.load() > 0; ++waited) {
        if (waited >= milliseconds) {
            return false;
        }
        nanosleep(&tick, nullptr);
    }
    return true;
}

}  // namespace engine
