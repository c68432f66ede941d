// Costs of the particle bursts: a level completion plays up to 36 firework bursts of up to
// 11200 particles each, a merge an explosion of 400. Simulation alone (headless) and with
// the quads built for a renderer that draws; and the typesetting of a wrapped label.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Base64.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/LabelLayout.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr float DT = 1.0f / 60.0f;

/// The firework burst's dictionary, with a small embedded image for its texture.
ValueMap fireworkDictionary() {
    ValueMap d;
    auto f = [&d](const char* key, float value) { d[key] = Value(value); };
    f("angle", 90);
    f("angleVariance", 360);
    f("duration", 0.1f);
    f("maxParticles", 11200);
    f("particleLifespan", 1.6f);
    f("particleLifespanVariance", 0.2f);
    f("speed", 82);
    f("speedVariance", 271);
    f("gravityy", -400);
    f("startParticleSize", 5);
    f("startParticleSizeVariance", 5);
    f("finishParticleSize", -1);
    for (const char* key : {"startColorRed", "startColorGreen", "startColorBlue", "finishColorRed",
                            "finishColorGreen", "finishColorBlue", "finishColorAlpha"}) {
        f(key, 0.5f);
    }
    f("startColorAlpha", 1);
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    d["textureImageData"] = Value(Base64::encode(Image(8, 8, 0xffffffffu).encodePng()));
    return d;
}

/// Takes the quads and throws them away, as if a GL backend had drawn them.
class SinkRenderer : public Renderer {
public:
    void beginFrame(const Rect&) override {}
    void endFrame() override {}
    void drawQuads(const Quad* quads, std::size_t count, Texture2D*, GLProgramState*,
                   const BlendFunc&) override {
        benchmark::DoNotOptimize(quads);
        benchmark::DoNotOptimize(count);
    }
    bool isDrawing() const override { return true; }
};

/// One whole firework burst, frame by frame until its last particle is gone.
void fireworkBurst(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Random::seed(1);
    SinkRenderer renderer;
    const ValueMap dictionary = fireworkDictionary();
    std::size_t frames = 0;
    for (auto _ : state) {
        RefPtr<ParticleSystemQuad> burst = ParticleSystemQuad::create(dictionary);
        do {
            burst->update(DT);
            if (draw) {
                burst->visit(renderer, AffineTransform::IDENTITY, 0);
            }
            ++frames;
        } while (burst->getParticleCount() > 0);
        AutoreleasePool::getInstance().drain();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(fireworkBurst)->Arg(0)->Arg(1)->ArgNames({"draw"})->Unit(benchmark::kMillisecond);

/// Typesetting a panel text block: a wrapped paragraph in a font of the printable ASCII set.
void wrappedLabelLayout(benchmark::State& state) {
    std::string font =
        "common lineHeight=28 base=22 scaleW=512 scaleH=512 pages=1\n"
        "page id=0 file=\"f.png\"\n";
    for (int c = 32; c < 127; ++c) {
        font += "char id=" + std::to_string(c) + " x=" + std::to_string(c * 3 % 500) +
                " y=0 width=" + std::to_string(c == 32 ? 0 : 14) +
                " height=20 xoffset=1 "
                "yoffset=4 xadvance=15 page=0\n";
    }
    std::string error;
    const RefPtr<BMFontConfiguration> config = BMFontConfiguration::parse(font, error);
    const std::string text =
        "You can choose 3 gems to remove by yourself or entrust it to fortune. "
        "Or you simply can remove your best gem.";
    for (auto _ : state) {
        auto result = LabelLayout::layout(*config, text, TextHAlignment::CENTER, 270, 1.0f);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(wrappedLabelLayout);

}  // namespace

BENCHMARK_MAIN();
