#include "engine/base/AsyncFileWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/SignalFlush.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

/// A write function that records what it was asked to write, and can hold the writer's
/// thread inside one write until the test lets it go: the test decides every interleaving,
/// and nothing waits on the clock.
class RecordingWrite {
public:
    /// The next write stops inside until `release`; `entered` is ready once it has.
    std::future<void> holdNext() {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = true;
        entered_ = std::promise<void>();
        release_ = std::promise<void>();
        released_ = release_.get_future().share();
        return entered_.get_future();
    }
    void release() { release_.set_value(); }

    AsyncFileWriter::WriteFunction function() {
        return [this](const std::string& data, const std::string& path) {
            std::shared_future<void> wait;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                written_.push_back(fs::path(path).filename().string() + "=" + data);
                if (holding_) {
                    holding_ = false;
                    wait = released_;
                    entered_.set_value();
                }
            }
            if (wait.valid()) {
                wait.wait();
            }
            return FileUtils::getInstance()->writeFile(data, path);
        };
    }

    std::vector<std::string> written() {
        std::lock_guard<std::mutex> lock(mutex_);
        return written_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> written_;
    bool holding_ = false;
    std::promise<void> entered_;
    std::promise<void> release_;
    std::shared_future<void> released_;
};

class AsyncFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("miravel-writer-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        FileUtils::getInstance()->setFaultsForTesting({});
        fs::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<std::uint64_t> tickets(const std::vector<AsyncFileWriter::Result>& results) {
        std::vector<std::uint64_t> out;
        for (const auto& result : results) {
            out.push_back(result.ticket);
        }
        return out;
    }

    fs::path dir_;
};

TEST_F(AsyncFileWriterTest, WritesRunInTheOrderTheyWereAskedFor) {
    RecordingWrite recorder;
    AsyncFileWriter writer(recorder.function());
    std::future<void> entered = recorder.holdNext();
    writer.write(path("a"), "1");
    entered.wait();  // queue the rest behind a write in flight, so none can overtake
    writer.write(path("b"), "2");
    writer.write(path("c"), "3");
    recorder.release();
    writer.flush();
    EXPECT_THAT(recorder.written(), ElementsAre("a=1", "b=2", "c=3"));
    EXPECT_THAT(tickets(writer.takeResults()), ElementsAre(1u, 2u, 3u));
    EXPECT_TRUE(writer.takeResults().empty());
    EXPECT_EQ(read(path("c")), "3");
}

// Saves are latest-wins: a newer state replaces a queued older one of the same file, and
// takes its turn at the back so the writes that do run keep their order.
TEST_F(AsyncFileWriterTest, LatestWinsOverAQueuedWriteOfTheSamePath) {
    RecordingWrite recorder;
    AsyncFileWriter writer(recorder.function());
    std::future<void> entered = recorder.holdNext();
    writer.write(path("save"), "first");
    entered.wait();
    writer.write(path("save"), "second");  // queued ...
    writer.write(path("other"), "x");
    writer.write(path("save"), "third");  // ... and replaced before it ran
    recorder.release();
    writer.flush();
    EXPECT_THAT(recorder.written(), ElementsAre("save=first", "other=x", "save=third"));
    EXPECT_THAT(tickets(writer.takeResults()), ElementsAre(1u, 3u, 4u));
    EXPECT_EQ(read(path("save")), "third");
}

TEST_F(AsyncFileWriterTest, AWriteUnderWayIsFinishedBeforeTheNextOfItsPath) {
    RecordingWrite recorder;
    AsyncFileWriter writer(recorder.function());
    std::future<void> entered = recorder.holdNext();
    writer.write(path("save"), "in flight");
    entered.wait();
    writer.write(path("save"), "next");
    // Neither asking for a write nor taking results waits for the one in flight.
    EXPECT_TRUE(writer.takeResults().empty());
    EXPECT_FALSE(writer.isIdle());
    recorder.release();
    writer.flush();
    EXPECT_THAT(recorder.written(), ElementsAre("save=in flight", "save=next"));
    EXPECT_EQ(read(path("save")), "next");
    EXPECT_TRUE(writer.isIdle());
}

// Quitting: the writer goes with a write in flight and more queued; all of them land.
TEST_F(AsyncFileWriterTest, DestroyingTheWriterFinishesEveryQueuedWrite) {
    RecordingWrite recorder;
    {
        AsyncFileWriter writer(recorder.function());
        std::future<void> entered = recorder.holdNext();
        writer.write(path("a"), "in flight");
        entered.wait();
        writer.write(path("b"), "queued");
        writer.write(path("a"), "last");
        recorder.release();
    }
    EXPECT_EQ(read(path("a")), "last");
    EXPECT_EQ(read(path("b")), "queued");
}

