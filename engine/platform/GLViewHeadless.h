#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/GLView.h"

namespace engine {

/// A view without a window or GL: the frame size is whatever the caller says, input comes
/// only through the `handle…` calls, and nothing is ever presented.
///
/// Used by `--headless` runs and the test harness. Creating one also puts a fresh null
/// backend under the audio engine (sounds of the old backend stop): a headless run has no
/// devices, and its sounds must end on the game clock so that runs are reproducible. The
/// director keeps its null renderer.
class GLViewHeadless : public GLView {
public:
    static constexpr float DEFAULT_WIDTH = 450.0f;
    static constexpr float DEFAULT_HEIGHT = 800.0f;

    /// Null when the size is not a positive, finite pixel size.
    static GLViewHeadless* create(const std::string& viewName, float frameWidth = DEFAULT_WIDTH,
                                  float frameHeight = DEFAULT_HEIGHT);

    /// Always false: there is no GL context behind this view.
    bool isOpenGLReady() override { return false; }
    /// Counts the frame; nothing is shown.
    void swapBuffers() override { ++presentedFrames_; }
    /// Nothing to poll: headless input is fed through the handle… calls.
    void pollEvents() override {}
    bool windowShouldClose() override { return closed_; }
    /// Marks the view closed: `windowShouldClose` is true from now on.
    void end() override { closed_ = true; }

    std::uint64_t getPresentedFrames() const { return presentedFrames_; }

private:
    GLViewHeadless() = default;
    friend class Create;

    std::uint64_t presentedFrames_ = 0;
    bool closed_ = false;
};

}  // namespace engine
