#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace engine {

/// Everything a particle dictionary says about a particle system, as one aggregate.
///
/// `fromDictionary` reads the keys of a particle description (the key each field comes from is
/// named beside it); every default is what a dictionary without that key means, so an empty
/// dictionary gives `ParticleSettings{}`. Built and checked without a node; a `ParticleSystem`
/// is made from it and emits by it. Angles are degrees; times are seconds; sizes, positions and
/// speeds are in the system's node space; a `…Var` is the spread around its base value
/// (each particle draws base + var × a uniform number in [-1, 1]).
struct ParticleSettings {
    enum class Mode { GRAVITY = 0, RADIUS = 1 };

    /// A duration that never ends emission.
    static constexpr float DURATION_INFINITY = -1.0f;
    /// An end size (or end radius) that keeps the start one for the particle's whole life.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    /// The most particles one system may hold, whatever its dictionary asks for.
    static constexpr int MAX_PARTICLES_LIMIT = 100000;

    /// "emitterType": 1 is the radius emitter, anything else the gravity emitter.
    Mode mode = Mode::GRAVITY;
    /// "duration": seconds of emission; a negative one becomes DURATION_INFINITY.
    float duration = 0;
    /// "maxParticles", rounded and held in [0, MAX_PARTICLES_LIMIT]: the particle budget.
    int totalParticles = 0;
    /// Particles born per second: the budget once per lifespan (totalParticles / life), 0 when
    /// the lifespan is not positive. Not a key of its own.
    float emissionRate = 0;
    /// "particleLifespan", "particleLifespanVariance".
    float life = 0;
    float lifeVar = 0;
    /// "angle", "angleVariance": the direction particles leave in (0 is +x, 90 is +y).
    float angle = 0;
    float angleVar = 0;

    /// "sourcePositionx", "sourcePositiony": where the system's node is placed when it is made
    /// (the caller may move it); particles are born at the node's origin.
    Vec2 sourcePosition;
    /// "sourcePositionVariancex", "sourcePositionVariancey": the spread of the birth point.
    Vec2 sourcePositionVar;

    // Gravity emitter.
    /// "gravityx", "gravityy": acceleration, units per second squared.
    Vec2 gravity;
    /// "speed", "speedVariance": units per second at birth.
    float speed = 0;
    float speedVar = 0;
    /// "radialAcceleration", "radialAccelVariance": away from the birth point (negative: in).
    float radialAccel = 0;
    float radialAccelVar = 0;
    /// "tangentialAcceleration", "tangentialAccelVariance": around the birth point.
    float tangentialAccel = 0;
    float tangentialAccelVar = 0;

    // Radius emitter.
    /// "maxRadius", "maxRadiusVariance": the radius particles start at.
    float startRadius = 0;
    float startRadiusVar = 0;
    /// "minRadius", "minRadiusVariance": the radius they end at.
    float endRadius = 0;
    float endRadiusVar = 0;
    /// "rotatePerSecond", "rotatePerSecondVariance": degrees per second around the centre.
    float rotatePerSecond = 0;
    float rotatePerSecondVar = 0;

    /// "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    /// "finishParticleSizeVariance".
    float startSize = 0;
    float startSizeVar = 0;
    float endSize = 0;
    float endSizeVar = 0;
    /// "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance": the
    /// particle's own turn, degrees clockwise.
    float startSpin = 0;
    float startSpinVar = 0;
    float endSpin = 0;
    float endSpinVar = 0;

    /// "startColorRed" … "startColorAlpha", "startColorVarianceRed" … and the "finishColor…"
    /// keys alike; every channel is clamped to [0, 1] when a particle draws its colours.
    Color4F startColor{0, 0, 0, 0};
    Color4F startColorVar{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0};
    Color4F endColorVar{0, 0, 0, 0};

    /// "blendFuncSource", "blendFuncDestination" (GL blend factors); alpha blending unless both
    /// keys are there and both are factors GL accepts.
    BlendFunc blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    /// "textureFileName": the particle image, taken when the file can be found and read.
    std::string textureFileName;
    /// "textureImageData": the image embedded as text (base64 of a gzip-compressed PNG), taken
    /// when the file cannot.
    std::string textureImageData;

    /// Reads the dictionary. Absent keys, values that are not numbers and numbers that are not
    /// finite read as 0, so a damaged dictionary cannot poison the simulation with NaN; numbers
    /// may come as any numeric kind or as text. Refusals (a budget above the limit, a blend
    /// function GL would reject) are logged.
    static ParticleSettings fromDictionary(const ValueMap& dictionary);

    bool operator==(const ParticleSettings& other) const = default;
};

}  // namespace engine
