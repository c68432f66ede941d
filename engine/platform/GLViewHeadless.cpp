/*
 * Builds a windowless view from a checked frame size and, once the view exists, gives the audio
 * engine a new null backend.
 */
#include "engine/platform/GLViewHeadless.h"

#include <cmath>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

GLViewHeadless* GLViewHeadless::create(const std::string& viewName, float frameWidth,
                                       float frameHeight) {
    // Asking for "not greater than zero" also catches NaN, since NaN > 0 is false; infinity gets
    // past that and needs the finite test.
    if (!(frameWidth > 0.0f) || !(frameHeight > 0.0f) || !std::isfinite(frameWidth) ||
        !std::isfinite(frameHeight)) {
        log("headless view: bad frame size %g x %g", static_cast<double>(frameWidth),
            static_cast<double>(frameHeight));
        return nullptr;
    }
    GLViewHeadless* view = Create::object<GLViewHeadless>([&](GLViewHeadless* made) {
        made->setViewName(viewName);
        made->setFrameSize(frameWidth, frameHeight);
        return true;
    });
    if (view) {
        // A fresh one: each headless run starts with no sounds and an empty record.
        AudioEngine::setBackend(std::make_unique<NullAudioBackend>());
    }
    return view;
}

}  // namespace engine
