#include "effects/LightSpot.h"

#include <algorithm>
#include <new>

#include "engine/base/Create.h"

namespace {
// Not a reference: the board screen owns the light, and the destructor clears this.
LightSpot* instance = nullptr;
}  // namespace

LightSpot* LightSpot::getInstance() {
    if (!instance) {
        instance = engine::Create::objectWithoutInit<LightSpot>();
    }
    return instance;
}

LightSpot::~LightSpot() {
    // A later getInstance() makes a fresh light instead of handing out a dangling one.
    if (instance == this) {
        instance = nullptr;
    }
}

void LightSpot::setLightCutoffRadius(float radius) {
    cutoffRadius_ = radius > 1.0f ? radius : 1.0f;
}

void LightSpot::setLightHalfRadius(float fraction) {
    halfRadius_ = std::clamp(fraction, 0.01f, 0.99f);
}
