#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// The headless renderer: accepts every command and draws nothing.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Size&) override {}
    void endFrame() override {}
};

}  // namespace engine
