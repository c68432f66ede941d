#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"

namespace miravel::test {

/// A real OpenGL ES 2 context (SDL's offscreen driver on Mesa when no display is there)
/// with a GL renderer drawing into a small hidden window. Tests of nodes that draw through
/// the director's renderer (render textures) hand it over with `handRendererToDirector`. Tests
/// whose machine cannot make a context are skipped, and say why.
class GLTestFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 64;
    static constexpr int HEIGHT = 64;

    void SetUp() override {
        window_ = sharedWindow();
        if (!window_) {
            GTEST_SKIP() << "no GL context can be made: no GL window: " << SDL_GetError();
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            GTEST_SKIP() << "no GLES 2 context can be made: " << SDL_GetError();
        }
        SDL_GL_MakeCurrent(window_, context_);
        installRenderer();
    }

    /// One hidden window for the whole test program; each test makes its own context in it.
    /// The window stays so that SDL keeps the GL driver loaded: Mesa keeps allocations for
    /// as long as it is loaded, and unloading it between tests would turn them into leak
    /// reports under LeakSanitizer.
    static SDL_Window* sharedWindow() {
        static SDL_Window* window = []() -> SDL_Window* {
            if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                return nullptr;
            }
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
            SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
            return SDL_CreateWindow("gl test", 0, 0, WIDTH, HEIGHT,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }();
        return window;
    }

    /// A new GL renderer for the current context (handed to the director if the last one was).
    void installRenderer() {
        renderer_ = std::make_unique<engine::GLRenderer>();
        renderer_->setDrawableSize(WIDTH, HEIGHT);
        glRenderer_ = renderer_.get();
        if (handedOver_) {
            handRendererToDirector();
        }
    }
    /// Makes the GL renderer the director's (render textures draw through that one).
    void handRendererToDirector() {
        handedOver_ = true;
        engine::Director::getInstance()->setRenderer(std::move(renderer_));
    }
    /// Destroys the GL renderer (while its context is current).
    void removeRenderer() {
        if (handedOver_ && glRenderer_) {
            engine::Director::getInstance()->setRenderer(std::make_unique<engine::NullRenderer>());
        }
        renderer_.reset();
        glRenderer_ = nullptr;
    }

    void TearDown() override {
        // Objects made during the test go while their context is current, so their GL
        // objects are deleted for real.
        engine::AutoreleasePool::getInstance().drain();
        removeRenderer();
        if (context_) {
            SDL_GL_MakeCurrent(window_, nullptr);
            SDL_GL_DeleteContext(context_);
        }
    }

    /// Starts a frame whose world is the window, one design unit per pixel.
    void beginFrame() { glRenderer_->beginFrame({float(WIDTH), float(HEIGHT)}); }

    /// The frame drawn so far; (x, y) of `pixel` count from the bottom left like the world.
    engine::Image capture() { return glRenderer_->captureFrame(); }

    static uint32_t pixelAt(const engine::Image& image, int x, int yFromBottom) {
        return image.getPixel(x, image.getHeight() - 1 - yFromBottom);
    }

    engine::GLRenderer& renderer() { return *glRenderer_; }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<engine::GLRenderer> renderer_;  // null once handed to the director
    engine::GLRenderer* glRenderer_ = nullptr;      // the renderer, wherever it is owned
    bool handedOver_ = false;
};

/// Channel-wise comparison of 0xRRGGBBAA colours within `tolerance` per channel.
inline ::testing::AssertionResult colourNear(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        const int a = static_cast<int>((actual >> shift) & 0xff);
        const int e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "0x%08x, expected 0x%08x (±%d)", actual, expected,
                          tolerance);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

/// An axis-aligned quad from (x0, y0) to (x1, y1) in world units, with the full texture
/// (v = 0 at the top) and one colour.
inline engine::Quad makeQuad(float x0, float y0, float x1, float y1,
                             engine::Color4B colour = engine::Color4B::WHITE) {
    engine::Quad q;
    q.bl = {{x0, y0}, {0, 1}, colour};
    q.br = {{x1, y0}, {1, 1}, colour};
    q.tl = {{x0, y1}, {0, 0}, colour};
    q.tr = {{x1, y1}, {1, 0}, colour};
    return q;
}

}  // namespace miravel::test
