#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nodes/ParticleTextureLoader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

float radians(float degrees) {
    return degrees * PI / 180.0f;
}

/// A number from the dictionary; absent keys, strings that are not numbers and non-finite
/// values all read as 0, so a damaged dictionary cannot poison the simulation with NaN.
float number(const ValueMap& dictionary, const char* key) {
    const auto it = dictionary.find(key);
    if (it == dictionary.end()) {
        return 0.0f;
    }
    const float value = it->second.convertToFloat();
    return std::isfinite(value) ? value : 0.0f;
}

/// Uniform in [-1, 1]: the spread factor of every variance.
float spread() {
    return Random::uniformReal(-1.0f, 1.0f);
}

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

Color4F varied(const Color4F& base, const Color4F& variance) {
    // One draw per channel, in r, g, b, a order.
    const float r = base.r + variance.r * spread();
    const float g = base.g + variance.g * spread();
    const float b = base.b + variance.b * spread();
    const float a = base.a + variance.a * spread();
    return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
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
        default:
            return false;
    }
}

}  // namespace

ParticleSystem* ParticleSystem::create(const ValueMap& dictionary) {
    return Create::object<ParticleSystem>(&ParticleSystem::initWithDictionary, dictionary);
}

void ParticleSystem::setTotalParticles(int total) {
    if (total > MAX_PARTICLES_LIMIT) {
        log("ParticleSystem: %d particles asked for, keeping %d", total, MAX_PARTICLES_LIMIT);
    }
    totalParticles_ = std::clamp(total, 0, MAX_PARTICLES_LIMIT);
    if (static_cast<int>(particles_.size()) > totalParticles_) {
        particles_.resize(static_cast<std::size_t>(totalParticles_));
    }
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary) {
    if (!Node::init()) {
        return false;
    }
    // Compared as a float first: a huge budget must not overflow the conversion to int.
    const float maxParticles = std::max(0.0f, number(dictionary, "maxParticles"));
    setTotalParticles(maxParticles > static_cast<float>(MAX_PARTICLES_LIMIT)
                          ? MAX_PARTICLES_LIMIT + 1
                          : static_cast<int>(std::lround(maxParticles)));

    angle_ = number(dictionary, "angle");
    angleVar_ = number(dictionary, "angleVariance");
    duration_ = number(dictionary, "duration");
    if (duration_ < 0) {
        duration_ = DURATION_INFINITY;
    }

    const auto blendSource = dictionary.find("blendFuncSource");
    const auto blendDestination = dictionary.find("blendFuncDestination");
    if (blendSource != dictionary.end() && blendDestination != dictionary.end()) {
        const int source = blendSource->second.convertToInt();
        const int destination = blendDestination->second.convertToInt();
        if (isBlendFactor(source) && isBlendFactor(destination)) {
            blendFunc_ = {static_cast<GLenum>(source), static_cast<GLenum>(destination)};
        } else {
            log("ParticleSystem: blend function %d, %d is not valid; using alpha blending", source,
                destination);
        }
    }

    startColor_ = {number(dictionary, "startColorRed"), number(dictionary, "startColorGreen"),
                   number(dictionary, "startColorBlue"), number(dictionary, "startColorAlpha")};
    startColorVar_ = {number(dictionary, "startColorVarianceRed"),
                      number(dictionary, "startColorVarianceGreen"),
                      number(dictionary, "startColorVarianceBlue"),
                      number(dictionary, "startColorVarianceAlpha")};
    endColor_ = {number(dictionary, "finishColorRed"), number(dictionary, "finishColorGreen"),
                 number(dictionary, "finishColorBlue"), number(dictionary, "finishColorAlpha")};
    endColorVar_ = {number(dictionary, "finishColorVarianceRed"),
                    number(dictionary, "finishColorVarianceGreen"),
                    number(dictionary, "finishColorVarianceBlue"),
                    number(dictionary, "finishColorVarianceAlpha")};

    startSize_ = number(dictionary, "startParticleSize");
    startSizeVar_ = number(dictionary, "startParticleSizeVariance");
    endSize_ = number(dictionary, "finishParticleSize");
    endSizeVar_ = number(dictionary, "finishParticleSizeVariance");

    // The dictionary's source position only places the emitter; the caller may move it.
    setPosition(number(dictionary, "sourcePositionx"), number(dictionary, "sourcePositiony"));
    posVar_ = {number(dictionary, "sourcePositionVariancex"),
               number(dictionary, "sourcePositionVariancey")};

    startSpin_ = number(dictionary, "rotationStart");
    startSpinVar_ = number(dictionary, "rotationStartVariance");
    endSpin_ = number(dictionary, "rotationEnd");
    endSpinVar_ = number(dictionary, "rotationEndVariance");

    mode_ = number(dictionary, "emitterType") == 1.0f ? Mode::RADIUS : Mode::GRAVITY;

    gravity_ = {number(dictionary, "gravityx"), number(dictionary, "gravityy")};
    speed_ = number(dictionary, "speed");
    speedVar_ = number(dictionary, "speedVariance");
    radialAccel_ = number(dictionary, "radialAcceleration");
    radialAccelVar_ = number(dictionary, "radialAccelVariance");
    tangentialAccel_ = number(dictionary, "tangentialAcceleration");
    tangentialAccelVar_ = number(dictionary, "tangentialAccelVariance");

    startRadius_ = number(dictionary, "maxRadius");
    startRadiusVar_ = number(dictionary, "maxRadiusVariance");
    endRadius_ = number(dictionary, "minRadius");
    endRadiusVar_ = number(dictionary, "minRadiusVariance");
    rotatePerSecond_ = number(dictionary, "rotatePerSecond");
    rotatePerSecondVar_ = number(dictionary, "rotatePerSecondVariance");

    life_ = number(dictionary, "particleLifespan");
    lifeVar_ = number(dictionary, "particleLifespanVariance");
    // A burst is tuned by its particle budget and lifespan: emit the budget once per lifespan.
    setEmissionRate(life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0.0f);

    loadTexture(dictionary);
    return true;
}

