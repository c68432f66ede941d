/*
 * Draws white textures by sampling a shape function over the square and storing its average as
 * alpha. The public painters differ only in the lambda they hand to the shared paint loop, which
 * owns the coordinates, the supersampling and the clamping. A lambda receives u and v in -1 to 1
 * and returns an opacity. Nothing is kept between calls, so equal arguments give equal pictures.
 */
#include "ParticlePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace particles {

namespace {

constexpr int SUPERSAMPLE = 4;

float smoothFalloff(float r) {  // 1 at the centre, 0 at r >= 1, flat at both ends
    if (r >= 1.0f) {
        return 0.0f;
    }
    float x = 1.0f - r * r;
    return x * x;
}

}  // namespace

template <typename Shape>
engine::Image ParticlePainter::paint(int side, Shape shape) {
    // Untouched pixels stay white with zero alpha, so filtering at the rim blends white with white
    // and shows no dark fringe.
    engine::Image image(side, side, 0xffffff00u);
    const float half = static_cast<float>(side) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < SUPERSAMPLE; ++sy) {
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    // Normalised coordinates: -1…1 across the texture.
                    float u = (static_cast<float>(x) + (sx + 0.5f) / SUPERSAMPLE - half) / half;
                    float v = (static_cast<float>(y) + (sy + 0.5f) / SUPERSAMPLE - half) / half;
                    // Clamping each sample, not the sum, keeps one overbright sample from hiding
                    // empty neighbours in the average.
                    sum += std::clamp(shape(u, v), 0.0f, 1.0f);
                }
            }
            float alpha = sum / (SUPERSAMPLE * SUPERSAMPLE);
            auto a = static_cast<uint32_t>(std::lround(alpha * 255.0f));
            if (a > 0) {
                image.setPixel(x, y, 0xffffff00u | a);
            }
        }
    }
    return image;
}

engine::Image ParticlePainter::paintGlow(int side) {
    return paint(side, [](float u, float v) {
        // Dividing by 0.96 puts r = 1 at 96 % of the half side, which leaves the transparent
        // margin.
        float r = std::sqrt(u * u + v * v) / 0.96f;
        // The weights add up to 1, so the centre is fully opaque; the second term ends at r = 1 /
        // 2.2, about 0.45.
        return 0.85f * smoothFalloff(r) + 0.15f * smoothFalloff(r * 2.2f);
    });
}

engine::Image ParticlePainter::paintSpark(int side) {
    return paint(side, [](float u, float v) {
        float r = std::sqrt(u * u + v * v) / 0.96f;
        float core = smoothFalloff(r * 2.6f);
        float halo = 0.45f * smoothFalloff(r);
        // The halo fills only what the core leaves open, so the result stays within 1: core 0.5
        // and halo 0.4 give 0.7.
        return core + halo * (1.0f - core);
    });
}

engine::Image ParticlePainter::paintSparkle(int side, int rays, float angleDegrees) {
    const float offset = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    return paint(side, [rays, offset](float u, float v) {
        float r = std::sqrt(u * u + v * v) / 0.96f;
        // The jump of atan2 at ±π leaves no seam: a full turn shifts the cosine's argument by rays
        // · π, which changes only its sign, and abs removes that.
        float angle = std::atan2(v, u) - offset;
        // |cos(n·θ/2)| peaks n times around the circle; a high power makes the rays thin.
        float beam = std::pow(std::abs(std::cos(static_cast<float>(rays) * angle / 2.0f)), 24.0f);
        // The clamp on one factor is enough to make the product zero beyond r = 1, where a plain
        // square would grow again.
        float ray = beam * std::max(0.0f, 1.0f - r) * (1.0f - r);
        float glow = 0.7f * smoothFalloff(r * 1.8f);
        return glow + ray * (1.0f - glow);
    });
}

}  // namespace particles
