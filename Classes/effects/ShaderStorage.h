#pragma once

/// The game's own fragment stages, as source text for `GLProgram::createWithByteArrays`.
namespace ShaderStorage {

/// Mixes every texel towards its luminance (0.21 r + 0.72 g + 0.07 b) by `u_step` (0 = as
/// drawn, 1 = grey); alpha is left alone and the vertex colour is not used.
extern const char* const GRAYSCALE;
/// The lit-sprite stage: the sprite's texture shaded by one point light through
/// `u_normalMap`, with a two-slope distance falloff, a fixed-view specular and ambient light.
extern const char* const POINT_LIGHT;

}  // namespace ShaderStorage