void ParticleSystem::loadTexture(const ValueMap& dictionary) {
    const auto nameIt = dictionary.find("textureFileName");
    const auto dataIt = dictionary.find("textureImageData");
    const std::string name = nameIt == dictionary.end() ? "" : nameIt->second.convertToString();
    const std::string data = dataIt == dictionary.end() ? "" : dataIt->second.convertToString();
    texture_ = ParticleTextureLoader::load(name, data);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_ >= 0 ? std::max(elapsed_, duration_) : elapsed_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    // Age the living first, so a particle is drawn at its birth state in the frame it is born.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            advance(particle, dt);
            ++i;
        } else {
            particle = particles_.back();
            particles_.pop_back();
        }
    }

    if (active_) {
        // Emission never runs past the duration, so the burst's size does not depend on the
        // frame rate.
        float emitTime = dt;
        if (duration_ >= 0) {
            emitTime = std::clamp(duration_ - elapsed_, 0.0f, dt);
        }
        if (emissionRate_ > 0 && !isFull()) {
            const float interval = 1.0f / emissionRate_;
            emitCounter_ += emitTime;
            while (!isFull() && emitCounter_ >= interval) {
                addParticle();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ >= duration_) {
            stopSystem();
        }
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
        finish();
    }
}

void ParticleSystem::finish() {
    autoRemoveOnFinish_ = false;
    // The parent may hold the only reference and we are inside our own update: keep the
    // object alive until the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void ParticleSystem::addParticle() {
    const float life = life_ + lifeVar_ * spread();
    if (!(life > 0)) {
        return;  // a particle without lifetime would never be seen
    }
    Particle particle;
    particle.timeToLive = life;
    particle.position = {sourcePosition_.x + posVar_.x * spread(),
                         sourcePosition_.y + posVar_.y * spread()};

    const Color4F start = varied(startColor_, startColorVar_);
    const Color4F end = varied(endColor_, endColorVar_);
    particle.color = start;
    particle.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life,
                           (end.b - start.b) / life, (end.a - start.a) / life};

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * spread());
    particle.size = startSize;
    if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE) {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * spread());
        particle.deltaSize = (endSize - startSize) / life;
    }

    const float startSpin = startSpin_ + startSpinVar_ * spread();
    const float endSpin = endSpin_ + endSpinVar_ * spread();
    particle.rotation = startSpin;
    particle.deltaRotation = (endSpin - startSpin) / life;

    const float angle = radians(angle_ + angleVar_ * spread());
    if (mode_ == Mode::GRAVITY) {
        const float speed = speed_ + speedVar_ * spread();
        particle.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        particle.radialAccel = radialAccel_ + radialAccelVar_ * spread();
        particle.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * spread();
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * spread();
        const float endRadius = endRadius_ + endRadiusVar_ * spread();
        particle.radius = startRadius;
        particle.deltaRadius = endRadius_ == START_RADIUS_EQUAL_TO_END_RADIUS
                                   ? 0.0f
                                   : (endRadius - startRadius) / life;
        particle.angle = angle;
        particle.degreesPerSecond = radians(rotatePerSecond_ + rotatePerSecondVar_ * spread());
        particle.origin = particle.position;
        particle.position =
            particle.origin + Vec2{-std::cos(angle), -std::sin(angle)} * startRadius;
    }
    particles_.push_back(particle);
}

void ParticleSystem::advance(Particle& particle, float dt) const {
    if (mode_ == Mode::GRAVITY) {
        // Radial acceleration pushes away from the source, tangential turns around it.
        const Vec2 radial = (particle.position - sourcePosition_).getNormalized();
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration =
            radial * particle.radialAccel + tangential * particle.tangentialAccel + gravity_;
        particle.direction += acceleration * dt;
        particle.position += particle.direction * dt;
    } else {
        particle.angle += particle.degreesPerSecond * dt;
        particle.radius += particle.deltaRadius * dt;
        particle.position =
            particle.origin +
            Vec2{-std::cos(particle.angle), -std::sin(particle.angle)} * particle.radius;
    }
    particle.color.r += particle.deltaColor.r * dt;
    particle.color.g += particle.deltaColor.g * dt;
    particle.color.b += particle.deltaColor.b * dt;
    particle.color.a += particle.deltaColor.a * dt;
    particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
    particle.rotation += particle.deltaRotation * dt;
}

}  // namespace engine
