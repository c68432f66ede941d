#include "effects/ParticleHelper.h"

#include <string>

#include "ParticleImages.h"
#include "engine/nodes/ParticleSystemQuad.h"

using engine::Value;
using engine::ValueMap;

namespace {

// The keys every burst leaves at 0: a gravity emitter without radial variance or spin.
void addZeroKeys(ValueMap& dictionary) {
    for (const char* key : {"emitterType", "finishColorVarianceAlpha", "finishParticleSizeVariance",
                            "maxRadius", "maxRadiusVariance", "minRadius", "radialAccelVariance",
                            "rotatePerSecond", "rotatePerSecondVariance", "rotationEnd",
                            "rotationEndVariance", "rotationStart", "tangentialAccelVariance"}) {
        dictionary[key] = Value(0.0f);
    }
}

engine::ParticleSystemQuad* createFromDictionary(const ValueMap& dictionary) {
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(dictionary);
    if (system) {
        // The burst's parent is its only owner; it leaves when its last particle is gone.
        system->setAutoRemoveOnFinish(true);
    }
    return system;
}

}  // namespace

namespace ParticleHelper {
ValueMap getExplodeDictionary() {
    ValueMap d;
    d["angle"] = Value(0.0f);
    d["angleVariance"] = Value(180.0f);
    // Blend keys are GL enums, stored as integers: source alpha, one (additive).
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    d["duration"] = Value(0.05f);
    d["maxParticles"] = Value(400.0f);
    d["particleLifespan"] = Value(0.2f);
    d["particleLifespanVariance"] = Value(0.1f);
    d["speed"] = Value(680.0f);
    d["speedVariance"] = Value(20.0f);
    d["gravityx"] = Value(0.0f);
    d["gravityy"] = Value(0.0f);
    d["radialAcceleration"] = Value(-800.0f);
    d["tangentialAcceleration"] = Value(-700.0f);
    d["sourcePositionx"] = Value(416.0f);
    d["sourcePositiony"] = Value(774.0f);
    d["sourcePositionVariancex"] = Value(0.0f);
    d["sourcePositionVariancey"] = Value(0.0f);
    d["startParticleSize"] = Value(163.0f);
    d["startParticleSizeVariance"] = Value(10.0f);
    d["finishParticleSize"] = Value(-1.0f);
    d["rotationStartVariance"] = Value(0.0f);
    d["startColorRed"] = Value(1.0f);
    d["startColorGreen"] = Value(0.4f);
    d["startColorBlue"] = Value(0.2f);
    d["startColorAlpha"] = Value(0.89f);
    d["startColorVarianceRed"] = Value(0.0f);
    d["startColorVarianceGreen"] = Value(0.0f);
    d["startColorVarianceBlue"] = Value(0.0f);
    d["startColorVarianceAlpha"] = Value(0.0f);
    d["finishColorRed"] = Value(0.0f);
    d["finishColorGreen"] = Value(0.0f);
    d["finishColorBlue"] = Value(0.0f);
    d["finishColorAlpha"] = Value(1.0f);
    d["finishColorVarianceRed"] = Value(0.0f);
    d["finishColorVarianceGreen"] = Value(0.0f);
    d["finishColorVarianceBlue"] = Value(0.0f);
    addZeroKeys(d);
    d["textureFileName"] = Value("particle_explode.png");
    d["textureImageData"] = Value(particle_images::EXPLODE);
    return d;
}

ValueMap getFireworkDictionary() {
    ValueMap d;
    d["angle"] = Value(90.0f);
    d["angleVariance"] = Value(360.0f);
    // Blend keys are GL enums, stored as integers: source alpha, one (additive).
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    d["duration"] = Value(0.1f);
    d["maxParticles"] = Value(11200.0f);
    d["particleLifespan"] = Value(1.6f);
    d["particleLifespanVariance"] = Value(0.2f);
    d["speed"] = Value(82.0f);
    d["speedVariance"] = Value(271.0f);
    d["gravityx"] = Value(0.0f);
    d["gravityy"] = Value(-400.0f);
    d["radialAcceleration"] = Value(0.0f);
    d["tangentialAcceleration"] = Value(0.0f);
    d["sourcePositionx"] = Value(326.0f);
    d["sourcePositiony"] = Value(652.0f);
    d["sourcePositionVariancex"] = Value(0.0f);
    d["sourcePositionVariancey"] = Value(0.0f);
    d["startParticleSize"] = Value(5.0f);
    d["startParticleSizeVariance"] = Value(5.0f);
    d["finishParticleSize"] = Value(-1.0f);
    d["rotationStartVariance"] = Value(0.0f);
    d["startColorRed"] = Value(0.5f);
    d["startColorGreen"] = Value(0.5f);
    d["startColorBlue"] = Value(0.5f);
    d["startColorAlpha"] = Value(1.0f);
    d["startColorVarianceRed"] = Value(0.44f);
    d["startColorVarianceGreen"] = Value(0.44f);
    d["startColorVarianceBlue"] = Value(0.44f);
    d["startColorVarianceAlpha"] = Value(0.0f);
    d["finishColorRed"] = Value(0.5f);
    d["finishColorGreen"] = Value(0.5f);
    d["finishColorBlue"] = Value(0.5f);
    d["finishColorAlpha"] = Value(0.5f);
    d["finishColorVarianceRed"] = Value(0.5f);
    d["finishColorVarianceGreen"] = Value(0.5f);
    d["finishColorVarianceBlue"] = Value(0.5f);
    addZeroKeys(d);
    d["textureFileName"] = Value("particle_firework.png");
    d["textureImageData"] = Value(particle_images::SPARK);
    return d;
}

ValueMap getMagicInDictionary() {
    ValueMap d;
    d["angle"] = Value(270.0f);
    d["angleVariance"] = Value(0.0f);
    // Blend keys are GL enums, stored as integers: source alpha, one (additive).
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    d["duration"] = Value(0.3f);
    d["maxParticles"] = Value(81.0f);
    d["particleLifespan"] = Value(0.3f);
    d["particleLifespanVariance"] = Value(0.0f);
    d["speed"] = Value(255.0f);
    d["speedVariance"] = Value(155.0f);
    d["gravityx"] = Value(1.0f);
    d["gravityy"] = Value(40.0f);
    d["radialAcceleration"] = Value(0.0f);
    d["tangentialAcceleration"] = Value(0.0f);
    d["sourcePositionx"] = Value(318.0f);
    d["sourcePositiony"] = Value(478.0f);
    d["sourcePositionVariancex"] = Value(30.0f);
    d["sourcePositionVariancey"] = Value(80.0f);
    d["startParticleSize"] = Value(60.0f);
    d["startParticleSizeVariance"] = Value(26.0f);
    d["finishParticleSize"] = Value(68.0f);
    d["rotationStartVariance"] = Value(107.0f);
    d["startColorRed"] = Value(0.4f);
    d["startColorGreen"] = Value(0.2f);
    d["startColorBlue"] = Value(1.0f);
    d["startColorAlpha"] = Value(1.0f);
    d["startColorVarianceRed"] = Value(0.2f);
    d["startColorVarianceGreen"] = Value(0.2f);
    d["startColorVarianceBlue"] = Value(0.2f);
    d["startColorVarianceAlpha"] = Value(0.5f);
    d["finishColorRed"] = Value(0.0f);
    d["finishColorGreen"] = Value(0.0f);
    d["finishColorBlue"] = Value(0.0f);
    d["finishColorAlpha"] = Value(1.0f);
    d["finishColorVarianceRed"] = Value(0.0f);
    d["finishColorVarianceGreen"] = Value(0.0f);
    d["finishColorVarianceBlue"] = Value(0.0f);
    addZeroKeys(d);
    d["textureFileName"] = Value("particle_magic_in.png");
    d["textureImageData"] = Value(particle_images::SPARK);
    return d;
}

ValueMap getMagicOutDictionary() {
    ValueMap d;
    d["angle"] = Value(90.0f);
    d["angleVariance"] = Value(0.0f);
    // Blend keys are GL enums, stored as integers: source alpha, one (additive).
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    d["duration"] = Value(0.3f);
    d["maxParticles"] = Value(81.0f);
    d["particleLifespan"] = Value(0.3f);
    d["particleLifespanVariance"] = Value(0.0f);
    d["speed"] = Value(255.0f);
    d["speedVariance"] = Value(155.0f);
    d["gravityx"] = Value(1.0f);
    d["gravityy"] = Value(40.0f);
    d["radialAcceleration"] = Value(0.0f);
    d["tangentialAcceleration"] = Value(0.0f);
    d["sourcePositionx"] = Value(318.0f);
    d["sourcePositiony"] = Value(478.0f);
    d["sourcePositionVariancex"] = Value(30.0f);
    d["sourcePositionVariancey"] = Value(80.0f);
    d["startParticleSize"] = Value(60.0f);
    d["startParticleSizeVariance"] = Value(26.0f);
    d["finishParticleSize"] = Value(68.0f);
    d["rotationStartVariance"] = Value(107.0f);
    d["startColorRed"] = Value(1.0f);
    d["startColorGreen"] = Value(0.2f);
    d["startColorBlue"] = Value(0.2f);
    d["startColorAlpha"] = Value(1.0f);
    d["startColorVarianceRed"] = Value(0.2f);
    d["startColorVarianceGreen"] = Value(0.2f);
    d["startColorVarianceBlue"] = Value(0.2f);
    d["startColorVarianceAlpha"] = Value(0.5f);
    d["finishColorRed"] = Value(0.0f);
    d["finishColorGreen"] = Value(0.0f);
    d["finishColorBlue"] = Value(0.0f);
    d["finishColorAlpha"] = Value(1.0f);
    d["finishColorVarianceRed"] = Value(0.0f);
    d["finishColorVarianceGreen"] = Value(0.0f);
    d["finishColorVarianceBlue"] = Value(0.0f);
    addZeroKeys(d);
    d["textureFileName"] = Value("particle_magic_out.png");
    d["textureImageData"] = Value(particle_images::SPARK);
    return d;
}

engine::ParticleSystemQuad* createExplodeParticle() {
    return createFromDictionary(getExplodeDictionary());
}

engine::ParticleSystemQuad* createFireworkParticle() {
    return createFromDictionary(getFireworkDictionary());
}

engine::ParticleSystemQuad* createMagicInParticle() {
    return createFromDictionary(getMagicInDictionary());
}

engine::ParticleSystemQuad* createMagicOutParticle() {
    return createFromDictionary(getMagicOutDictionary());
}

}  // namespace ParticleHelper
