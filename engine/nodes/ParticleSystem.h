#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/ParticleSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// A particle emitter that emits by its `ParticleSettings`; simulates in `update`, draws
/// nothing itself (`ParticleSystemQuad` draws the particles as textured quads).
///
/// Particles live in the system's own node space and are born at its origin: moving, scaling
/// or fading the system moves, scales or fades its particles with it. Emission starts when the
/// system enters the scene and stops after `duration` seconds (never for DURATION_INFINITY);
/// with auto-removal on, the system takes itself out of its parent once emission is over and
/// the last particle died. Every random draw comes from the engine's shared generator, so a
/// seeded run repeats.
class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;  // node space
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;  // degrees, clockwise
        float deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;  // velocity, units per second
        float radialAccel = 0;
        float tangentialAccel = 0;
        // Radius mode: the particle circles around the point it was emitted at.
        Vec2 origin;
        float angle = 0;             // radians
        float degreesPerSecond = 0;  // radians per second, despite the name of the key
        float radius = 0;
        float deltaRadius = 0;
    };

    /// A system from a particle dictionary (see `ParticleSettings::fromDictionary`); missing
    /// or damaged keys never refuse one.
    static ParticleSystem* create(const ValueMap& dictionary);
    /// A system placed at the settings' source position, its texture loaded from their file
    /// or embedded image (`ParticleTextureLoader`).
    static ParticleSystem* create(const ParticleSettings& settings);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// Stops emitting; living particles play out.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return static_cast<int>(particles_.size()) >= settings_.totalParticles; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    /// Seconds emitted so far.
    float getElapsed() const { return elapsed_; }

    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    const ParticleSettings& getSettings() const { return settings_; }
    /// Settings for the particles emitted from now on; living particles keep what they drew.
    /// The budget is held in [0, MAX_PARTICLES_LIMIT] (particles over it are dropped) and a
    /// negative emission rate is 0. The node's position and the texture stay as they are.
    void setSettings(const ParticleSettings& settings);

    /// The particle texture; null when neither the named file nor the embedded image could
    /// be used (the system then simulates but draws nothing).
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

protected:
    ParticleSystem() = default;
    friend class Create;

    virtual bool initWithSettings(const ParticleSettings& settings);

private:
    void addParticle();
    void advance(Particle& particle, float dt) const;
    void finish();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
