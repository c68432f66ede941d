#pragma once

#include <cstdint>
#include <vector>

#include "engine/nodes/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A particle system drawn as one textured, coloured, rotated square per particle, in one
/// renderer command per frame.
class ParticleSystemQuad : public ParticleSystem {
public:
    /// See `ParticleSystem::create`.
    static ParticleSystemQuad* create(const ValueMap& dictionary);
    static ParticleSystemQuad* create(const ParticleSettings& settings);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

protected:
    ParticleSystemQuad() = default;
    friend class Create;

private:
    std::vector<Quad> quads_;  // scratch, kept to avoid reallocating every frame
};

}  // namespace engine
