/*
 * Runs a particle emitter as a scene node: settings are copied in at creation, and while updates
 * are scheduled each frame ages the living particles, emits new ones and may remove the node.
 * Emission turns elapsed time into whole births through a running counter, within the budget and
 * the duration. A birth draws all of a particle's random values, so ageing it later needs none.
 * The particle list has no stable order, as a dead entry is overwritten by the last one.
 */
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
    // Both ends of a fade are clamped here, so the straight path between them stays in range too.
    return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const ValueMap& dictionary) {
    return create(ParticleSettings::fromDictionary(dictionary));
}

ParticleSystem* ParticleSystem::create(const ParticleSettings& settings) {
    return Create::object<ParticleSystem>(&ParticleSystem::initWithSettings, settings);
}

bool ParticleSystem::initWithSettings(const ParticleSettings& settings) {
    if (!Node::init()) {
        return false;
    }
    setSettings(settings);
    // The dictionary's source position only places the emitter; the caller may move it.
    setPosition(settings.sourcePosition);
    texture_ = ParticleTextureLoader::load(settings.textureFileName, settings.textureImageData);
    return true;
}

// Settings may arrive without passing through fromDictionary(), so the limits are applied again. A
// smaller budget cuts living particles off the end of the list at once; the emission clock and
// counter are left as they are.
void ParticleSystem::setSettings(const ParticleSettings& settings) {
    settings_ = settings;
    if (settings_.totalParticles > ParticleSettings::MAX_PARTICLES_LIMIT) {
        log("ParticleSystem: %d particles asked for, keeping %d", settings_.totalParticles,
            ParticleSettings::MAX_PARTICLES_LIMIT);
    }
    settings_.totalParticles =
        std::clamp(settings_.totalParticles, 0, ParticleSettings::MAX_PARTICLES_LIMIT);
    // Written as a negation so that NaN becomes 0 as well.
    if (!(settings_.emissionRate > 0)) {
        settings_.emissionRate = 0;
    }
    if (static_cast<int>(particles_.size()) > settings_.totalParticles) {
        particles_.resize(static_cast<std::size_t>(settings_.totalParticles));
    }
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
    // Elapsed time is raised to the duration, so a system stopped early counts as having run its
    // course; an infinite duration has no end to raise it to. Living particles stay and die out
    // through update().
    elapsed_ = settings_.duration >= 0 ? std::max(elapsed_, settings_.duration) : elapsed_;
    emitCounter_ = 0;
}

void ParticleSystem::update(float dt) {
    // The negated test also rejects NaN, which would spoil the timers and positions for good.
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
            // The last particle fills the gap and i stays put, so the moved one is aged in this
            // same pass. When the dead one is itself the last, it is copied onto itself and
            // popped.
            particle = particles_.back();
            particles_.pop_back();
        }
    }

    if (active_) {
        // Emission never runs past the duration, so the burst's size does not depend on the
        // frame rate.
        float emitTime = dt;
        if (settings_.duration >= 0) {
            // With duration 1, elapsed 0.9 and dt 0.25 only 0.1 seconds count towards births,
            // while elapsed_ still grows by the full dt.
            emitTime = std::clamp(settings_.duration - elapsed_, 0.0f, dt);
        }
        if (settings_.emissionRate > 0 && !isFull()) {
            const float interval = 1.0f / settings_.emissionRate;
            // The remainder carries over between frames: at 50 per second the interval is 0.02, so
            // a first frame of 0.05 yields two particles and leaves 0.01. No time is added while
            // the system is full.
            emitCounter_ += emitTime;
            while (!isFull() && emitCounter_ >= interval) {
                addParticle();
                // Paid even when addParticle() drops the particle for lack of life; otherwise the
                // loop could run forever.
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (settings_.duration >= 0 && elapsed_ >= settings_.duration) {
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
    const ParticleSettings& s = settings_;
    const float life = s.life + s.lifeVar * spread();
    if (!(life > 0)) {
        return;  // a particle without lifetime would never be seen
    }
    Particle particle;
    particle.timeToLive = life;
    particle.position = {s.sourcePositionVar.x * spread(), s.sourcePositionVar.y * spread()};

    const Color4F start = varied(s.startColor, s.startColorVar);
    const Color4F end = varied(s.endColor, s.endColorVar);
    particle.color = start;
    // Change per second: red going from 1 to 0 over 2 seconds gives -0.5. The early return above
    // guarantees that life is not zero.
    particle.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life,
                           (end.b - start.b) / life, (end.a - start.a) / life};

    const float startSize = std::max(0.0f, s.startSize + s.startSizeVar * spread());
    particle.size = startSize;
    if (s.endSize != ParticleSettings::START_SIZE_EQUAL_TO_END_SIZE) {
        const float endSize = std::max(0.0f, s.endSize + s.endSizeVar * spread());
        particle.deltaSize = (endSize - startSize) / life;
    }

    const float startSpin = s.startSpin + s.startSpinVar * spread();
    const float endSpin = s.endSpin + s.endSpinVar * spread();
    particle.rotation = startSpin;
    particle.deltaRotation = (endSpin - startSpin) / life;

    const float angle = radians(s.angle + s.angleVar * spread());
    if (s.mode == ParticleSettings::Mode::GRAVITY) {
        const float speed = s.speed + s.speedVar * spread();
        particle.direction = Vec2{std::cos(angle), std::sin(angle)} * speed;
        particle.radialAccel = s.radialAccel + s.radialAccelVar * spread();
        particle.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * spread();
    } else {
        const float startRadius = s.startRadius + s.startRadiusVar * spread();
        // Drawn even when the marker below makes it unused, so a birth takes the same number of
        // random draws either way.
        const float endRadius = s.endRadius + s.endRadiusVar * spread();
        particle.radius = startRadius;
        particle.deltaRadius = s.endRadius == ParticleSettings::START_RADIUS_EQUAL_TO_END_RADIUS
                                   ? 0.0f
                                   : (endRadius - startRadius) / life;
        particle.angle = angle;
        // Held in radians per second, because advance() adds it to angle, which is in radians.
        particle.degreesPerSecond = radians(s.rotatePerSecond + s.rotatePerSecondVar * spread());
        particle.origin = particle.position;
        // Angle 0 puts the particle on the negative x side of its origin for a positive radius.
        // advance() uses the same signs, so it does not jump on its first step.
        particle.position =
            particle.origin + Vec2{-std::cos(angle), -std::sin(angle)} * startRadius;
    }
    particles_.push_back(particle);
}

void ParticleSystem::advance(Particle& particle, float dt) const {
    if (settings_.mode == ParticleSettings::Mode::GRAVITY) {
        // Radial acceleration pushes away from the birth point (the node's origin), tangential
        // turns around it.
        const Vec2 radial = particle.position.getNormalized();
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 acceleration = radial * particle.radialAccel +
                                  tangential * particle.tangentialAccel + settings_.gravity;
        // Velocity changes first and the position then uses the new one: at 50 upward with gravity
        // -100 and dt 0.1, the speed falls to 40 and the particle rises by 4.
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
