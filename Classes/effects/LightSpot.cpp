#include "effects/LightSpot.h"

#include <algorithm>
#include <new>

#include "engine/base/Create.h"
#include "engine/base/EngineContext.h"

namespace {
// Not a reference: the board screen owns the light, and the destructor clears this.
LightSpot* instance = nullptr;

// After an engine reset the next getInstance() makes a fresh light, even while something
// still holds the old one. Joined on first use, once per process.
void joinEngineReset() {
    static const bool joined = [] {
        engine::EngineContext::getInstance().addResetHook([] { instance = nullptr; });
        return true;
    }();
    static_cast<void>(joined);
}
}  // namespace

LightSpot* LightSpot::getInstance() {
    joinEngineReset();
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
