#include "services/AudioEffect.h"

namespace AudioEffect {

std::string getFilePath(const std::string& name) {
    return "sound/" + name + ".ogg";
}

}  // namespace AudioEffect
