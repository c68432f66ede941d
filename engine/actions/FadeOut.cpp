#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return Create::object<FadeOut>(&FadeOut::initWithDuration, duration, std::uint8_t{0});
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

}  // namespace engine
