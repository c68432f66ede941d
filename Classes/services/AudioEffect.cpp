/*
 * Answers by a linear, case-sensitive search of the game list alone.
 */
#include "services/AudioEffect.h"

#include <algorithm>

namespace AudioEffect {

bool isGameSound(const std::string& name) {
    return std::find(GAME_SOUNDS.begin(), GAME_SOUNDS.end(), name) != GAME_SOUNDS.end();
}

}  // namespace AudioEffect
