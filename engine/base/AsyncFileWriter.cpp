#include "engine/base/AsyncFileWriter.h"

#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Writes queued or under way in every writer of the process: what a fatal-signal handler
// waits for. Lock-free, so the handler may read it whatever the interrupted thread holds.
std::atomic<int> outstandingWrites{0};
static_assert(std::atomic<int>::is_always_lock_free);

// The wake-up files of the living writers, for a signal handler to wake them all; each slot
// holds the file's descriptor plus one, 0 when free.
constexpr int MAX_WRITERS = 16;
std::atomic<int> wakeSlots[MAX_WRITERS] = {};

int takeSlot(int fd) {
    for (int i = 0; i < MAX_WRITERS; ++i) {
        int free = 0;
        if (wakeSlots[i].compare_exchange_strong(free, fd + 1)) {
            return i;
        }
    }
    return -1;  // a signal then cannot wake this one: its writes wait for it as they are
}

void signalFd(int fd) noexcept {
    const std::uint64_t one = 1;
    while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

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
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        log("AsyncFileWriter: no eventfd (%s); writes wait for each poll", std::strerror(errno));
    } else {
        slot_ = takeSlot(wakeFd_);
    }
}

AsyncFileWriter::~AsyncFileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    signalThread();
    if (thread_.joinable()) {
        thread_.join();  // the thread empties the queue before it stops
    }
    if (slot_ >= 0) {
        wakeSlots[slot_].store(0);
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

std::uint64_t AsyncFileWriter::write(std::string path, std::string data, Prepare prepare) {
    std::uint64_t ticket = 0;
    bool wakeNow = false;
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
        wakeNow = !deferred_;
        wakePending_ = deferred_;
    }
    if (wakeNow) {
        signalThread();
    }
    return ticket;
}

void AsyncFileWriter::setDeferredWakes(bool deferred) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        deferred_ = deferred;
    }
    if (!deferred) {
        wake();
    }
}

void AsyncFileWriter::wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!wakePending_) {
            return;
        }
        wakePending_ = false;
    }
    signalThread();
}

void AsyncFileWriter::signalThread() const noexcept {
    if (wakeFd_ >= 0) {
        signalFd(wakeFd_);
    }
}

void AsyncFileWriter::flush() {
    wake();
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
    // A background thread: it never takes the core from the thread that drew the frame.
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);

    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (queue_.empty()) {
            if (stopping_) {
                return;
            }
            lock.unlock();
            // Until the next signal; a signal sent since the last look returns at once. Without
            // a wake-up file, a look every few milliseconds.
            pollfd fd{wakeFd_, POLLIN, 0};
            if (::poll(&fd, 1, wakeFd_ >= 0 ? -1 : 5) > 0) {
                std::uint64_t count = 0;
                [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
            }
            lock.lock();
            continue;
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
    // Writes queued with their wake deferred would otherwise wait for a frame that never comes.
    for (const auto& slot : wakeSlots) {
        if (const int held = slot.load(); held > 0) {
            signalFd(held - 1);
        }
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
