#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// A particle emitter configured by a particle dictionary; simulates in `update`, draws
/// nothing itself (`ParticleSystemQuad` draws the particles as textured quads).
///
/// Particles live in the system's own node space: moving, scaling or fading the system moves,
/// scales or fades its particles with it. Emission starts when the system enters the scene and
/// stops after `duration` seconds (never for DURATION_INFINITY); with auto-removal on, the
/// system takes itself out of its parent once emission is over and the last particle died.
/// Every random draw comes from the engine's shared generator, so a seeded run repeats.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };

    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    /// The most particles one system may hold, whatever its dictionary asks for.
    static constexpr int MAX_PARTICLES_LIMIT = 100000;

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

    /// A system from a particle dictionary (see `initWithDictionary`); null only when no
    /// dictionary could make sense (never for missing keys, which read as 0).
    static ParticleSystem* create(const ValueMap& dictionary);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// Stops emitting; living particles play out.
    void stopSystem();
    /// Clears every particle and starts emitting again from elapsed time 0.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return static_cast<int>(particles_.size()) >= totalParticles_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    /// Seconds emitted so far.
    float getElapsed() const { return elapsed_; }

    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    Mode getEmitterMode() const { return mode_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int total);
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate > 0 ? rate : 0; }
    float getLife() const { return life_; }
    void setLife(float life) { life_ = life; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float lifeVar) { lifeVar_ = lifeVar; }
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }

    /// Where particles are born, relative to the system's origin, and its spread.
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }

    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float speedVar) { speedVar_ = speedVar; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }

    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }

    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }

    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }

    /// Colours of particles emitted from now on; living particles keep theirs.
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }

    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    /// The particle texture; null when neither the named file nor the embedded image could
    /// be used (the system then simulates but draws nothing).
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

protected:
    ParticleSystem() = default;
    friend class Create;

    /// Reads the particle dictionary keys; absent keys read as 0 and non-finite numbers as 0.
    /// The emission rate is maxParticles / particleLifespan (0 when the lifespan is not
    /// positive). The texture comes from "textureFileName" when that file exists, otherwise
    /// from "textureImageData" (base64 of a gzip-compressed PNG).
    virtual bool initWithDictionary(const ValueMap& dictionary);

private:
    void addParticle();
    void advance(Particle& particle, float dt) const;
    void loadTexture(const ValueMap& dictionary);
    void finish();

    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    Mode mode_ = Mode::GRAVITY;
    float duration_ = DURATION_INFINITY;
    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float life_ = 0;
    float lifeVar_ = 0;
    float angle_ = 0;
    float angleVar_ = 0;
    Vec2 sourcePosition_;
    Vec2 posVar_;

    Vec2 gravity_;
    float speed_ = 0;
    float speedVar_ = 0;
    float radialAccel_ = 0;
    float radialAccelVar_ = 0;
    float tangentialAccel_ = 0;
    float tangentialAccelVar_ = 0;

    float startRadius_ = 0;
    float startRadiusVar_ = 0;
    float endRadius_ = 0;
    float endRadiusVar_ = 0;
    float rotatePerSecond_ = 0;
    float rotatePerSecondVar_ = 0;

    float startSize_ = 0;
    float startSizeVar_ = 0;
    float endSize_ = 0;
    float endSizeVar_ = 0;
    float startSpin_ = 0;
    float startSpinVar_ = 0;
    float endSpin_ = 0;
    float endSpinVar_ = 0;

    Color4F startColor_;
    Color4F startColorVar_{0, 0, 0, 0};
    Color4F endColor_;
    Color4F endColorVar_{0, 0, 0, 0};

    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
