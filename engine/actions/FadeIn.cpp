/*
 * Sets up a fade whose end is fixed at 255, leaving the duration as its only setting.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return Create::object<FadeIn>(&FadeIn::initWithDuration, duration, 255.0f);
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    // This fades to 0, not back to the opacity the fade-in started from.
    return FadeOut::create(getDuration());
}

}  // namespace engine
