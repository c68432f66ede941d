#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Color3B.h"
#include "engine/math/Vec3.h"

/// The scene's single point light, read by every lit sprite.
///
/// `getInstance()` creates it on first use but holds no reference of its own: the board screen
/// keeps it alive for as long as it exists. Lit sprites copy the colours, brightness and radii
/// when they are created and read the position again for every draw. After an engine reset
/// (`EngineContext::reset`) the next `getInstance()` makes a new light.
class LightSpot : public engine::Ref {
public:
    static LightSpot* getInstance();
    ~LightSpot() override;

    void setLightPos(const engine::Vec3& position) { position_ = position; }
    const engine::Vec3& getLightPos() const { return position_; }
    void setLightColor(const engine::Color3B& color) { color_ = color; }
    const engine::Color3B& getLightColor() const { return color_; }
    void setAmbientLightColor(const engine::Color3B& color) { ambient_ = color; }
    const engine::Color3B& getAmbientLightColor() const { return ambient_; }
    /// Radii not above 1 become 1, so the falloff never divides by (nearly) nothing.
    void setLightCutoffRadius(float radius);
    float getLightCutoffRadius() const { return cutoffRadius_; }
    /// A fraction of the cutoff radius, clamped to 0.01 … 0.99: both falloff slopes stay finite.
    void setLightHalfRadius(float fraction);
    float getLightHalfRadius() const { return halfRadius_; }
    void setBrightness(float brightness) { brightness_ = brightness; }
    float getBrightness() const { return brightness_; }

protected:
    LightSpot() = default;
    friend class engine::Create;

private:
    engine::Vec3 position_{0.0f, 0.0f, 0.0f};
    engine::Color3B color_{255, 255, 255};
    engine::Color3B ambient_{127, 127, 127};
    float cutoffRadius_ = 500.0f;
    float halfRadius_ = 0.5f;
    float brightness_ = 0.0f;
};
