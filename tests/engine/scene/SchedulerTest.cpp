/*
 * Checks when and in what order a scheduler calls its timers and per-frame updates. Each test
 * builds its own Scheduler, registers lambdas under the address of a local int as target, steps
 * the clock by hand with update(kFrame) and then compares counters or a log. No director or scene
 * takes part, so one tick is one update() call.
 */
#include "engine/scene/Scheduler.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct TimerCase {
    const char* name;
    float interval;
    // Counts the firings after the first, so 2 gives three in all and 0 a single one.
    unsigned int repeat;
    float delay;
    // Ticks start at 1 and tick n stands for n/60 s: 0.25 s is 15 ticks, hence 15, 30, 45, 60,
    // while 75 lies past the run.
    std::vector<int> firingTicks;  // within the first 70 ticks
};

class SchedulerTimingTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SchedulerTimingTest, FiresOnExactTicksOfTheFixedClock) {
    const TimerCase& c = GetParam();
    Scheduler scheduler;
    int owner = 0;
    int tick = 0;
    std::vector<int> fired;
    // The lambda reads `tick` by reference, so it records the tick whose update() is running.
    scheduler.schedule([&](float) { fired.push_back(tick); }, &owner, c.interval, c.repeat, c.delay,
                       false, "timer");
    for (tick = 1; tick <= 70; ++tick) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, c.firingTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimingTest,
    ::testing::Values(
        TimerCase{"one_shot_after_half_a_second", 0.0f, 0, 0.5f, {30}},
        TimerCase{"every_quarter_second", 0.25f, Scheduler::REPEAT_FOREVER, 0.0f, {15, 30, 45, 60}},
        TimerCase{"delay_then_three_times", 0.5f, 2, 0.1f, {6, 36, 66}},
        TimerCase{"every_tick_three_times", 0.0f, 2, 0.0f, {1, 2, 3}}),
    CaseName());

TEST(SchedulerTest, UpdatesRunByPriorityWithTiesInRegistrationOrderBeforeTimers) {
    Scheduler scheduler;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0, d = 0;
    // Registered first but expected last: timers wait for the updates, whatever the order of
    // registration.
    scheduler.schedule([&](float) { log.push_back("timer"); }, &d, 0.0f, "t", false);
    scheduler.scheduleUpdate([&](float) { log.push_back("b0"); }, &b, 0, false);
    scheduler.scheduleUpdate([&](float) { log.push_back("a-5"); }, &a, -5, false);
    scheduler.scheduleUpdate([&](float) { log.push_back("c0"); }, &c, 0, false);
    scheduler.update(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a-5", "b0", "c0", "timer"}));
}

TEST(SchedulerTest, UnschedulingFromInsideCallbacksIsSafe) {
    Scheduler scheduler;
    int self = 0, other = 0;
    int selfCalls = 0, otherCalls = 0;
    scheduler.schedule(
        [&](float) {
            // Removes the running timer and a target whose timer is still to come in the same
            // pass.
            ++selfCalls;
            scheduler.unschedule("self", &self);
            scheduler.unscheduleAllForTarget(&other);
        },
        &self, 0.0f, "self", false);
    scheduler.schedule([&](float) { ++otherCalls; }, &other, 0.0f, "other", false);
    scheduler.scheduleUpdate([&](float) { ++otherCalls; }, &other, 1, false);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 1);  // its update ran before the timer removed it; its timer never
    EXPECT_FALSE(scheduler.isScheduled("self", &self));
}

TEST(SchedulerTest, ScheduledDuringATickStartsCountingInTheNextOne) {
    Scheduler scheduler;
    int owner = 0;
    int calls = 0;
    // With repeat 0 the outer timer fires once, in the first update, and so registers a single
    // inner one.
    scheduler.schedule(
        [&](float) { scheduler.schedule([&](float) { ++calls; }, &owner, 0.0f, "inner", false); },
        &owner, 0.0f, 0, 0.0f, false, "outer");
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(SchedulerTest, PausedTargetsStandStillAndKeepTheirTime) {
    Scheduler scheduler;
    int owner = 0;
    int fired = 0;
    // 0.1 s is 6 ticks: 3 pass before the pause and 2 after it without firing, and the next one
    // fires. The 100 paused ticks add nothing.
    scheduler.schedule([&](float) { ++fired; }, &owner, 0.0f, 0, 0.1f, false, "once");
    for (int i = 0; i < 3; ++i) {
        scheduler.update(kFrame);
    }
    scheduler.pauseTarget(&owner);
    EXPECT_TRUE(scheduler.isTargetPaused(&owner));
    for (int i = 0; i < 100; ++i) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, 0);
    scheduler.resumeTarget(&owner);
    for (int i = 0; i < 2; ++i) {
        scheduler.update(kFrame);
    }
    EXPECT_EQ(fired, 0);
    scheduler.update(kFrame);
    EXPECT_EQ(fired, 1);
}

TEST(SchedulerTest, UnscheduleAllKeepsSystemUpdates) {
    Scheduler scheduler;
    int system = 0, user = 0;
    int systemCalls = 0, userCalls = 0;
    scheduler.scheduleUpdate([&](float) { ++systemCalls; }, &system, Scheduler::PRIORITY_SYSTEM,
                             false);
    scheduler.scheduleUpdate([&](float) { ++userCalls; }, &user, 0, false);
    scheduler.unscheduleAll();
    scheduler.update(kFrame);
    EXPECT_EQ(systemCalls, 1);
    EXPECT_EQ(userCalls, 0);
}

}  // namespace
}  // namespace engine