// A frame's writes wait until it is on screen: the loop wakes the writer after presenting.
TEST_F(AsyncFileWriterTest, DeferredWritesWaitForTheWake) {
    RecordingWrite recorder;
    AsyncFileWriter writer(recorder.function());
    writer.setDeferredWakes(true);
    writer.write(path("first"), "1");
    writer.flush();  // a flush wakes the writer whatever the mode
    EXPECT_THAT(recorder.written(), ElementsAre("first=1"));

    writer.write(path("save"), "asked for in the frame");
    EXPECT_FALSE(writer.isIdle());
    EXPECT_THAT(recorder.written(), ElementsAre("first=1"));  // the thread sleeps on
    writer.wake();
    writer.flush();
    EXPECT_THAT(recorder.written(), ElementsAre("first=1", "save=asked for in the frame"));

    writer.write(path("save"), "when the mode ends");
    writer.setDeferredWakes(false);  // turning it off wakes the thread for what waits
    writer.flush();
    EXPECT_EQ(read(path("save")), "when the mode ends");
}

TEST_F(AsyncFileWriterTest, FlushWithNothingAskedForReturnsAtOnce) {
    AsyncFileWriter writer;
    writer.flush();
    EXPECT_TRUE(writer.isIdle());
    EXPECT_TRUE(writer.takeResults().empty());
}

TEST_F(AsyncFileWriterTest, AFailedWriteLeavesThePreviousFileAndSaysWhy) {
    AsyncFileWriter writer;
    writer.write(path("save"), "previous");
    writer.flush();
    writer.takeResults();
    FileUtils::getInstance()->setFaultsForTesting({{FileUtils::Step::SYNC, EIO, "save"}});
    writer.write(path("save"), "lost");
    writer.flush();
    const std::vector<AsyncFileWriter::Result> results = writer.takeResults();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].path, path("save"));
    EXPECT_EQ(results[0].status.step, FileUtils::Step::SYNC);
    EXPECT_EQ(results[0].status.error, EIO);
    EXPECT_EQ(read(path("save")), "previous");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "a temporary file was left";
}

TEST_F(AsyncFileWriterTest, AFailedPrepareSkipsTheWriteAndIsItsOutcome) {
    AsyncFileWriter writer;
    writer.write(path("save"), "never", [] {
        return FileUtils::Status{FileUtils::Step::MOVE, EACCES};
    });
    writer.write(path("save2"), "written", [] { return FileUtils::Status{}; });
    writer.flush();
    const std::vector<AsyncFileWriter::Result> results = writer.takeResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].status.step, FileUtils::Step::MOVE);
    EXPECT_EQ(results[0].status.error, EACCES);
    EXPECT_TRUE(results[1].status.ok());
    EXPECT_FALSE(fs::exists(path("save")));
    EXPECT_EQ(read(path("save2")), "written");
}

// A crash on the main thread while the writer's thread is in the middle of a save: the
// handler lets the save finish, then the process dies of the signal as it would have.
// Death tests run first, while the test program has no other thread to fork along.
using AsyncFileWriterDeathTest = AsyncFileWriterTest;

TEST_F(AsyncFileWriterDeathTest, AFatalSignalLetsTheWriteInFlightLand) {
    // Forked here (the default style): the child writes where this test reads.
    const std::string target = path("save");
    EXPECT_EXIT(
        {
            SignalFlush::install();
            AsyncFileWriter writer;
            const pthread_t mainThread = pthread_self();
            // The signal reaches the main thread once the write has begun on the writer's.
            writer.write(target, "landed", [mainThread] {
                pthread_kill(mainThread, SIGABRT);
                return FileUtils::Status{};
            });
            for (;;) {
                pause();
            }
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(read(target), "landed");
}

// A crash in the middle of a frame, its save queued and the writer not yet woken: the
// handler wakes it, waits for the save, and only then lets the signal end the process.
TEST_F(AsyncFileWriterDeathTest, AFatalSignalWakesTheWriterForAQueuedWrite) {
    const std::string target = path("save");
    EXPECT_EXIT(
        {
            SignalFlush::install();
            AsyncFileWriter writer;
            writer.setDeferredWakes(true);
            writer.write(target, "saved by the handler");
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(read(target), "saved by the handler");
}

}  // namespace
}  // namespace engine
