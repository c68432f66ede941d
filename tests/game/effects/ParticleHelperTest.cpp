/*
 * Checks the parameter dictionaries of four particle bursts and the systems created from the same
 * helper. A single table pairs each burst's dictionary function with its create function, and the
 * tests walk it. The dictionary tests compare keys, value types, sampled numbers and textures
 * without needing a scene. The last test runs each system in a live scene through the director's
 * main loop until it leaves its parent, so it needs a fixture that purges the director before and
 * after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ParticleImages.h"
#include "effects/ParticleHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::ValueMap;

namespace {

// One burst under test; the name only labels failure messages, and the two function pointers let
// the same loop body serve every burst.
struct Burst {
    const char* name;
    ValueMap (*dictionary)();
    engine::ParticleSystemQuad* (*create)();
};

// The order matters: the position here is also the column in KeyRow::values and the index into the
// list of texture files. Reordering the entries would compare one burst with another's numbers.
const Burst BURSTS[] = {
    {"explode", ParticleHelper::getExplodeDictionary, ParticleHelper::createExplodeParticle},
    {"firework", ParticleHelper::getFireworkDictionary, ParticleHelper::createFireworkParticle},
    {"magic in", ParticleHelper::getMagicInDictionary, ParticleHelper::createMagicInParticle},
    {"magic out", ParticleHelper::getMagicOutDictionary, ParticleHelper::createMagicOutParticle},
};

// One dictionary key with its expected number for each burst. For "maxParticles", values[1] is
// 11200 and is compared with BURSTS[1], the firework.
struct KeyRow {
    const char* key;
    float values[4];  // explode, firework, magic in, magic out
};

// A sample of the table across every group of keys, with the values that set the bursts apart.
const KeyRow ROWS[] = {
    {"angle", {0, 90, 270, 90}},
    {"angleVariance", {180, 360, 0, 0}},
    {"duration", {0.05f, 0.1f, 0.3f, 0.3f}},
    {"maxParticles", {400, 11200, 81, 81}},
    {"particleLifespan", {0.2f, 1.6f, 0.3f, 0.3f}},
    {"speedVariance", {20, 271, 155, 155}},
    {"gravityy", {0, -400, 40, 40}},
    {"radialAcceleration", {-800, 0, 0, 0}},
    {"tangentialAcceleration", {-700, 0, 0, 0}},
    {"sourcePositionx", {416, 326, 318, 318}},
    {"sourcePositionVariancey", {0, 0, 80, 80}},
    {"startParticleSize", {163, 5, 60, 60}},
    {"finishParticleSize", {-1, -1, 68, 68}},
    {"rotationStartVariance", {0, 0, 107, 107}},
    {"startColorRed", {1, 0.5f, 0.4f, 1}},
    {"startColorBlue", {0.2f, 0.5f, 1, 0.2f}},
    {"startColorAlpha", {0.89f, 1, 1, 1}},
    {"startColorVarianceAlpha", {0, 0, 0.5f, 0.5f}},
    {"finishColorAlpha", {1, 0.5f, 1, 1}},
    {"finishColorVarianceBlue", {0, 0.5f, 0, 0}},
    {"emitterType", {0, 0, 0, 0}},
    {"rotatePerSecondVariance", {0, 0, 0, 0}},
    {"tangentialAccelVariance", {0, 0, 0, 0}},
};

// Equal sizes plus the presence of every key of the first dictionary prove that the key sets are
// identical, so a missing key cannot be hidden by an extra one.
TEST(ParticleHelper, EveryDictionaryHasTheSameFiftyTwoKeys) {
    const ValueMap first = BURSTS[0].dictionary();
    EXPECT_EQ(first.size(), 52u);
    for (const Burst& burst : BURSTS) {
        const ValueMap d = burst.dictionary();
        ASSERT_EQ(d.size(), first.size()) << burst.name;
        for (const auto& [key, value] : first) {
            EXPECT_EQ(d.count(key), 1u) << burst.name << ": " << key;
        }
    }
}

// The check is on the stored type, not on whether a value converts: a whole number such as an
// angle of 90 must still be held as a float.
TEST(ParticleHelper, NumbersAreFloatsExceptTheBlendKeys) {
    for (const Burst& burst : BURSTS) {
        for (const auto& [key, value] : burst.dictionary()) {
            SCOPED_TRACE(std::string(burst.name) + ": " + key);
            if (key == "blendFuncSource" || key == "blendFuncDestination") {
                EXPECT_EQ(value.getType(), engine::Value::Type::INTEGER);
            } else if (key == "textureFileName" || key == "textureImageData") {
                EXPECT_EQ(value.getType(), engine::Value::Type::STRING);
            } else {
                EXPECT_EQ(value.getType(), engine::Value::Type::FLOAT);
            }
        }
        const ValueMap d = burst.dictionary();
        // The accessor's result is matched as an optional, so a value that gives no integer fails
        // the expectation instead of being dereferenced.
        EXPECT_THAT(d.at("blendFuncSource").asInt(), ::testing::Optional(770));
        EXPECT_THAT(d.at("blendFuncDestination").asInt(), ::testing::Optional(1));
    }
}

TEST(ParticleHelper, TheTableValuesSetTheBurstsApart) {
    // The bound 4 goes with the four columns of KeyRow::values. A fifth burst needs a new column
    // in every row and a higher bound here, or its numbers go unchecked.
    for (int i = 0; i < 4; ++i) {
        const ValueMap d = BURSTS[i].dictionary();
        for (const KeyRow& row : ROWS) {
            EXPECT_THAT(d.at(row.key).asFloat(),
                        ::testing::Optional(::testing::FloatEq(row.values[i])))
                << BURSTS[i].name << ": " << row.key;
        }
    }
}

TEST(ParticleHelper, TexturesAreNamedPerBurstWithTheSparkSharedByThree) {
    const char* files[] = {"particle_explode.png", "particle_firework.png", "particle_magic_in.png",
                           "particle_magic_out.png"};
    for (int i = 0; i < 4; ++i) {
        const ValueMap d = BURSTS[i].dictionary();
        // Pointee fails on a null pointer, so an entry that yields no string is reported rather
        // than read.
        EXPECT_THAT(d.at("textureFileName").asString(),
                    ::testing::Pointee(::testing::StrEq(files[i])));
        // Only index 0, the explosion, has an image of its own; indexes 1 to 3 expect the same
        // spark data although their file names differ.
        EXPECT_THAT(d.at("textureImageData").asString(),
                    ::testing::Pointee(::testing::StrEq(i == 0 ? particle_images::EXPLODE
                                                               : particle_images::SPARK)));
    }
}

class ParticleBurstTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance()->purge(); }
    void TearDown() override {
        engine::Director::getInstance()->purge();
        engine::AutoreleasePool::getInstance().drain();
    }
};

TEST_F(ParticleBurstTest, EachBurstRemovesItselfWhenItHasFinished) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);
    for (const Burst& burst : BURSTS) {
        engine::ParticleSystemQuad* system = burst.create();
        ASSERT_NE(system, nullptr) << burst.name;
        EXPECT_TRUE(system->isAutoRemoveOnFinish()) << burst.name;
        // Keeps the system alive after the scene drops it, so that getParent() can still be called
        // in the loop condition and in the final check.
        engine::RefPtr<engine::ParticleSystemQuad> hold(system);
        scene->addChild(system);
        // Emission (at most 0.3 s) plus the longest life (1.6 + 0.2 s) is well under 3 s.
        for (int frame = 0; frame < 180 && system->getParent(); ++frame) {
            // Each pass advances 1/60 s, so 180 passes give the 3 s limit; the loop ends sooner
            // once the system has left the scene.
            director->mainLoop(1.0f / 60.0f);
        }
        // The loop also ends when time runs out, and this tells the two cases apart.
        EXPECT_EQ(system->getParent(), nullptr) << burst.name;
    }
}

}  // namespace
