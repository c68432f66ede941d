/*
 * Pins down how ParticleSettings::fromDictionary turns a loosely typed dictionary into settings.
 * One test covers absent keys, and one fills the numeric keys from a table and reads them back
 * through the same table. A parameterised test then replaces a single entry of a valid dictionary
 * with an odd value and checks both the resulting settings and what was logged. Together they fix
 * the fallback rules: unusable numbers become 0, and a budget or blend function out of range is
 * replaced with a log line.
 */
#include "engine/nodes/ParticleSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace {

using engine::BlendFunc;
using engine::Color4F;
using engine::ParticleSettings;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

TEST(ParticleSettings, AnEmptyDictionaryGivesTheDefaults) {
    const ParticleSettings settings = ParticleSettings::fromDictionary(ValueMap{});
    // Equality alone would still pass if a default changed on both sides, so the checks below
    // spell out the values themselves.
    EXPECT_EQ(settings, ParticleSettings{});
    EXPECT_EQ(settings.mode, ParticleSettings::Mode::GRAVITY);
    EXPECT_EQ(settings.duration, 0.0f) << "an absent duration is 0, not endless";
    EXPECT_EQ(settings.totalParticles, 0);
    // Budget and lifespan are both 0 here; a plain division would give NaN, so the rate has to be
    // set to 0 without dividing.
    EXPECT_EQ(settings.emissionRate, 0.0f);
    EXPECT_EQ(settings.startColor, (Color4F{0, 0, 0, 0}));
    EXPECT_EQ(settings.blendFunc, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(settings.textureFileName, "");
}

/// One numeric key and the field it lands in.
struct NumberKey {
    // Dictionary spelling of the key, which often differs from the field name: "maxRadius" lands
    // in startRadius and "finishParticleSize" in endSize.
    const char* key;
    // Reads the field back from finished settings, so one loop can check fields nested in vectors
    // and colours too.
    std::function<float(const ParticleSettings&)> field;
};

// The order matters only in that the test below walks the table twice and derives each value from
// the position. A new numeric key needs a row here to be covered.
const NumberKey NUMBER_KEYS[] = {
    {"angle", [](const ParticleSettings& s) { return s.angle; }},
    {"angleVariance", [](const ParticleSettings& s) { return s.angleVar; }},
    {"duration", [](const ParticleSettings& s) { return s.duration; }},
    {"particleLifespan", [](const ParticleSettings& s) { return s.life; }},
    {"particleLifespanVariance", [](const ParticleSettings& s) { return s.lifeVar; }},
    {"sourcePositionx", [](const ParticleSettings& s) { return s.sourcePosition.x; }},
    {"sourcePositiony", [](const ParticleSettings& s) { return s.sourcePosition.y; }},
    {"sourcePositionVariancex", [](const ParticleSettings& s) { return s.sourcePositionVar.x; }},
    {"sourcePositionVariancey", [](const ParticleSettings& s) { return s.sourcePositionVar.y; }},
    {"gravityx", [](const ParticleSettings& s) { return s.gravity.x; }},
    {"gravityy", [](const ParticleSettings& s) { return s.gravity.y; }},
    {"speed", [](const ParticleSettings& s) { return s.speed; }},
    {"speedVariance", [](const ParticleSettings& s) { return s.speedVar; }},
    {"radialAcceleration", [](const ParticleSettings& s) { return s.radialAccel; }},
    {"radialAccelVariance", [](const ParticleSettings& s) { return s.radialAccelVar; }},
    {"tangentialAcceleration", [](const ParticleSettings& s) { return s.tangentialAccel; }},
    {"tangentialAccelVariance", [](const ParticleSettings& s) { return s.tangentialAccelVar; }},
    {"maxRadius", [](const ParticleSettings& s) { return s.startRadius; }},
    {"maxRadiusVariance", [](const ParticleSettings& s) { return s.startRadiusVar; }},
    {"minRadius", [](const ParticleSettings& s) { return s.endRadius; }},
    {"minRadiusVariance", [](const ParticleSettings& s) { return s.endRadiusVar; }},
    {"rotatePerSecond", [](const ParticleSettings& s) { return s.rotatePerSecond; }},
    {"rotatePerSecondVariance", [](const ParticleSettings& s) { return s.rotatePerSecondVar; }},
    {"startParticleSize", [](const ParticleSettings& s) { return s.startSize; }},
    {"startParticleSizeVariance", [](const ParticleSettings& s) { return s.startSizeVar; }},
    {"finishParticleSize", [](const ParticleSettings& s) { return s.endSize; }},
    {"finishParticleSizeVariance", [](const ParticleSettings& s) { return s.endSizeVar; }},
    {"rotationStart", [](const ParticleSettings& s) { return s.startSpin; }},
    {"rotationStartVariance", [](const ParticleSettings& s) { return s.startSpinVar; }},
    {"rotationEnd", [](const ParticleSettings& s) { return s.endSpin; }},
    {"rotationEndVariance", [](const ParticleSettings& s) { return s.endSpinVar; }},
    {"startColorRed", [](const ParticleSettings& s) { return s.startColor.r; }},
    {"startColorGreen", [](const ParticleSettings& s) { return s.startColor.g; }},
    {"startColorBlue", [](const ParticleSettings& s) { return s.startColor.b; }},
    {"startColorAlpha", [](const ParticleSettings& s) { return s.startColor.a; }},
    {"startColorVarianceRed", [](const ParticleSettings& s) { return s.startColorVar.r; }},
    {"startColorVarianceGreen", [](const ParticleSettings& s) { return s.startColorVar.g; }},
    {"startColorVarianceBlue", [](const ParticleSettings& s) { return s.startColorVar.b; }},
    {"startColorVarianceAlpha", [](const ParticleSettings& s) { return s.startColorVar.a; }},
    {"finishColorRed", [](const ParticleSettings& s) { return s.endColor.r; }},
    {"finishColorGreen", [](const ParticleSettings& s) { return s.endColor.g; }},
    {"finishColorBlue", [](const ParticleSettings& s) { return s.endColor.b; }},
    {"finishColorAlpha", [](const ParticleSettings& s) { return s.endColor.a; }},
    {"finishColorVarianceRed", [](const ParticleSettings& s) { return s.endColorVar.r; }},
    {"finishColorVarianceGreen", [](const ParticleSettings& s) { return s.endColorVar.g; }},
    {"finishColorVarianceBlue", [](const ParticleSettings& s) { return s.endColorVar.b; }},
    {"finishColorVarianceAlpha", [](const ParticleSettings& s) { return s.endColorVar.a; }},
};

TEST(ParticleSettings, EveryKeyOfAFullDictionaryLandsInItsOwnField) {
    // A different value for every key, so a key read into the wrong field shows.
    ValueMap d;
    // Values run 1.5, 2.5, 3.5 and so on. They are exact in a float, so EXPECT_EQ is enough; none
    // equals the default 0, and the half would expose a field cut to an integer.
    float next = 1.5f;
    for (const NumberKey& k : NUMBER_KEYS) {
        d[k.key] = Value(next);
        next += 1.0f;
    }
    // These keys stay out of the table because they are converted rather than copied: to an enum,
    // an integer, a blend pair or text.
    d["emitterType"] = Value(1.0f);
    d["maxParticles"] = Value(400.0f);
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    d["textureFileName"] = Value("particle_explode.png");
    d["textureImageData"] = Value("H4sI");

    const ParticleSettings s = ParticleSettings::fromDictionary(d);
    // The second walk repeats the first one's sequence, so each row expects what it stored.
    // Colours are covered as well: startColorRed holds 32.5, which shows that reading does not
    // clamp channels to 1.
    float expected = 1.5f;
    for (const NumberKey& k : NUMBER_KEYS) {
        EXPECT_EQ(k.field(s), expected) << k.key;
        expected += 1.0f;
    }
    EXPECT_EQ(s.mode, ParticleSettings::Mode::RADIUS);
    EXPECT_EQ(s.totalParticles, 400);
    // The lifespan is the fourth row and holds 4.5, so the rate is 400 / 4.5, about 88.9 particles
    // a second.
    EXPECT_FLOAT_EQ(s.emissionRate, 400 / s.life) << "the budget once per lifespan";
    EXPECT_EQ(s.blendFunc, BlendFunc::ADDITIVE);
    EXPECT_EQ(s.textureFileName, "particle_explode.png");
    // The embedded image text is carried over as it stands; reading the settings does not decode
    // it.
    EXPECT_EQ(s.textureImageData, "H4sI");
}

/// A dictionary with one odd value, and what the settings make of it.
struct OddValueCase {
    const char* name;
    // May name a key that the base dictionary already holds, in which case the odd value replaces
    // the good one.
    const char* key;
    Value value;
    // Returns a bool instead of asserting, so a failure is reported by the case, not by the value
    // that was read.
    std::function<bool(const ParticleSettings&)> expected;
    const char* logMentions;  // empty: nothing is logged
};

class ParticleSettingsOddValue : public ::testing::TestWithParam<OddValueCase> {};

TEST_P(ParticleSettingsOddValue, ReadsAsDefined) {
    const OddValueCase& c = GetParam();
    // The base is valid and logs nothing: 100 particles over 2 seconds give a rate of 50. A rate
    // of 0 in a case therefore comes from the odd value and not from a missing key.
    ValueMap d{{"maxParticles", Value(100.0f)},
               {"particleLifespan", Value(2.0f)},
               {"blendFuncSource", Value(770)},
               {"blendFuncDestination", Value(1)}};
    d[c.key] = c.value;
    // Has to exist before fromDictionary runs, or the lines it logs would be missed.
    LogCapture logged;
    const ParticleSettings s = ParticleSettings::fromDictionary(d);
    EXPECT_TRUE(c.expected(s));
    // An empty text is told by its first character, so logMentions must never be null.
    if (*c.logMentions) {
        // ElementsAre with one matcher demands exactly one line, so a repeated warning fails as
        // well.
        EXPECT_THAT(logged.lines(), ::testing::ElementsAre(::testing::HasSubstr(c.logMentions)));
    } else {
        EXPECT_THAT(logged.lines(), ::testing::IsEmpty());
    }
}

// NaN is unequal to everything, itself included, so a NaN that slipped through would fail the
// comparison with 0.
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
const float INFINITE = std::numeric_limits<float>::infinity();

// GoogleTest needs distinct parameter names made of letters, digits or underscores, which is why
// the names are written as single words.
INSTANTIATE_TEST_SUITE_P(
    All, ParticleSettingsOddValue,
    ::testing::Values(
        OddValueCase{"NanSpeedIsZero", "speed", Value(NOT_A_NUMBER),
                     [](const ParticleSettings& s) { return s.speed == 0.0f; }, ""},
        OddValueCase{
            "InfiniteLifespanIsZeroAndEmitsNothing", "particleLifespan", Value(INFINITE),
            [](const ParticleSettings& s) { return s.life == 0.0f && s.emissionRate == 0.0f; }, ""},
        OddValueCase{"TextThatIsNoNumberIsZero", "speed", Value("fast"),
                     [](const ParticleSettings& s) { return s.speed == 0.0f; }, ""},
        OddValueCase{"NumberAsTextIsRead", "speed", Value("82.5"),
                     [](const ParticleSettings& s) { return s.speed == 82.5f; }, ""},
        OddValueCase{"NumberAsIntegerIsRead", "angle", Value(270),
                     [](const ParticleSettings& s) { return s.angle == 270.0f; }, ""},
        OddValueCase{"NegativeDurationIsEndless", "duration", Value(-3.0f),
                     [](const ParticleSettings& s) {
                         // The -3 is not kept: a negative duration becomes the one constant, so
                         // later code can test for endless by equality.
                         return s.duration == ParticleSettings::DURATION_INFINITY;
                     },
                     ""},
        OddValueCase{"NegativeBudgetIsNone", "maxParticles", Value(-5.0f),
                     [](const ParticleSettings& s) {
                         // The budget is raised to 0 before the rate is worked out; -5 over 2
                         // seconds would otherwise give -2.5 a second.
                         return s.totalParticles == 0 && s.emissionRate == 0.0f;
                     },
                     ""},
        OddValueCase{"HugeBudgetIsHeldAtTheLimit", "maxParticles", Value(1e9f),
                     [](const ParticleSettings& s) {
                         // 1e9 is exact in a float, so the log can show the requested number in
                         // full.
                         return s.totalParticles == ParticleSettings::MAX_PARTICLES_LIMIT;
                     },
                     "1000000000 particles asked for"},
        OddValueCase{"FractionalBudgetIsRounded", "maxParticles", Value(80.6f),
                     [](const ParticleSettings& s) { return s.totalParticles == 81; }, ""},
        OddValueCase{"BlendFactorGlRejectsFallsBackToAlpha", "blendFuncSource", Value(12345),
                     [](const ParticleSettings& s) {
                         // The pair is judged as a whole: the destination 1 is valid in the base
                         // dictionary, yet it is dropped together with the bad source.
                         return s.blendFunc == BlendFunc::ALPHA_NON_PREMULTIPLIED;
                     },
                     "blend function 12345, 1 is not valid"},
        OddValueCase{
            "EmitterTypeOtherThanOneIsGravity", "emitterType", Value(2.0f),
            [](const ParticleSettings& s) { return s.mode == ParticleSettings::Mode::GRAVITY; },
            ""},
        OddValueCase{"TextureNameOfAnotherKindIsPrinted", "textureFileName", Value(7),
                     [](const ParticleSettings& s) { return s.textureFileName == "7"; }, ""}),
    CaseName());

}  // namespace
