/*
 * Turns renderer calls into entries in plain vectors that a test reads back afterwards. `log`
 * keeps the order across the different calls, while `draws`, `targets` and `clears` keep the
 * arguments. Nothing empties them, not even beginFrame, so entries from several frames pile up.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace miravel::test {

/// A renderer that keeps every command, to check what nodes submit without a GPU.
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        engine::Quad quad;
        engine::Texture2D* texture;
        engine::GLProgramState* state;
        engine::BlendFunc blend;
    };

    void beginFrame(const engine::Rect&) override { log.push_back("beginFrame"); }
    void endFrame() override { log.push_back("endFrame"); }
    void drawQuads(const engine::Quad* quads, std::size_t count, engine::Texture2D* texture,
                   engine::GLProgramState* state, const engine::BlendFunc& blend) override {
        // Logs per quad, not per call: a count of 3 adds three entries to each vector, and 0
        // leaves no trace.
        for (std::size_t i = 0; i < count; ++i) {
            draws.push_back({quads[i], texture, state, blend});
            log.push_back("quad");
        }
    }
    void beginRenderTarget(engine::Texture2D* target,
                           std::optional<engine::Color4F> clear) override {
        // Both vectors grow together, so index i in each belongs to the same begin; an empty
        // optional means no clear was asked for.
        targets.push_back(target);
        clears.push_back(clear);
        log.push_back("beginTarget");
    }
    void endRenderTarget() override { log.push_back("endTarget"); }

    std::vector<Draw> draws;
    std::vector<engine::Texture2D*> targets;
    std::vector<std::optional<engine::Color4F>> clears;
    std::vector<std::string> log;
};

}  // namespace miravel::test
