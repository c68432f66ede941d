/*
 * Builds particle settings from a loosely typed dictionary in one pass, keeping nothing between
 * calls. Apart from the blend factors, numbers go through one reader that turns absent or
 * non-finite ones into 0, so the arithmetic here starts from finite values. The budget is settled
 * first and the lifespan near the end, because the emission rate is derived from both. A refused
 * budget or blend function is logged and replaced, and the rest is still read.
 */
#include "engine/nodes/ParticleSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

/// A number from the dictionary; absent keys, strings that are not numbers and non-finite
/// values all read as 0.
float number(const ValueMap& dictionary, const char* key) {
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) {
        return 0.0f;
    }
    const float value = it->second.convertToFloat();
    // A NaN let through here would fail every later comparison and spread through each sum it
    // enters.
    return std::isfinite(value) ? value : 0.0f;
}

Color4F color(const ValueMap& dictionary, const char* red, const char* green, const char* blue,
              const char* alpha) {
    return {number(dictionary, red), number(dictionary, green), number(dictionary, blue),
            number(dictionary, alpha)};
}

// An absent key gives an empty string, the same as the field's default.
std::string text(const ValueMap& dictionary, const char* key) {
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? std::string() : it->second.convertToString();
}

/// The blend factors GL accepts; anything else would make the draw call fail.
bool isBlendFactor(int factor) {
    switch (factor) {
        case 0:       // GL_ZERO
        case 1:       // GL_ONE
        case 0x0300:  // GL_SRC_COLOR
        case 0x0301:  // GL_ONE_MINUS_SRC_COLOR
        case 0x0302:  // GL_SRC_ALPHA
        case 0x0303:  // GL_ONE_MINUS_SRC_ALPHA
        case 0x0304:  // GL_DST_ALPHA
        case 0x0305:  // GL_ONE_MINUS_DST_ALPHA
        case 0x0306:  // GL_DST_COLOR
        case 0x0307:  // GL_ONE_MINUS_DST_COLOR
        case 0x0308:  // GL_SRC_ALPHA_SATURATE
            return true;
        // Negative numbers land here too, so a factor that passes converts to GLenum unchanged.
        default:
            return false;
    }
}

}  // namespace

ParticleSettings ParticleSettings::fromDictionary(const ValueMap& dictionary) {
    ParticleSettings s;

    // Compared as a float first: a huge budget must not overflow the conversion to int.
    const float asked = std::max(0.0f, number(dictionary, "maxParticles"));
    // One above the limit stands for any larger request: enough to trigger the log below without
    // calling lround on a huge value. 250000 becomes 100001 and ends as 100000, while 2.5 rounds
    // to 3.
    const long rounded = asked > static_cast<float>(MAX_PARTICLES_LIMIT) ? MAX_PARTICLES_LIMIT + 1L
                                                                         : std::lround(asked);
    if (rounded > MAX_PARTICLES_LIMIT) {
        log("ParticleSystem: %.0f particles asked for, keeping %d", static_cast<double>(asked),
            MAX_PARTICLES_LIMIT);
    }
    s.totalParticles = static_cast<int>(std::min<long>(rounded, MAX_PARTICLES_LIMIT));

    s.angle = number(dictionary, "angle");
    s.angleVar = number(dictionary, "angleVariance");
    s.duration = number(dictionary, "duration");
    // Any negative duration becomes the same value, so -5 and -1 give equal settings; 0 stays 0
    // and counts as a finite duration.
    if (s.duration < 0) {
        s.duration = DURATION_INFINITY;
    }

    const auto blendSource = dictionary.find("blendFuncSource");
    const auto blendDestination = dictionary.find("blendFuncDestination");
    // A lone key is ignored without a log, since a blend function needs both factors. Whenever the
    // pair is not taken, s.blendFunc keeps the default from the struct.
    if (blendSource != dictionary.end() && blendDestination != dictionary.end()) {
        const int source = blendSource->second.convertToInt();
        const int destination = blendDestination->second.convertToInt();
        if (isBlendFactor(source) && isBlendFactor(destination)) {
            s.blendFunc = {static_cast<GLenum>(source), static_cast<GLenum>(destination)};
        } else {
            log("ParticleSystem: blend function %d, %d is not valid; using alpha blending", source,
                destination);
        }
    }

    s.startColor =
        color(dictionary, "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha");
    s.startColorVar = color(dictionary, "startColorVarianceRed", "startColorVarianceGreen",
                            "startColorVarianceBlue", "startColorVarianceAlpha");
    s.endColor = color(dictionary, "finishColorRed", "finishColorGreen", "finishColorBlue",
                       "finishColorAlpha");
    s.endColorVar = color(dictionary, "finishColorVarianceRed", "finishColorVarianceGreen",
                          "finishColorVarianceBlue", "finishColorVarianceAlpha");

    s.startSize = number(dictionary, "startParticleSize");
    s.startSizeVar = number(dictionary, "startParticleSizeVariance");
    // A value of exactly -1 is kept and means no size change; ParticleSystem::addParticle() tests
    // for it before applying any variance.
    s.endSize = number(dictionary, "finishParticleSize");
    s.endSizeVar = number(dictionary, "finishParticleSizeVariance");

    s.sourcePosition = {number(dictionary, "sourcePositionx"),
                        number(dictionary, "sourcePositiony")};
    s.sourcePositionVar = {number(dictionary, "sourcePositionVariancex"),
                           number(dictionary, "sourcePositionVariancey")};

    s.startSpin = number(dictionary, "rotationStart");
    s.startSpinVar = number(dictionary, "rotationStartVariance");
    s.endSpin = number(dictionary, "rotationEnd");
    s.endSpinVar = number(dictionary, "rotationEndVariance");

    // The fields of both emitters are read below whatever the mode, so a dictionary that fills
    // both sets loses neither.
    s.mode = number(dictionary, "emitterType") == 1.0f ? Mode::RADIUS : Mode::GRAVITY;

    s.gravity = {number(dictionary, "gravityx"), number(dictionary, "gravityy")};
    s.speed = number(dictionary, "speed");
    s.speedVar = number(dictionary, "speedVariance");
    s.radialAccel = number(dictionary, "radialAcceleration");
    s.radialAccelVar = number(dictionary, "radialAccelVariance");
    s.tangentialAccel = number(dictionary, "tangentialAcceleration");
    s.tangentialAccelVar = number(dictionary, "tangentialAccelVariance");

    // The maximum is where particles start and the minimum where they end. The two are not sorted,
    // so a minimum above the maximum makes particles move outward.
    s.startRadius = number(dictionary, "maxRadius");
    s.startRadiusVar = number(dictionary, "maxRadiusVariance");
    s.endRadius = number(dictionary, "minRadius");
    s.endRadiusVar = number(dictionary, "minRadiusVariance");
    s.rotatePerSecond = number(dictionary, "rotatePerSecond");
    s.rotatePerSecondVar = number(dictionary, "rotatePerSecondVariance");

    // The budget must already be clamped when the rate is derived, or an oversized request would
    // inflate it. 200 particles living 4 seconds give 50 per second; the variance plays no part.
    s.life = number(dictionary, "particleLifespan");
    s.lifeVar = number(dictionary, "particleLifespanVariance");
    // A burst is tuned by its particle budget and lifespan: emit the budget once per lifespan.
    const float rate = s.life > 0 ? static_cast<float>(s.totalParticles) / s.life : 0.0f;
    s.emissionRate = rate > 0 ? rate : 0.0f;

    s.textureFileName = text(dictionary, "textureFileName");
    s.textureImageData = text(dictionary, "textureImageData");
    return s;
}

}  // namespace engine
