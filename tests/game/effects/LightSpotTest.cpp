/*
 * Checks a shared light object: its defaults, the limits on its two radii and how long the shared
 * instance lives. The fixture holds one counted reference per test, and the tests change settings
 * on that same object. TearDown gives the reference up, so the next SetUp starts from a light with
 * default values.
 */
#include <gtest/gtest.h>

#include "effects/LightSpot.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/RefPtr.h"

namespace {

class LightSpotTest : public ::testing::Test {
protected:
    void SetUp() override { light = LightSpot::getInstance(); }
    void TearDown() override {
        // The fixture's reference goes first, then the drain carries out releases still pending in
        // the pool. A light kept past this point would carry its changed settings into the next
        // test.
        light = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }
    engine::RefPtr<LightSpot> light;
};

TEST_F(LightSpotTest, ANewLightHasTheDefaults) {
    EXPECT_EQ(light->getLightPos().x, 0.0f);
    EXPECT_EQ(light->getLightColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(light->getAmbientLightColor(), (engine::Color3B{127, 127, 127}));
    EXPECT_EQ(light->getLightCutoffRadius(), 500.0f);
    EXPECT_EQ(light->getLightHalfRadius(), 0.5f);
    EXPECT_EQ(light->getBrightness(), 0.0f);
    EXPECT_EQ(LightSpot::getInstance(), light.get());
}

struct RadiusCase {
    float given;
    float stored;
};

// The setter raises anything below 1 to 1, negatives included: -3 is stored as 1, while 1.5 and
// 1000 pass through.
TEST_F(LightSpotTest, TheCutoffRadiusIsAtLeastOne) {
    for (RadiusCase c : {RadiusCase{0.5f, 1.0f}, RadiusCase{1.0f, 1.0f}, RadiusCase{-3.0f, 1.0f},
                         RadiusCase{1.5f, 1.5f}, RadiusCase{1000.0f, 1000.0f}}) {
        light->setLightCutoffRadius(c.given);
        EXPECT_EQ(light->getLightCutoffRadius(), c.stored) << c.given;
    }
}

// The half radius is a fraction of the cutoff, kept within 0.01 to 0.99. The falloff formula
// divides by cutoff * half and by cutoff - cutoff * half, so 0 or 1 would make a divisor zero.
TEST_F(LightSpotTest, TheHalfRadiusStaysInsideTheCutoff) {
    for (RadiusCase c : {RadiusCase{0.0f, 0.01f}, RadiusCase{1.0f, 0.99f}, RadiusCase{-1.0f, 0.01f},
                         RadiusCase{0.25f, 0.25f}, RadiusCase{7.0f, 0.99f}}) {
        light->setLightHalfRadius(c.given);
        EXPECT_EQ(light->getLightHalfRadius(), c.stored) << c.given;
    }
}

TEST_F(LightSpotTest, OtherSettingsAreStoredUnchanged) {
    light->setLightPos({1.0f, -2.0f, 3.0f});
    light->setBrightness(-4.0f);
    light->setLightColor({1, 2, 3});
    light->setAmbientLightColor({4, 5, 6});
    EXPECT_EQ(light->getLightPos().y, -2.0f);
    EXPECT_EQ(light->getBrightness(), -4.0f);
    EXPECT_EQ(light->getLightColor(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(light->getAmbientLightColor(), (engine::Color3B{4, 5, 6}));
}

TEST_F(LightSpotTest, OnceReleasedTheNextRequestMakesAFreshLight) {
    light->setBrightness(9.0f);
    light = nullptr;
    engine::AutoreleasePool::getInstance().drain();
    engine::RefPtr<LightSpot> fresh = LightSpot::getInstance();
    // Compares a setting rather than the address, since a new light may be allocated where the old
    // one was.
    EXPECT_EQ(fresh->getBrightness(), 0.0f);
}

TEST_F(LightSpotTest, AnEngineResetGivesANewLightWhileTheOldOneIsStillHeld) {
    light->setBrightness(3.0f);
    engine::EngineContext::getInstance().reset();
    engine::RefPtr<LightSpot> fresh = LightSpot::getInstance();
    // Both lights are alive here, so different addresses do prove two objects.
    EXPECT_NE(fresh.get(), light.get());
    EXPECT_EQ(fresh->getBrightness(), 0.0f);
    light = nullptr;  // the old light going must not take the new one with it
    EXPECT_EQ(LightSpot::getInstance(), fresh.get());
}

}  // namespace
