/*
 * Draws numbers from one Mersenne Twister, built and seeded from the system's random device on
 * first use. Seeding and resetting act on that same engine, so they decide what later draws
 * return, including those made directly through the reference handed out.
 */
#include "engine/base/Random.h"

#include <utility>

namespace engine {

namespace {

struct State {
    std::mt19937 engine{std::random_device{}()};
    bool seeded = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int Random::uniformInt(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    std::uniform_int_distribution<int> dist(min, max);
    return dist(state().engine);
}

float Random::uniformReal(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    // Equal bounds return at once without a draw, so the generator does not advance.
    if (min == max) {
        return min;
    }
    std::uniform_real_distribution<float> dist(min, max);
    return dist(state().engine);
}

void Random::seed(std::uint32_t value) {
    state().engine.seed(value);
    state().seeded = true;
}

bool Random::isSeeded() {
    return state().seeded;
}

void Random::reset() {
    state().engine.seed(std::random_device{}());
    state().seeded = false;
}

std::mt19937& Random::generator() {
    return state().engine;
}

}  // namespace engine
