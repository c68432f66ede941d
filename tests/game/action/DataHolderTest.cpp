/*
 * Checks the typed key-value store that actions share and the event payload wrapper. The holder
 * tests write through one setter and read back through the matching getter, passing a default
 * where the getter takes one, so a missing key and a stored value can be told apart. The fixture's
 * holder starts empty for each test. The payload test needs no holder and works on the autorelease
 * pool directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "action/EventData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "model/Crystal.h"
#include "services/AudioEffect.h"

namespace {

class DataHolderTest : public ::testing::Test {
protected:
    void SetUp() override { holder = DataHolder::create(); }
    void TearDown() override {
        // Let go of the holder before draining, so that objects still waiting in the shared pool
        // do not carry over into the next test.
        holder = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }

    engine::RefPtr<DataHolder> holder;
};

TEST_F(DataHolderTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(holder->getIntData(DataKey::MOVES, 0), 0);
    // A second, different default shows that the fallback comes from the caller and is not a fixed
    // zero.
    EXPECT_EQ(holder->getIntData(DataKey::MOVES, -5), -5);
    EXPECT_TRUE(holder->getBoolData(DataKey::COMPLIMENT_SHOWN, true));
    EXPECT_FALSE(holder->getBoolData(DataKey::COMPLIMENT_SHOWN, false));
    EXPECT_EQ(holder->getStringData(DataKey::APPEAR_SOUND, AudioEffect::CRYSTAL_APPEAR_1),
              AudioEffect::CRYSTAL_APPEAR_1);
    EXPECT_EQ(holder->getObjectData(DataKey::LEADERBOARD_EVENT), nullptr);
}

TEST_F(DataHolderTest, IncrementOfAnAbsentKeyStoresTheDelta) {
    holder->incIntData(DataKey::UPGRADE_PROGRESS, 20);
    EXPECT_EQ(holder->getIntData(DataKey::UPGRADE_PROGRESS, 0), 20);
    // The sum may pass below zero: 20 - 30 is kept as -10, not clamped.
    holder->incIntData(DataKey::UPGRADE_PROGRESS, -30);
    EXPECT_EQ(holder->getIntData(DataKey::UPGRADE_PROGRESS, 0), -10);
    holder->incIntData(DataKey::POWER_SPENT, -4);
    EXPECT_EQ(holder->getIntData(DataKey::POWER_SPENT, 0), -4);
}

TEST_F(DataHolderTest, TheFourMapsAreIndependent) {
    // One number serves as the key in all four maps, so a shared map would let a later set replace
    // an earlier value.
    const int key = DataKey::NEW_CRYSTAL_BASE + 3;
    holder->setIntData(key, 7);
    holder->setBoolData(key, true);
    holder->setStringData(key, "x");
    Crystal* crystal = Crystal::create(0);
    holder->setObjectData(key, crystal);

    EXPECT_EQ(holder->getIntData(key, 0), 7);
    EXPECT_TRUE(holder->getBoolData(key, false));
    EXPECT_EQ(holder->getStringData(key, ""), "x");
    EXPECT_EQ(holder->getObjectData(key), crystal);

    holder->setIntData(key, 8);
    EXPECT_TRUE(holder->getBoolData(key, false));
    EXPECT_EQ(holder->getStringData(key, ""), "x");
    EXPECT_EQ(holder->getIntData(key + 1, -1), -1);
}

TEST_F(DataHolderTest, StringsAreCopiesAndObjectsAreBorrowed) {
    std::string sound = AudioEffect::CRYSTAL_APPEAR_3;
    holder->setStringData(DataKey::APPEAR_SOUND, sound);
    sound = "changed";
    EXPECT_EQ(holder->getStringData(DataKey::APPEAR_SOUND, ""), AudioEffect::CRYSTAL_APPEAR_3);

    engine::RefPtr<Crystal> crystal = Crystal::create(1);
    // Draining removes the pool's reference and leaves the one held by the RefPtr. A count still
    // at 1 after the set proves that the holder does not retain, so whoever stores an object must
    // keep it alive.
    engine::AutoreleasePool::getInstance().drain();
    holder->setObjectData(DataKey::LEADERBOARD_EVENT, crystal);
    EXPECT_EQ(crystal->getReferenceCount(), 1u);
}

TEST_F(DataHolderTest, ObjectsReadBackAsTheirClassOrNull) {
    Crystal* crystal = Crystal::create(2);
    holder->setObjectData(DataKey::LEADERBOARD_EVENT, crystal);
    EXPECT_EQ(holder->getObjectData<Crystal>(DataKey::LEADERBOARD_EVENT), crystal);
    // A read as the wrong class gives null rather than a miscast pointer.
    EXPECT_EQ(holder->getObjectData<DataHolder>(DataKey::LEADERBOARD_EVENT), nullptr);
    EXPECT_EQ(holder->getObjectData<engine::EventCustom>(DataKey::LEADERBOARD_EVENT), nullptr);

    // The event lives on the stack, which works because the holder never takes ownership.
    engine::EventCustom event("miravel_leaderboard");
    holder->setObjectData(DataKey::LEADERBOARD_EVENT, &event);
    engine::EventCustom* read =
        holder->getObjectData<engine::EventCustom>(DataKey::LEADERBOARD_EVENT);
    ASSERT_EQ(read, &event);
    EXPECT_EQ(read->getEventName(), "miravel_leaderboard");
    // Without a type argument the getter finds a crystal but not an event, so events must be read
    // with their class named.
    EXPECT_EQ(holder->getObjectData(DataKey::LEADERBOARD_EVENT), nullptr);

    holder->setObjectData(DataKey::LEADERBOARD_EVENT, nullptr);
    EXPECT_EQ(holder->getObjectData<engine::Event>(DataKey::LEADERBOARD_EVENT), nullptr);
}

TEST(EventDataTest, PayloadsKeepTheirValue) {
    auto* name = EventData<std::string>::create(AudioEffect::BUTTON_CLICK);
    auto* code = EventData<int>::create(-3);
    auto* swipe = EventData<engine::Vec2>::create(engine::Vec2{30.0f, -29.0f});
    ASSERT_NE(name, nullptr);
    ASSERT_NE(code, nullptr);
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(name->getValue(), "009");
    EXPECT_EQ(code->getValue(), -3);
    EXPECT_EQ(swipe->getValue().x, 30.0f);
    EXPECT_EQ(swipe->getValue().y, -29.0f);

    // Autoreleased: alive to the end of the frame, then gone unless retained.
    name->retain();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(name));
    // The count goes from 2 to 1 for the retained payload; the other two are gone after this and
    // must not be touched.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(name->getReferenceCount(), 1u);
    name->release();
}

}  // namespace
