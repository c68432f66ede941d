/*
 * Drives the silent backend directly, without the engine or director, and checks how it measures,
 * plays and ends sounds. Lengths come from real Ogg files written for each test, and time passes
 * only through `update`, which hands back the ids of sounds that ended. The caller chooses the ids
 * here. A sound lasts as many ticks of a sixtieth of a second as its length needs, so the tests
 * count ticks to check pausing, looping and stopping.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <fstream>

#include "OggTestFile.h"

namespace engine {
namespace {

constexpr float TICK = 1.0f / 60.0f;

class NullAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        halfSecond_ = dir_.path() + "half.ogg";
        tenth_ = dir_.path() + "tenth.ogg";
        ASSERT_TRUE(audiotest::writeOggTone(halfSecond_, 11025));  // 0.5 s at 22050 Hz
        ASSERT_TRUE(audiotest::writeOggTone(tenth_, 2205));        // 0.1 s
    }

    /// Ticks until something ends; returns the tick number (1-based) and the ids, or 0.
    int ticksUntilFinished(std::vector<int>& finished, int limit = 600) {
        // `finished` should be empty on entry, since an id already in it could end the loop at the
        // first tick. The limit keeps a sound that does not end from looping forever, and 0 cannot
        // be mistaken for a tick because ticks count from 1.
        for (int tick = 1; tick <= limit; ++tick) {
            backend_.update(TICK, finished);
            if (!finished.empty()) {
                return tick;
            }
        }
        return 0;
    }

    audiotest::TempDir dir_;
    std::string halfSecond_;
    std::string tenth_;
    NullAudioBackend backend_;
};

TEST_F(NullAudioBackendTest, ReadsTheLengthOfAnOggFile) {
    // The length is samples divided by rate: 11025 / 22050 is 0.5 and 2205 / 22050 is 0.1.
    EXPECT_DOUBLE_EQ(NullAudioBackend::readDuration(halfSecond_), 0.5);
    EXPECT_DOUBLE_EQ(NullAudioBackend::readDuration(tenth_), 0.1);
}

TEST_F(NullAudioBackendTest, RejectsMissingAndBrokenFiles) {
    const std::string garbage = dir_.path() + "garbage.ogg";
    // The text begins with the four bytes that open an Ogg page, so looking at those alone would
    // accept it. The temporary stream is closed at the end of the statement, which puts the data
    // in the file before it is read.
    std::ofstream(garbage) << "OggS but not really a vorbis stream";
    const std::string empty = dir_.path() + "empty.ogg";
    // The braces matter: with parentheses this would declare a variable named `empty` instead of
    // creating the file.
    std::ofstream{empty};
    for (const std::string& path : {dir_.path() + "absent.ogg", garbage, empty}) {
        SCOPED_TRACE(path);
        // A negative length stands for a file that cannot be read.
        EXPECT_LT(NullAudioBackend::readDuration(path), 0.0);
        EXPECT_FALSE(backend_.preload(path));
        EXPECT_FALSE(backend_.play(1, path, false, 1.0f));
    }
    // A play that fails leaves no record, so the list holds only sounds that started.
    EXPECT_TRUE(backend_.getPlays().empty());
}

TEST_F(NullAudioBackendTest, FinishesOnTheTickItsLengthIsReached) {
    ASSERT_TRUE(backend_.play(7, halfSecond_, false, 1.0f));
    std::vector<int> finished;
    // The sound ends in the tick that reaches its length, not in the one after.
    EXPECT_EQ(ticksUntilFinished(finished), 30);  // 0.5 s at 1/60 s
    EXPECT_EQ(finished, std::vector<int>{7});
    EXPECT_FALSE(backend_.isPlaying(7));
}

TEST_F(NullAudioBackendTest, RecordsEveryPlay) {
    ASSERT_TRUE(backend_.play(1, tenth_, false, 0.5f));
    ASSERT_TRUE(backend_.play(2, halfSecond_, true, 1.0f));
    ASSERT_EQ(backend_.getPlays().size(), 2u);
    const auto& first = backend_.getPlays()[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.path, tenth_);
    EXPECT_FALSE(first.loop);
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    const auto& second = backend_.getPlays()[1];
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(second.path, halfSecond_);
    EXPECT_TRUE(second.loop);
    // Clears the record only. The sound with id 1 plays on.
    backend_.clearPlays();
    EXPECT_TRUE(backend_.getPlays().empty());
    EXPECT_TRUE(backend_.isPlaying(1));
}

TEST_F(NullAudioBackendTest, APausedSoundsClockStandsStill) {
    ASSERT_TRUE(backend_.play(3, tenth_, false, 1.0f));  // 6 ticks
    std::vector<int> finished;
    // Four of the six ticks pass before the pause.
    for (int i = 0; i < 4; ++i) {
        backend_.update(TICK, finished);
    }
    backend_.pause(3);
    EXPECT_TRUE(backend_.isPaused(3));
    // Far more ticks than the sound has left, so a clock that kept running would end it here.
    for (int i = 0; i < 100; ++i) {
        backend_.update(TICK, finished);
    }
    EXPECT_TRUE(finished.empty());
    // The elapsed time can still be read during a pause and shows the four ticks played.
    EXPECT_NEAR(backend_.getElapsed(3), 4.0 * TICK, 1e-6);
    backend_.resume(3);
    EXPECT_FALSE(backend_.isPaused(3));
    EXPECT_EQ(ticksUntilFinished(finished), 2);  // the two ticks it still had
}

TEST_F(NullAudioBackendTest, StoppedAndLoopingSoundsNeverFinish) {
    ASSERT_TRUE(backend_.play(1, tenth_, false, 1.0f));
    ASSERT_TRUE(backend_.play(2, tenth_, true, 1.0f));
    ASSERT_TRUE(backend_.play(3, tenth_, false, 1.0f));
    // Of three sounds with the same length, one is stopped and one loops, so only id 3 may be
    // reported in tick 6.
    backend_.stop(1);
    std::vector<int> finished;
    EXPECT_EQ(ticksUntilFinished(finished), 6);
    EXPECT_EQ(finished, std::vector<int>{3});
    // Emptied so that the next wait can end only on a newly reported id.
    finished.clear();
    // 300 ticks are 5 s, or 50 rounds of the looping sound, and none of them counts as an end.
    EXPECT_EQ(ticksUntilFinished(finished, 300), 0);
    EXPECT_TRUE(backend_.isPlaying(2));
    backend_.stopAll();
    EXPECT_FALSE(backend_.isPlaying(2));
}

TEST_F(NullAudioBackendTest, SoundsEndingInOneTickReportInStartOrder) {
    // Ids chosen so that no container order could pass for start order by accident.
    for (int id : {42, 5, 17, 0, 99}) {
        ASSERT_TRUE(backend_.play(id, tenth_, false, 1.0f));
    }
    // The five sounds share length and starting tick, so they end together. Id 0 is among them and
    // is treated like the others.
    std::vector<int> finished;
    EXPECT_EQ(ticksUntilFinished(finished), 6);
    EXPECT_EQ(finished, (std::vector<int>{42, 5, 17, 0, 99}));
}

TEST_F(NullAudioBackendTest, UncacheAllStopsAndForgetsFiles) {
    ASSERT_TRUE(backend_.preload(tenth_));
    ASSERT_TRUE(backend_.play(1, halfSecond_, false, 1.0f));
    // One file was preloaded and the other only played, so playing keeps a file in the cache too.
    EXPECT_EQ(backend_.getCachedCount(), 2u);
    backend_.uncacheAll();
    EXPECT_EQ(backend_.getCachedCount(), 0u);
    // Dropping the files also stops the sounds that use them.
    EXPECT_FALSE(backend_.isPlaying(1));
    // A file is read again on its next use.
    EXPECT_TRUE(backend_.play(2, halfSecond_, false, 1.0f));
}

}  // namespace
}  // namespace engine
