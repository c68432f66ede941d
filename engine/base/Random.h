#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The engine's one source of randomness, shared by the engine and the game.
///
/// Unseeded, the generator is seeded once from std::random_device. `seed(n)` reseeds the
/// shared generator, so that from then on every draw (the model's too) is reproducible —
/// this is how tests and the headless game get identical runs.
class Random {
public:
    /// A uniform integer in [min, max], both ends inclusive; swapped bounds are reordered.
    static int uniformInt(int min, int max);
    /// A uniform float in [min, max).
    static float uniformReal(float min, float max);
    static void seed(std::uint32_t value);
    /// True once `seed` was called (until `reset`).
    static bool isSeeded();
    /// Forgets the seed and draws a fresh one from std::random_device.
    static void reset();
    static std::mt19937& generator();
};

}  // namespace engine
