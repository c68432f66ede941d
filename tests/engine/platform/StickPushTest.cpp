/*
 * Plays sequences of raw axis values into a StickPush and checks which D-pad presses and releases
 * come out. Each table case starts with a fresh stick, and the changes are joined into one string
 * such as "+right -right", so a lost, extra or misordered event shows up as a text difference. A
 * separate test covers letting go through reset, which ends a push without any axis report.
 */
#include "engine/platform/StickPush.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaseName.h"

namespace engine {
namespace {

/// One axis report: 'x' or 'y' and its value.
struct Report {
    char axis;
    int value;
};

struct StickCase {
    const char* name;
    std::vector<Report> reports;
    std::string keys;  // what came out: "+left" a press, "-left" a release
};

// A key outside the four directions becomes "?", which matches no expected string, so it fails the
// case instead of passing unnoticed.
std::string keyName(EventKeyboard::KeyCode code) {
    switch (code) {
        case EventKeyboard::KeyCode::KEY_DPAD_LEFT:
            return "left";
        case EventKeyboard::KeyCode::KEY_DPAD_RIGHT:
            return "right";
        case EventKeyboard::KeyCode::KEY_DPAD_UP:
            return "up";
        case EventKeyboard::KeyCode::KEY_DPAD_DOWN:
            return "down";
        default:
            return "?";
    }
}

class StickPushTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickPushTest, OnePressPerClearPush) {
    StickPush stick;
    std::string keys;
    for (const Report& report : GetParam().reports) {
        // A report carries one axis only, so a diagonal is built from two of them and the other
        // axis keeps its last value in between.
        const auto change =
            report.axis == 'x' ? stick.moveX(report.value) : stick.moveY(report.value);
        // No change means the report caused no event. The string records the order of events but
        // not which report caused each one.
        if (change) {
            keys += (keys.empty() ? "" : " ") + std::string(change->pressed ? "+" : "-") +
                    keyName(change->key);
        }
    }
    EXPECT_EQ(keys, GetParam().keys);
}

// Full throw is 32767; a push counts from 0.6 of it (19660), ends under 0.3 (9830).
INSTANTIATE_TEST_SUITE_P(
    Pushes, StickPushTest,
    ::testing::Values(
        StickCase{"right and back",
                  {{'x', 12000}, {'x', 30000}, {'x', 32767}, {'x', 0}},
                  "+right -right"},
        StickCase{"left, up, down",
                  {{'x', -25000}, {'x', 0}, {'y', -25000}, {'y', 0}, {'y', 32767}, {'y', -200}},
                  "+left -left +up -up +down -down"},
        StickCase{"inside the dead zone", {{'x', 19000}, {'y', -19000}, {'x', -15000}}, ""},
        StickCase{"wobbling while held",
                  {{'x', 25000}, {'x', 12000}, {'x', 26000}, {'x', 10000}, {'x', 3000}},
                  "+right -right"},
        StickCase{"swept round the rim",
                  {{'x', 30000}, {'y', 20000}, {'x', 0}, {'y', 30000}, {'y', 0}},
                  "+right -right"},
        StickCase{
            "diagonal goes the larger way", {{'x', 21000}, {'y', -26000}, {'y', 0}}, "+right"},
        StickCase{"steep diagonal", {{'y', -26000}, {'x', 21000}, {'x', 0}, {'y', 0}}, "+up -up"},
        StickCase{"lowest value", {{'y', -32768}, {'y', 0}}, "+up -up"}),
    CaseName());

TEST(StickPushResetTest, LettingGoReleasesAPushInProgressOnly) {
    StickPush stick;
    // With no push in progress there is nothing to release, so reset gives no change.
    EXPECT_FALSE(stick.reset());
    ASSERT_TRUE(stick.moveY(30000));
    // Positive y is down, as on SDL's stick axes.
    EXPECT_EQ(stick.getHeldKey(), EventKeyboard::KeyCode::KEY_DPAD_DOWN);
    const auto change = stick.reset();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->key, EventKeyboard::KeyCode::KEY_DPAD_DOWN);
    EXPECT_FALSE(change->pressed);
    EXPECT_EQ(stick.getHeldKey(), EventKeyboard::KeyCode::KEY_NONE);
}

}  // namespace
}  // namespace engine
