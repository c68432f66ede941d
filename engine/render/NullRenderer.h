#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// The headless renderer: accepts every command and draws nothing, so no texture is ever
/// decoded and no GL object is made; only the quad count is kept. It sees what a window of
/// the same world would (`isVisible`), so nodes skip the same work headless as on screen.
class NullRenderer : public Renderer {
public:
    using Renderer::beginFrame;
    void beginFrame(const Rect& world) override {
        stats_ = {};
        setVisibleRect(world);
    }
    void endFrame() override {}
    void drawQuads(const Quad*, std::size_t count, Texture2D*, GLProgramState*,
                   const BlendFunc&) override {
        stats_.quads += count;
    }
};

}  // namespace engine
