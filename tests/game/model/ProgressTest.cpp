/*
 * Pins down the track of levels that a Progress holds: types 2 to 11, one of which is always
 * current. The fixture gives each test a new Progress, so nothing moved or completed in one test
 * is seen by the next. Tests move the current level with setCurrentLevel and read it back as a
 * type, as a Level and through condition, while completion is kept on each Level by itself.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "model/Fame.h"
#include "model/Level.h"
#include "model/Progress.h"

namespace {

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override { progress = Progress::create(); }
    // The member lets go first and the pool is drained after it, so objects made in a test aren't
    // carried over into the next.
    void TearDown() override {
        progress = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    engine::RefPtr<Progress> progress;
};

TEST_F(ProgressTest, NewGameStartsAtLevelTwoWithNothingCompleted) {
    EXPECT_EQ(progress->getCurrentLevelType(), 2);
    ASSERT_NE(progress->getCurrentLevel(), nullptr);
    EXPECT_EQ(progress->getCurrentLevel()->getType(), 2);
    // Stepping once per entry from 2 and ending at 12 proves ten levels, 2 to 11, in ascending
    // order and without a gap. The lookups of 1 and 12 then check both sides of that range.
    int expectedType = 2;
    for (const auto& [type, level] : progress->getLevels()) {
        EXPECT_EQ(type, expectedType);
        EXPECT_EQ(level->getType(), expectedType);
        EXPECT_FALSE(level->isCompleted());
        ++expectedType;
    }
    EXPECT_EQ(expectedType, 12);
    EXPECT_EQ(progress->getLevel(1), nullptr);
    EXPECT_EQ(progress->getLevel(12), nullptr);

    Fame* fame = Fame::create();
    EXPECT_EQ(fame->getMaxValue(), 2);
    EXPECT_EQ(fame->getCurrentValue(), -1);
}

TEST_F(ProgressTest, CurrentLevelStaysOnTheTrack) {
    struct Case {
        int requested;
        int current;
    };
    // Above 10 the last level stays current; below the first (a broken saved value) the
    // first is taken, so a current level always exists.
    const Case cases[] = {{3, 3}, {10, 10}, {11, 11}, {12, 11}, {1000, 11},
                          {2, 2}, {1, 2},   {0, 2},   {-7, 2}};
    // One progress goes through all the cases, so each call also has to override the one before:
    // after 1000 has left it at 11, a request for 2 brings it back to 2.
    for (const Case& c : cases) {
        progress->setCurrentLevel(c.requested);
        EXPECT_EQ(progress->getCurrentLevelType(), c.current) << c.requested;
        ASSERT_NE(progress->getCurrentLevel(), nullptr) << c.requested;
        EXPECT_EQ(progress->getCurrentLevel()->getType(), c.current);
    }
}

TEST_F(ProgressTest, ConditionAsksTheCurrentLevel) {
    progress->setCurrentLevel(5);
    // The match is exact: at level 5 a lower type such as 4 does not count as met, and at level 6
    // the 5 no longer does.
    EXPECT_TRUE(progress->condition(5));
    EXPECT_FALSE(progress->condition(4));
    progress->setCurrentLevel(6);
    EXPECT_FALSE(progress->condition(5));
    EXPECT_TRUE(progress->condition(6));
}

TEST_F(ProgressTest, CompletedLevelsAreTheirOwn) {
    progress->getLevel(4)->setCompleted(true);
    EXPECT_TRUE(progress->getLevel(4)->isCompleted());
    EXPECT_FALSE(progress->getLevel(3)->isCompleted());
    EXPECT_FALSE(progress->getLevel(5)->isCompleted());

    // This level stands outside the progress, so its condition() answers for its own type 7 and
    // not for whichever level is current.
    Level* level = Level::create(7);
    EXPECT_TRUE(level->condition(7));
    EXPECT_FALSE(level->condition(8));
}

}  // namespace
