// Drawing throughput: how fast sprites turn into quads, and how fast the GL backend batches
// and draws them (on whatever GL the machine offers; skipped without one).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace {

// With `sharedTexture` false, even sprites take `a` and odd ones `b`, so no two neighbours in
// drawing order share a texture. The returned reference keeps the whole field alive.
engine::RefPtr<engine::Node> spriteField(int count, bool sharedTexture) {
    engine::RefPtr<engine::Node> root = engine::Node::create();
    engine::Texture2D* a = engine::Texture2D::createWithImage(engine::Image(32, 32, 0xff8040ffu));
    engine::Texture2D* b = engine::Texture2D::createWithImage(engine::Image(32, 32, 0x4080ffffu));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(sharedTexture || i % 2 == 0 ? a : b);
        // Forty per row: sprite 85 is in column 5 of row 2, at (55, 18). Even 1000 sprites stay
        // inside the 450 by 800 world.
        sprite->setPosition(static_cast<float>(i % 40) * 11.0f, static_cast<float>(i / 40) * 9.0f);
        // Angles cycle from 0 to 30 degrees, so most sprites need more than a plain translation.
        sprite->setRotation(static_cast<float>(i % 7) * 5.0f);
        root->addChild(sprite);
    }
    return root;
}

// Walks the same kind of field as the GL benchmark but without GL, which separates the scene's
// cost from the backend's.
void BM_SpritesToNullRenderer(benchmark::State& state) {
    auto root = spriteField(static_cast<int>(state.range(0)), true);
    engine::NullRenderer renderer;
    for (auto _ : state) {
        renderer.beginFrame({450, 800});
        root->visit(renderer, engine::AffineTransform::IDENTITY, 0);
        renderer.endFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // With a shared texture no sprite uses the second one, so the pool may hold it until here.
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_SpritesToNullRenderer)->Arg(100)->Arg(1000);

// One batch when every sprite shares a texture; one draw call per sprite when they alternate.
void BM_SpritesToGLRenderer(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, 225, 400, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // No context is attempted without a window, so the one check below covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no GLES 2 context");
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    {
        // The inner block ends the renderer's life while the GL context still exists, since its GL
        // objects can only be freed there.
        auto root = spriteField(static_cast<int>(state.range(0)), state.range(1) != 0);
        engine::GLRenderer renderer;
        renderer.setDrawableSize(225, 400);
        for (auto _ : state) {
            renderer.beginFrame({450, 800});
            root->visit(renderer, engine::AffineTransform::IDENTITY, 0);
            renderer.endFrame();
            renderer.captureFrame();  // waits for the GPU, so the frame is really drawn
        }
        state.counters["draw_calls"] = static_cast<double>(renderer.getStats().drawCalls);
        // Counts sprites rather than frames, so the reported rate is sprites per second.
        state.SetItemsProcessed(state.iterations() * state.range(0));
        // The tree goes first, then the pool's references, so textures are released before the
        // context is deleted.
        root = nullptr;
        engine::AutoreleasePool::getInstance().drain();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}
// The second argument picks the texture mode: 1 shared, 0 alternating.
BENCHMARK(BM_SpritesToGLRenderer)->Args({1000, 1})->Args({1000, 0});

}  // namespace

BENCHMARK_MAIN();
