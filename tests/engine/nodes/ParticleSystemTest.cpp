/*
 * Runs particle systems headless, mostly by stepping the director frame by frame, and compares
 * particle state with values worked out by hand. A dictionary describes a burst,
 * ParticleSystemQuad::create turns it into a node, and each mainLoop call then emits, moves, ages
 * and finally removes particles. The tests start from one burst dictionary and override the keys
 * they care about. The engine context is shared state, so the fixture resets it around each test
 * and seeds the random generator. Texture tests add a folder of their own, and the drawing test
 * swaps in a renderer that records its commands.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ParticleTextureLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// The tests turn times into frame counts with this step: 0.05 s is 3 frames and 1 s is 60.
constexpr float DT = 1.0f / 60.0f;

/// The 52 keys of a burst, with the values of the merge explosion.
ValueMap explodeDictionary() {
    ValueMap d;
    // Stores everything as a float, even whole numbers such as 400; only the blend factors go in
    // as integers.
    auto f = [&d](const char* key, float value) { d[key] = Value(value); };
    f("angle", 0);
    f("angleVariance", 180);
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    f("duration", 0.05f);
    f("maxParticles", 400);
    // With 400 particles this gives 400 / 0.2 = 2000 a second, or about 33 in the first frame. The
    // variance below makes lives run from 0.1 to 0.3 s.
    f("particleLifespan", 0.2f);
    f("particleLifespanVariance", 0.1f);
    f("speed", 680);
    f("speedVariance", 20);
    f("gravityx", 0);
    f("gravityy", 0);
    f("radialAcceleration", -800);
    f("tangentialAcceleration", -700);
    f("sourcePositionx", 416);
    f("sourcePositiony", 774);
    f("sourcePositionVariancex", 0);
    f("sourcePositionVariancey", 0);
    f("startParticleSize", 163);
    f("startParticleSizeVariance", 10);
    // Not a size but a marker: -1 means that a particle keeps the size it was born with.
    f("finishParticleSize", -1);
    f("rotationStartVariance", 0);
    f("startColorRed", 1);
    f("startColorGreen", 0.4f);
    f("startColorBlue", 0.2f);
    f("startColorAlpha", 0.89f);
    f("startColorVarianceRed", 0);
    f("startColorVarianceGreen", 0);
    f("startColorVarianceBlue", 0);
    f("startColorVarianceAlpha", 0);
    f("finishColorRed", 0);
    f("finishColorGreen", 0);
    f("finishColorBlue", 0);
    f("finishColorAlpha", 1);
    f("finishColorVarianceRed", 0);
    f("finishColorVarianceGreen", 0);
    f("finishColorVarianceBlue", 0);
    // Names a file that the tests do not create, so a test that wants a texture has to override
    // this key, the embedded image, or both.
    d["textureFileName"] = Value("particle_test_missing.png");
    d["textureImageData"] = Value("");
    // Keys whose value is 0 are still written out, so the dictionary has the shape of a full one
    // instead of leaning on defaults.
    for (const char* key : {"emitterType", "finishColorVarianceAlpha", "finishParticleSizeVariance",
                            "maxRadius", "maxRadiusVariance", "minRadius", "radialAccelVariance",
                            "rotatePerSecond", "rotatePerSecondVariance", "rotationEnd",
                            "rotationEndVariance", "rotationStart", "tangentialAccelVariance"}) {
        f(key, 0);
    }
    return d;
}

/// Base64 of a gzip-compressed PNG, as particle dictionaries embed their images.
std::string embeddedImage(const Image& image) {
    const std::string png = image.encodePng();
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // The room is the upper bound for one pass, so the single deflate call below finishes the
    // stream; the string is then cut to the bytes really written.
    std::string gzip(deflateBound(&stream, png.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(png.data()));
    stream.avail_in = static_cast<uInt>(png.size());
    stream.next_out = reinterpret_cast<Bytef*>(gzip.data());
    stream.avail_out = static_cast<uInt>(gzip.size());
    deflate(&stream, Z_FINISH);
    gzip.resize(stream.total_out);
    deflateEnd(&stream);
    return Base64::encode(gzip);
}

/// A renderer that keeps the quad commands it is given.
class RecordingRenderer : public Renderer {
public:
    struct Command {
        // A copy of the quads, so they can be inspected after the frame without relying on the
        // caller's array.
        std::vector<Quad> quads;
        // Not retained, so compare it only while the system that owns the texture is alive.
        Texture2D* texture;
        BlendFunc blend;
    };
    // Clearing here means that commands holds the latest frame only, and stays readable after
    // endFrame.
    void beginFrame(const Rect&) override { commands.clear(); }
    void endFrame() override {}
    void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState*,
                   const BlendFunc& blend) override {
        // Each call becomes one entry, so the number of entries is the number of draw calls. The
        // program state is not recorded.
        commands.push_back({std::vector<Quad>(quads, quads + count), texture, blend});
    }
    bool isDrawing() const override { return true; }
    std::vector<Command> commands;
};

/// Changes settings of a made system, as the game recolours a burst.
template <typename Change>
void changeSettings(ParticleSystem* system, Change&& change) {
    // Works on a copy and hands it back whole, so fields the change does not touch keep their
    // values.
    ParticleSettings settings = system->getSettings();
    change(settings);
    system->setSettings(settings);
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // The context is reset before the director is fetched, so the fixture keeps no pointer from
    // before the reset. One frame runs with the empty scene, so a test's own frame count starts
    // with the first tick of the system it adds.
    void SetUp() override {
        EngineContext::getInstance().reset();
        // A fixed seed gives each test the same draws whatever ran before it.
        Random::seed(20240601);
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
        director->mainLoop(DT);
    }

    void TearDown() override { EngineContext::getInstance().reset(); }

    /// A system added to the running scene; the scene holds it.
    ParticleSystemQuad* addToScene(const ValueMap& dictionary, bool autoRemove = false) {
        // The returned pointer is borrowed. With autoRemove the scene may drop the system during a
        // frame, so such tests take a RefPtr before they step.
        auto* system = ParticleSystemQuad::create(dictionary);
        EXPECT_NE(system, nullptr);
        system->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(system);
        return system;
    }

    // Both pointers are borrowed and set anew by SetUp; neither may be used once TearDown has
    // reset the context.
    Director* director = nullptr;
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, ReadsTheDictionary) {
    auto* system = ParticleSystemQuad::create(explodeDictionary());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getSettings().mode, ParticleSettings::Mode::GRAVITY);
    EXPECT_EQ(system->getSettings().totalParticles, 400);
    EXPECT_FLOAT_EQ(system->getSettings().emissionRate, 400 / 0.2f);
    EXPECT_FLOAT_EQ(system->getSettings().duration, 0.05f);
    EXPECT_FLOAT_EQ(system->getSettings().angleVar, 180);
    EXPECT_FLOAT_EQ(system->getSettings().radialAccel, -800);
    EXPECT_FLOAT_EQ(system->getSettings().tangentialAccel, -700);
    EXPECT_FLOAT_EQ(system->getSettings().endSize, ParticleSettings::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_EQ(system->getSettings().startColor, (Color4F{1, 0.4f, 0.2f, 0.89f}));
    EXPECT_EQ(system->getSettings().endColor, (Color4F{0, 0, 0, 1}));
    EXPECT_EQ(system->getSettings().blendFunc, BlendFunc::ADDITIVE);
    // The source position places the node; particles are born at its origin.
    EXPECT_EQ(system->getPosition(), (Vec2{416, 774}));
    // The system is in no scene, so the director does not tick it and update is called directly.
    system->update(DT);
    ASSERT_GT(system->getParticleCount(), 0);
    // Index 0 is a newborn: it is not moved in the frame of its birth, and with zero position
    // variance it sits exactly at the local origin.
    EXPECT_EQ(system->getParticles()[0].position, Vec2::ZERO);
    EXPECT_EQ(system->getTexture(), nullptr) << "neither the file nor an embedded image";
}

TEST_F(ParticleSystemTest, EmitsAtMaxParticlesPerLifespanUpToTheBudget) {
    ValueMap d = explodeDictionary();
    d["maxParticles"] = Value(120.0f);
    d["particleLifespan"] = Value(2.0f);  // 60 a second
    d["particleLifespanVariance"] = Value(0.0f);
    d["duration"] = Value(-1.0f);
    auto* system = addToScene(d);
    EXPECT_EQ(system->getParticleCount(), 0) << "nothing before the first tick";

    for (int frame = 1; frame <= 90; ++frame) {
        // The rate of 60 a second times 1/60 s adds one particle each frame. Nobody dies in this
        // loop, since 90 frames are 1.5 s and each life lasts 2 s.
        director->mainLoop(DT);
        // One particle a frame, give or take the rounding of the emission clock.
        EXPECT_NEAR(system->getParticleCount(), frame, 1) << frame;
    }
    for (int frame = 0; frame < 60; ++frame) {
        director->mainLoop(DT);
    }
    // 2.5 s: the budget of 120 is spent and the first particles have died and been replaced.
    EXPECT_LE(system->getParticleCount(), 120);
    // By now 150 particles would have been emitted without the cap. Those born in the first half
    // second have died and freed their places; the tolerance of one covers a death whose
    // replacement is not out yet.
    EXPECT_GE(system->getParticleCount(), 119);
    EXPECT_TRUE(system->isActive()) << "an endless emitter keeps going";
}

TEST_F(ParticleSystemTest, RemovesItselfAfterDurationAndLastParticle) {
    // Explode: emits for 0.05 s, particles live 0.1 to 0.3 s.
    auto* system = addToScene(explodeDictionary(), true);
    // Keeps the system alive after the scene lets go of it; without this the loop condition would
    // read a destroyed object.
    RefPtr<ParticleSystemQuad> watch = system;

    int frame = 0;
    int stoppedAt = -1;
    // The cap of 600 frames, 10 seconds, turns a system that never leaves into a failed check
    // instead of a hang.
    while (watch->getParent() && frame < 600) {
        director->mainLoop(DT);
        ++frame;
        // Records only the first inactive frame, because the system stays in the scene while its
        // last particles live on.
        if (stoppedAt < 0 && !watch->isActive()) {
            stoppedAt = frame;
        }
        if (frame == 3) {
            // At 0.05 s the whole burst is out: 2000 a second for 0.05 s.
            EXPECT_NEAR(watch->getParticleCount(), 100, 1);
        }
    }
    EXPECT_EQ(stoppedAt, 3);
    EXPECT_EQ(watch->getParent(), nullptr);
    EXPECT_EQ(watch->getParticleCount(), 0);
    // Removal comes no sooner than the shortest life after the end of emission and no later
    // than the longest life after it (plus the frame that notices).
    EXPECT_GE(frame, 3 + 6);
    EXPECT_LE(frame, 3 + 18 + 1);
    EXPECT_FALSE(watch->isRunning());
}

TEST_F(ParticleSystemTest, StaysWhenAutoRemovalIsOff) {
    auto* system = addToScene(explodeDictionary(), false);
    // One second is well past the latest possible death at 0.05 + 0.3 = 0.35 s, so the system is
    // finished and only the switch keeps it in the scene.
    for (int frame = 0; frame < 60; ++frame) {
        director->mainLoop(DT);
    }
    EXPECT_EQ(system->getParent(), scene);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, StartColourReplacementColoursEveryNewParticle) {
    auto* system = addToScene(explodeDictionary());
    const Color4F gem{0.25f, 0.5f, 0.75f, 1.0f};
    // Applied before the first tick, so no particle has been born with the dictionary's colour.
    changeSettings(system, [&gem](ParticleSettings& s) { s.startColor = gem; });
    director->mainLoop(DT);
    ASSERT_GT(system->getParticleCount(), 0);
    // Particles are not aged in the frame they are born: they show the start colour exactly.
    for (const auto& particle : system->getParticles()) {
        // Exact equality holds because the start colour variances are all 0 and no fading has
        // happened yet.
        EXPECT_EQ(particle.color, gem);
    }
    // And they fade towards the finish colour (0, 0, 0, 1) over their life.
    director->mainLoop(DT);
    // After the second frame old and new particles are mixed: newborns still show the full 0.75
    // blue and older ones show less. Hence one faded particle is enough, but none may be brighter.
    bool anyFaded = false;
    for (const auto& particle : system->getParticles()) {
        anyFaded = anyFaded || particle.color.b < gem.b;
        EXPECT_LE(particle.color.b, gem.b);
    }
    EXPECT_TRUE(anyFaded);
}

TEST_F(ParticleSystemTest, ColourVarianceSpreadsAndClamps) {
    ValueMap d = explodeDictionary();
    d["startColorVarianceRed"] = Value(0.5f);    // 1 ± 0.5, clamped to at most 1
    d["startColorVarianceGreen"] = Value(0.3f);  // 0.4 ± 0.3
    auto* system = addToScene(d);
    director->mainLoop(DT);
    // The start values are the wrong way round on purpose. The first particle replaces both, and
    // with no particles the spread would be 0 - 1 = -1 and fail the last check.
    float lowestGreen = 1;
    float highestGreen = 0;
    for (const auto& particle : system->getParticles()) {
        // The lower bound is 1 - 0.5. Draws above 1 are cut to exactly 1, so the upper bound needs
        // no tolerance.
        EXPECT_GE(particle.color.r, 0.5f);
        EXPECT_LE(particle.color.r, 1.0f);
        lowestGreen = std::min(lowestGreen, particle.color.g);
        highestGreen = std::max(highestGreen, particle.color.g);
    }
    // The range is 0.4 - 0.3 to 0.4 + 0.3; the small margin allows for float rounding at its ends.
    EXPECT_GE(lowestGreen, 0.1f - 1e-6f);
    EXPECT_LE(highestGreen, 0.7f + 1e-6f);
    EXPECT_GT(highestGreen - lowestGreen, 0.2f) << "33 draws spread over the range";
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsExactly) {
    auto run = [this] {
        // Seeding inside the lambda puts both runs at the same point of the random sequence,
        // before any particle is drawn.
        Random::seed(7);
        auto* system = addToScene(explodeDictionary());
        // Five frames are about 0.083 s, shorter than the shortest life of 0.1 s, so the whole
        // burst is still there to compare.
        for (int frame = 0; frame < 5; ++frame) {
            director->mainLoop(DT);
        }
        std::vector<Vec2> positions;
        for (const auto& particle : system->getParticles()) {
            positions.push_back(particle.position);
        }
        // The positions are copied out first, because removal may destroy the system. It also
        // leaves the scene without this system when the second run begins.
        system->removeFromParent();
        return positions;
    };
    const auto first = run();
    const auto second = run();
    // Two empty lists would be equal too, so this keeps the comparison from passing on nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(ParticleSystemTest, GravityModeFollowsSpeedGravityAndAccelerations) {
    ValueMap d = explodeDictionary();
    // With the variances and both accelerations at 0, the path depends only on angle, speed and
    // gravity and can be computed here.
    for (const char* key :
         {"angleVariance", "speedVariance", "particleLifespanVariance", "startParticleSizeVariance",
          "radialAcceleration", "tangentialAcceleration"}) {
        d[key] = Value(0.0f);
    }
    // 90 degrees points straight up, so at speed 100 the starting velocity is (0, 100).
    d["angle"] = Value(90.0f);
    d["speed"] = Value(100.0f);
    d["gravityy"] = Value(-60.0f);
    d["gravityx"] = Value(30.0f);
    d["particleLifespan"] = Value(5.0f);
    d["duration"] = Value(-1.0f);
    auto* system = addToScene(d);
    changeSettings(system, [](ParticleSettings& s) {
        s.emissionRate = 1.0f / DT;
    });  // exactly one particle in the first frame
    director->mainLoop(DT);
    ASSERT_GE(system->getParticleCount(), 1);
    // Stopping emission leaves living particles moving, so index 0 stays the particle from the
    // first frame. The lifespan of 5 s far outlasts the half second stepped below.
    system->stopSystem();
    const Vec2 born = system->getParticles()[0].position;
    EXPECT_EQ(born, Vec2::ZERO);

    // Semi-implicit Euler, as the system steps: velocity first, then position.
    Vec2 velocity{0, 100};
    Vec2 position;
    for (int frame = 0; frame < 30; ++frame) {
        director->mainLoop(DT);
        // The order is part of the check. Moving before accelerating would end 30 * 60 / 3600 =
        // 0.5 higher in y, far beyond the tolerance of 0.001. As written, the result is about
        // (3.875, 42.25).
        velocity += Vec2{30, -60} * DT;
        position += velocity * DT;
    }
    const auto& particle = system->getParticles()[0];
    EXPECT_NEAR(particle.position.x, position.x, 1e-3f);
    EXPECT_NEAR(particle.position.y, position.y, 1e-3f);
    EXPECT_FLOAT_EQ(particle.size, 163) << "finish size −1 keeps the start size";

    // Radial acceleration pushes outwards along the particle's direction from the source.
    ValueMap radial = d;
    // Gravity goes back to 0 so that the radial push is the only force left on the second system.
    radial["gravityx"] = Value(0.0f);
    radial["gravityy"] = Value(0.0f);
    radial["radialAcceleration"] = Value(50.0f);
    auto* pushed = addToScene(radial);
    changeSettings(pushed, [](ParticleSettings& s) { s.emissionRate = 1.0f / DT; });
    director->mainLoop(DT);
    pushed->stopSystem();
    // Two steps are the fewest that show the push. In the first the particle is still at the
    // source and has no outward direction; in the second it gains 50 / 60, giving about 100.83.
    for (int frame = 0; frame < 2; ++frame) {
        director->mainLoop(DT);
    }
    // Straight up at 100, accelerated by 50 along +y from the second step on.
    EXPECT_NEAR(pushed->getParticles()[0].position.x, 0, 1e-4f);
    EXPECT_NEAR(pushed->getParticles()[0].direction.y, 100 + 50 * DT * 1, 1e-3f);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesAndShrinksTowardsTheEndRadius) {
    ValueMap d = explodeDictionary();
    d["emitterType"] = Value(1.0f);
    d["angle"] = Value(0.0f);
    d["angleVariance"] = Value(0.0f);
    d["maxRadius"] = Value(100.0f);
    d["minRadius"] = Value(20.0f);
    d["rotatePerSecond"] = Value(90.0f);
    d["particleLifespan"] = Value(2.0f);
    d["particleLifespanVariance"] = Value(0.0f);
    d["duration"] = Value(-1.0f);
    auto* system = addToScene(d);
    EXPECT_EQ(system->getSettings().mode, ParticleSettings::Mode::RADIUS);
    // The dictionary's rate would be 400 / 2 = 200 a second, several particles a frame; 60 a
    // second gives one.
    changeSettings(system, [](ParticleSettings& s) { s.emissionRate = 1.0f / DT; });
    director->mainLoop(DT);
    system->stopSystem();
    // The particle starts opposite its angle: at angle 0 and radius 100 it is expected at (-100,
    // 0), not (100, 0).
    EXPECT_NEAR(system->getParticles()[0].position.x, -100, 1e-3f);
    EXPECT_NEAR(system->getParticles()[0].position.y, 0, 1e-3f);

    for (int frame = 0; frame < 60; ++frame) {
        director->mainLoop(DT);
    }
    // After 1 s: a quarter turn, and half of the way from radius 100 to 20.
    const auto& particle = system->getParticles()[0];
    // The radius shrinks evenly over the 2 s life, by (100 - 20) / 2 = 40 a second, so 60 is left
    // after one second. A turn of 90 degrees from (-100, 0) then puts the particle at (0, -60).
    EXPECT_NEAR(particle.radius, 60, 1e-2f);
    EXPECT_NEAR(particle.position.x, 0, 1e-2f);
    EXPECT_NEAR(particle.position.y, -60, 1e-2f);
}

TEST_F(ParticleSystemTest, DamagedDictionariesGiveAQuietSystem) {
    struct Case {
        const char* what;
        ValueMap dictionary;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Case> cases;
    // Nothing is set, so budget, rate and duration are all 0.
    cases.push_back({"empty", ValueMap{}});
    ValueMap noLife = explodeDictionary();
    // The variance has to go as well, since 0.1 alone could still give some particles a positive
    // life.
    noLife["particleLifespan"] = Value(0.0f);
    noLife["particleLifespanVariance"] = Value(0.0f);
    cases.push_back({"zero lifespan", noLife});
    ValueMap notNumbers = explodeDictionary();
    notNumbers["maxParticles"] = Value(nan);
    notNumbers["particleLifespan"] = Value(inf);
    notNumbers["speed"] = Value("fast");
    // Removal is expected for this case too, so a NaN duration must not be read as endless.
    notNumbers["duration"] = Value(nan);
    cases.push_back({"non-finite and text", notNumbers});
    ValueMap negative = explodeDictionary();
    negative["maxParticles"] = Value(-5.0f);
    cases.push_back({"negative budget", negative});

    for (auto& c : cases) {
        // Auto removal is on, so leaving the scene is the visible sign that the system counts
        // itself as finished.
        auto* system = addToScene(c.dictionary, true);
        ASSERT_NE(system, nullptr) << c.what;
        RefPtr<ParticleSystemQuad> watch = system;
        // Half a second is ample for these cases, whose longest duration is 0.05 s.
        for (int frame = 0; frame < 30; ++frame) {
            director->mainLoop(DT);
        }
        EXPECT_EQ(watch->getParticleCount(), 0) << c.what;
        // A system that can emit nothing and has a finite duration is done at once.
        EXPECT_EQ(watch->getParent(), nullptr) << c.what;
    }
}

TEST_F(ParticleSystemTest, BudgetAndBlendFunctionAreKeptSane) {
    ValueMap d = explodeDictionary();
    d["maxParticles"] = Value(1e9f);
    d["blendFuncSource"] = Value(12345);
    auto* system = ParticleSystemQuad::create(d);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getSettings().totalParticles, ParticleSettings::MAX_PARTICLES_LIMIT);
    EXPECT_EQ(system->getSettings().blendFunc, BlendFunc::ALPHA_NON_PREMULTIPLIED);

    // A large budget below the limit must come through unchanged, which shows that the limit is a
    // ceiling and not a fixed size.
    d["maxParticles"] = Value(11200.0f);
    EXPECT_EQ(ParticleSystemQuad::create(d)->getSettings().totalParticles, 11200);
}

class ParticleTextureTest : public ParticleSystemTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the context; the search path is added to the
        // FileUtils used afterwards.
        ParticleSystemTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::path(MIRAVEL_BINARY_DIR) / "test-data" /
                 ("particle-texture-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        FileUtils::getInstance()->addSearchPath(folder.string());
    }
    void TearDown() override {
        // The engine lets go before its folder is deleted.
        ParticleSystemTest::TearDown();
        std::error_code ignored;
        // The error_code overload does not throw, so a failed clean-up cannot fail the test.
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(ParticleTextureTest, TakesTheNamedFileWhenItExists) {
    // 8 by 4 against an embedded 2 by 2, so the size alone tells which source was used.
    Image file(8, 4, 0xFF0000FF);
    ASSERT_TRUE(file.savePngFile((folder / "particle_test_file.png").string()));
    ValueMap d = explodeDictionary();
    d["textureFileName"] = Value("particle_test_file.png");
    d["textureImageData"] = Value(embeddedImage(Image(2, 2, 0x00FF00FF)));
    auto* system = ParticleSystemQuad::create(d);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(system->getTexture()->getPixelsHigh(), 4);
    EXPECT_FALSE(system->getTexture()->isDecoded()) << "headless: the file is never decoded";
}

TEST_F(ParticleTextureTest, FallsBackToTheEmbeddedImage) {
    // Unequal sides show swapped width and height, and a colour with four different channels shows
    // swapped channels.
    Image embedded(3, 5, 0x11223344);
    ValueMap d = explodeDictionary();
    d["textureImageData"] = Value(embeddedImage(embedded));
    auto* first = ParticleSystemQuad::create(d);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 3);
    EXPECT_EQ(first->getTexture()->getPixelsHigh(), 5);
    // The image is decoded once and shared by every burst that embeds it.
    auto* second = ParticleSystemQuad::create(d);
    // The same pointer, not just an equal image: the second system must reuse the first one's
    // texture.
    EXPECT_EQ(second->getTexture(), first->getTexture());

    Image decoded;
    std::string error;
    ASSERT_TRUE(ParticleTextureLoader::decodeEmbeddedImage(embeddedImage(embedded), decoded, error))
        << error;
    // PNG is lossless, so Base64, gzip and PNG together must give back each pixel exactly.
    EXPECT_EQ(decoded, embedded);
}

TEST_F(ParticleTextureTest, BadEmbeddedImagesGiveNoTextureAndNoCrash) {
    const std::string png = Image(2, 2, 0xFFFFFFFF).encodePng();
    const std::string gzipPng = embeddedImage(Image(2, 2, 0xFFFFFFFF));
    std::string truncatedGzip;
    // Decoded back to bytes before the cut, so that the case below is valid Base64 around half a
    // gzip stream and fails at the inflating step.
    ASSERT_TRUE(Base64::decode(gzipPng, truncatedGzip));
    truncatedGzip.resize(truncatedGzip.size() / 2);
    struct Case {
        const char* what;
        std::string data;
        bool decodes;
    };
    const Case cases[] = {
        {"not base64", "@@@@", false},
        {"base64 of text", Base64::encode("hello, particles"), false},
        {"truncated gzip", Base64::encode(truncatedGzip), false},
        {"gzip of text", embeddedImage(Image()), false},
        {"a plain PNG", Base64::encode(png), true},
    };
    for (const Case& c : cases) {
        ValueMap d = explodeDictionary();
        d["textureImageData"] = Value(c.data);
        auto* system = ParticleSystemQuad::create(d);
        ASSERT_NE(system, nullptr) << c.what;
        // Checked in both directions: a bad image still gives a system, only without a texture,
        // while the plain PNG has to give one.
        EXPECT_EQ(system->getTexture() != nullptr, c.decodes) << c.what;
    }
}

TEST_F(ParticleTextureTest, DrawsOneQuadPerParticleWithTheDictionaryBlend) {
    ValueMap d = explodeDictionary();
    d["textureImageData"] = Value(embeddedImage(Image(2, 2, 0xFFFFFFFF)));
    d["startParticleSizeVariance"] = Value(0.0f);
    auto* system = addToScene(d);
    // Replaces the source position (416, 774) that the dictionary gave the node.
    system->setPosition(100, 200);
    system->setScale(0.5f);
    auto owned = std::make_unique<RecordingRenderer>();
    // The raw pointer is taken before the move, because the director owns the renderer afterwards;
    // it is good for as long as the director keeps it.
    RecordingRenderer* renderer = owned.get();
    director->setRenderer(std::move(owned));
    director->mainLoop(DT);

    // All particles share one texture and blend function, so they go out in a single command.
    ASSERT_EQ(renderer->commands.size(), 1u);
    const auto& command = renderer->commands[0];
    EXPECT_EQ(command.texture, system->getTexture());
    EXPECT_EQ(command.blend, BlendFunc::ADDITIVE);
    ASSERT_EQ(command.quads.size(), static_cast<std::size_t>(system->getParticleCount()));
    // Every new particle sits at the emitter, unrotated: a 163-unit square, halved by the
    // node's scale, centred on the node's position.
    const Quad& quad = command.quads[0];
    // Half of 163 is 81.5, and the scale makes it 40.75, so the corners run from (59.25, 159.25)
    // to (140.75, 240.75).
    const float half = 163 * 0.5f * 0.5f;
    EXPECT_NEAR(quad.bl.position.x, 100 - half, 1e-3f);
    EXPECT_NEAR(quad.bl.position.y, 200 - half, 1e-3f);
    EXPECT_NEAR(quad.tr.position.x, 100 + half, 1e-3f);
    EXPECT_NEAR(quad.tr.position.y, 200 + half, 1e-3f);
    EXPECT_NEAR(quad.tl.position.x, 100 - half, 1e-3f);
    EXPECT_NEAR(quad.tl.position.y, 200 + half, 1e-3f);
    // The start colour as bytes: 0.4 * 255 = 102, 0.2 * 255 = 51, and 0.89 * 255 = 226.95 rounds
    // to 227. The channels are not multiplied by alpha, which would make green about 91.
    EXPECT_EQ(quad.bl.color, (Color4B{255, 102, 51, 227}));
    // Texture coordinates run downwards from the top left corner, while node positions grow
    // upwards.
    EXPECT_EQ(quad.tl.texCoord, (Vec2{0, 0}));
    EXPECT_EQ(quad.br.texCoord, (Vec2{1, 1}));
}

}  // namespace
