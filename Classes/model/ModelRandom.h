#pragma once

/// The one source of the model's random picks (new gem types, free cells, random gems).
///
/// Each pick normally seeds a fresh Mersenne Twister from the system's nondeterministic
/// device and draws once, so picks are independent of each other and of the engine's
/// random stream. Once the engine's generator has been seeded (`--seed N`), every pick draws
/// from that one shared generator instead, so a seeded game replays exactly.
class ModelRandom {
public:
    ModelRandom() = delete;

    /// A uniform integer in [min, max], both ends included; min when max < min.
    static int uniformInt(int min, int max);
};
