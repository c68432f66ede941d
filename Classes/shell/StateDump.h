#pragma once

#include <nlohmann/json.hpp>

class MainScene;

namespace engine {
class Director;
}

/// The game's state as one JSON object (fields in a fixed order): what a script's `dump` prints and
/// what tests and bug reports compare. Read from the model, the director's queues and the engine
/// clock; nothing of the screen except the fame strip's centred type, which only its node knows,
/// and `notice`, the save notice the board shows (null while saving works).
class StateDump {
public:
    /// Before the main scene exists only `frame` and `time` carry values (the rest is null).
    static nlohmann::ordered_json make(const MainScene* scene, const engine::Director& director);
};
