/*
 * Checks how log lines are formatted, which handler receives them, and that they reach stderr when
 * no handler takes them. The handler is shared by the process, so tests install theirs for a
 * limited scope, mostly through LogCapture, and then hand back the one before. The tests of stderr
 * run in a child process and leave this one's handler alone.
 */
#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

TEST(LogTest, TheHandlerGetsEachLineFormattedWithoutItsNewline) {
    LogCapture log;
    engine::log("texture: cannot read %s (%d bytes)", "crystal.png", 12);
    engine::log("already ends\n");
    // An empty message still counts as a line and reaches the handler.
    engine::log("%s", "");
    EXPECT_THAT(log.lines(),
                ElementsAre("texture: cannot read crystal.png (12 bytes)", "already ends", ""));
}

TEST(LogTest, ReplacingTheHandlerHandsBackTheOneBefore) {
    std::vector<std::string> outer;
    const LogHandler before =
        setLogHandler([&outer](std::string_view line) { outer.emplace_back(line); });
    {
        LogCapture inner;
        engine::log("to the inner one");
        EXPECT_THAT(inner.lines(), ElementsAre("to the inner one"));
    }
    // The capture has gone out of scope and put the outer handler back, so only this line lands in
    // outer.
    engine::log("to the outer one again");
    // The handler refers to the local vector, so it has to be replaced before the test returns.
    setLogHandler(before);
    EXPECT_THAT(outer, ElementsAre("to the outer one again"));
}

TEST(LogTest, LinesFromSeveralThreadsArriveWhole) {
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                engine::log("thread %d line %d", t, i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::vector<std::string> lines = log.lines();
    // 4 threads times 200 lines; a lost line would lower the count, and a torn or mixed one would
    // fail the pattern below.
    EXPECT_EQ(lines.size(), 800u);
    EXPECT_THAT(lines, Each(MatchesRegex("thread [0-3] line [0-9]+")));
}

// The default handler is checked in a child process, whose stderr the framework reads.
TEST(LogDeathTest, WithoutAHandlerLinesGoToStderr) {
    // This style runs the test binary afresh for the child instead of only forking, which matters
    // in a process that has started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setLogHandler(nullptr);
            engine::log("audio: no free mixer channel for %s", "pop.ogg");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^audio: no free mixer channel for pop\\.ogg\n$");
}

TEST(LogDeathTest, ALineLoggedByTheHandlerItselfGoesToStderr) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setLogHandler([](std::string_view line) {
                // A string_view need not end in NUL, hence the explicit length. This nested line
                // must bypass the handler, which would otherwise call itself without end.
                engine::log("handled: %.*s", static_cast<int>(line.size()), line.data());
            });
            engine::log("outer");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^handled: outer\n$");
}

}  // namespace
}  // namespace engine
