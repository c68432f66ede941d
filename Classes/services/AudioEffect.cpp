#include "services/AudioEffect.h"

#include <algorithm>

namespace AudioEffect {

bool isGameSound(const std::string& name) {
    return std::find(GAME_SOUNDS.begin(), GAME_SOUNDS.end(), name) != GAME_SOUNDS.end();
}

std::string getFilePath(const std::string& name) {
    return "sound/" + name + ".ogg";
}

}  // namespace AudioEffect
