#pragma once

#include <vector>

#include "SoundRecipe.h"

namespace sounds {

/// Renders a recipe to mono samples in [-1, 1].
///
/// Pure arithmetic with our own noise generator: the same recipe always gives the same
/// samples, which keeps the encoded files byte-identical between builds.
class Synthesizer {
public:
    static constexpr int SAMPLE_RATE = 44100;
    /// Silence after the last layer, so the decoder's overlap never cuts a tail.
    static constexpr double TAIL = 0.04;

    static std::vector<float> render(const SoundRecipe& recipe);

private:
    static void addLayer(const SoundRecipe::Layer& layer, std::vector<double>& mix);
};

}  // namespace sounds
