#include "model/ModelRandom.h"

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/base/Random.h"

namespace {

std::uint32_t freshSeed() {
    // The device is built and dropped per pick on purpose: no generator state is shared
    // between picks. Should the device be unavailable, the clock still gives a usable seed.
    try {
        std::random_device device("/dev/urandom");
        return device();
    } catch (...) {
        return static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

int ModelRandom::uniformInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> distribution(min, max);
    if (engine::Random::isSeeded()) {
        return distribution(engine::Random::generator());
    }
    std::mt19937 generator(freshSeed());
    return distribution(generator);
}
