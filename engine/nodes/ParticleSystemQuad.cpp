/*
 * Turns the living particles into world-space quads and hands them to the renderer in a single
 * call. The simulation stays in the base class: `draw` reads its particles, texture and settings,
 * and refills `quads_` from scratch. The dictionary factory parses its keys into settings and
 * passes them to the other one.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// Clamped before the cast, since a colour drifting by its per-second delta can leave 0–1 and would
// wrap in a byte. 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    return create(ParticleSettings::fromDictionary(dictionary));
}

ParticleSystemQuad* ParticleSystemQuad::create(const ParticleSettings& settings) {
    return Create::object<ParticleSystemQuad>(&ParticleSystemQuad::initWithSettings, settings);
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                              std::uint32_t) {
    Texture2D* texture = getTexture();
    // Headless, nothing is drawn: skip building thousands of quads nobody will see.
    if (getParticles().empty() || !texture || !renderer.isDrawing()) {
        return;
    }
    const Color3B& tint = getDisplayedColor();
    // Opacity scales only the alpha; the tint scales only red, green and blue.
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    quads_.clear();
    quads_.reserve(getParticles().size());
    for (const Particle& particle : getParticles()) {
        const Color4B color{
            toByte(particle.color.r * tint.r / 255.0f), toByte(particle.color.g * tint.g / 255.0f),
            toByte(particle.color.b * tint.b / 255.0f), toByte(particle.color.a * opacity)};
        const float half = particle.size * 0.5f;
        // Clockwise rotation in a y-up space is a negative angle.
        const float angle = -particle.rotation * PI / 180.0f;
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        // Rotates an offset about the particle's centre, then takes it to world space. At 90
        // degrees the cosine is 0 and the sine -1, so (half, half) lands at (half, -half), a
        // clockwise turn.
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 local{particle.position.x + x * cosine - y * sine,
                             particle.position.y + x * sine + y * cosine};
            return QuadVertex{nodeToWorld.applyTo(local), Vec2{u, v}, color};
        };
        quads_.push_back(Quad{corner(-half, -half, 0, 1), corner(half, -half, 1, 1),
                              corner(-half, half, 0, 0), corner(half, half, 1, 0)});
    }
    renderer.drawQuads(quads_.data(), quads_.size(), texture, nullptr, getSettings().blendFunc);
}

}  // namespace engine
