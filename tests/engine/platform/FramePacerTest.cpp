#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/CaseName.h"

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;

/// When each frame was ready to start (µs from the first), and the waits the pacer asks for.
struct PacingCase {
    const char* name;
    std::vector<long> ready;
    std::vector<long> waits;
};

class FramePacerTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacerTest, FramesStartOneIntervalApart) {
    FramePacer pacer(0.01f);  // 10 ms, round numbers
    const Clock::time_point zero{};
    std::vector<long> waits;
    for (const long ready : GetParam().ready) {
        waits.push_back(static_cast<long>(std::chrono::duration_cast<microseconds>(
                                              pacer.waitBeforeFrame(zero + microseconds(ready)))
                                              .count()));
    }
    EXPECT_EQ(waits, GetParam().waits);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, FramePacerTest,
    ::testing::Values(
        // The swap returns at once (vsync accepted, not kept): each frame waits its rest.
        PacingCase{"swap that does not wait", {0, 2000, 12500, 22000}, {0, 8000, 7500, 8000}},
        // The swap waits for a display of the same rate: frames are due, nothing is added.
        PacingCase{"swap that waits", {0, 10000, 20000, 30000}, {0, 0, 0, 0}},
        // A display a little slower (59.94 Hz against 60): never a wait, never a burst.
        PacingCase{"slightly slower display", {0, 10010, 20020, 30030, 40040}, {0, 0, 0, 0, 0}},
        // Waking a little late keeps the schedule: the next wait is shorter.
        PacingCase{"late wake-up", {0, 10400, 12000}, {0, 0, 8000}},
        // A long stall starts a new schedule from where it ended.
        PacingCase{"stall", {0, 10000, 55000, 56000}, {0, 0, 0, 9000}}),
    CaseName());

TEST(FramePacerResetTest, AfterAResetTheNextFrameStartsAtOnce) {
    FramePacer pacer(0.01f);
    const Clock::time_point zero{};
    EXPECT_EQ(pacer.waitBeforeFrame(zero), Clock::duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(zero + microseconds(1000)), microseconds(9000));
    pacer.reset();
    EXPECT_EQ(pacer.waitBeforeFrame(zero + microseconds(3000)), Clock::duration::zero());
    EXPECT_EQ(pacer.waitBeforeFrame(zero + microseconds(4000)), microseconds(9000));
}

}  // namespace
}  // namespace engine
