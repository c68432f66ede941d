#pragma once

#include "engine/render/Image.h"

namespace particles {

/// Paints the particle textures: white shapes whose alpha carries the form, so the start
/// colour of each burst tints them (the bursts blend additively).
///
/// Every shape is a function of the distance and angle from the centre, evaluated with
/// 4 × 4 supersampling, so a texture of twice the side is the same picture, only sharper.
/// Alpha reaches zero before the border: a square edge never shows.
class ParticlePainter {
public:
    /// A round soft glow, brightest in the middle (merge bursts).
    static engine::Image paintGlow(int side);
    /// A tight hot core in a faint halo (firework sparks, a few pixels on screen).
    static engine::Image paintSpark(int side);
    /// A glow with `rays` thin rays, the first at `angleDegrees` (the power's magic).
    static engine::Image paintSparkle(int side, int rays, float angleDegrees);

private:
    template <typename Shape>
    static engine::Image paint(int side, Shape shape);
};

}  // namespace particles
