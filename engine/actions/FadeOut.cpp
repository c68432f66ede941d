/*
 * Sets up a fade whose end is fixed at 0, leaving the duration as its only setting.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return Create::object<FadeOut>(&FadeOut::initWithDuration, duration, 0.0f);
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    // This fades to 255, not back to the opacity the fade-out started from.
    return FadeIn::create(getDuration());
}

}  // namespace engine
