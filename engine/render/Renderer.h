#pragma once

namespace engine {

struct Size;

/// Where drawing nodes send their commands; the GL backend draws them, the null backend
/// drops them, so the node tree behaves the same with or without a screen.
///
/// The director brackets every frame with `beginFrame`/`endFrame`; nodes submit commands in
/// between, while the scene is visited.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame that shows the world rectangle (0, 0)–(worldSize) in design units over
    /// the whole frame buffer.
    virtual void beginFrame(const Size& worldSize) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
