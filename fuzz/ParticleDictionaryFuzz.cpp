// Particle systems are built from a dictionary of loosely typed values. Any key may be
// missing, of the wrong type, or hold NaN, infinities and extremes; the system must still be
// made, simulate and draw without crashing, overrunning or hanging.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/math/AffineTransform.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

constexpr const char* KEYS[] = {"angle",
                                "angleVariance",
                                "blendFuncDestination",
                                "blendFuncSource",
                                "duration",
                                "emitterType",
                                "finishColorAlpha",
                                "finishColorBlue",
                                "finishColorGreen",
                                "finishColorRed",
                                "finishColorVarianceAlpha",
                                "finishColorVarianceBlue",
                                "finishColorVarianceGreen",
                                "finishColorVarianceRed",
                                "finishParticleSize",
                                "finishParticleSizeVariance",
                                "gravityx",
                                "gravityy",
                                "maxParticles",
                                "maxRadius",
                                "maxRadiusVariance",
                                "minRadius",
                                "minRadiusVariance",
                                "particleLifespan",
                                "particleLifespanVariance",
                                "radialAccelVariance",
                                "radialAcceleration",
                                "rotatePerSecond",
                                "rotatePerSecondVariance",
                                "rotationEnd",
                                "rotationEndVariance",
                                "rotationStart",
                                "rotationStartVariance",
                                "sourcePositionVariancex",
                                "sourcePositionVariancey",
                                "sourcePositionx",
                                "sourcePositiony",
                                "speed",
                                "speedVariance",
                                "startColorAlpha",
                                "startColorBlue",
                                "startColorGreen",
                                "startColorRed",
                                "startColorVarianceAlpha",
                                "startColorVarianceBlue",
                                "startColorVarianceGreen",
                                "startColorVarianceRed",
                                "startParticleSize",
                                "startParticleSizeVariance",
                                "tangentialAccelVariance",
                                "tangentialAcceleration",
                                "textureFileName",
                                "textureImageData"};
constexpr std::size_t KEY_COUNT = sizeof KEYS / sizeof KEYS[0];

// Frames simulated per input: enough for particles to be born, age and die at 60 Hz.
constexpr int MAX_FRAMES = 12;

/// Takes every command, as the GL backend would, so the particle quads are really built.
class DrawingRenderer : public Renderer {
public:
    using Renderer::beginFrame;
    void beginFrame(const Rect&) override { stats_ = {}; }
    void endFrame() override {}
    bool isDrawing() const override { return true; }
    void drawQuads(const Quad* quads, std::size_t count, Texture2D*, GLProgramState*,
                   const BlendFunc&) override {
        // Touch every vertex: an overrun of the quad buffer shows up here.
        for (std::size_t i = 0; i < count; ++i) {
            sink_ += quads[i].bl.color.a + quads[i].tr.color.r;
        }
        stats_.quads += count;
    }

private:
    unsigned sink_ = 0;
};

/// Reads the input as a particle dictionary, record by record (little-endian):
///     header  u32 random seed, u8 frames to simulate, u32 bits of the last frame's time step
///     record  u8 key (an index into KEYS; KEY_COUNT and above: a u8-length-prefixed name
///             follows), u8 type, then the value: none | u8 bool | u32 int | u32 float bits |
///             u64 double bits | u16-length-prefixed string | u32 int in a map | u32 float
///             bits in a vector
/// Bytes past the end read as zero, so every input is a dictionary. make_corpus.py writes the
/// same layout.
class DictionaryReader {
public:
    DictionaryReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return position_ >= size_; }

    std::uint64_t number(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const std::uint64_t byte = position_ < size_ ? data_[position_] : 0;
            ++position_;
            value |= byte << (8 * i);
        }
        return value;
    }

    std::string text(int lengthBytes) {
        const auto length = static_cast<std::size_t>(number(lengthBytes));
        const std::size_t available = position_ < size_ ? size_ - position_ : 0;
        const std::size_t taken = std::min(length, available);
        std::string out(reinterpret_cast<const char*>(data_) + std::min(position_, size_), taken);
        position_ += length;
        return out;
    }

    Value value() {
        switch (number(1) % 8) {
            case 0:
                return Value();
            case 1:
                return Value(number(1) != 0);
            case 2:
                return Value(static_cast<int>(static_cast<std::uint32_t>(number(4))));
            case 3:
                // Raw bits, so NaN, infinities and subnormals come up as easily as numbers.
                return Value(std::bit_cast<float>(static_cast<std::uint32_t>(number(4))));
            case 4:
                return Value(std::bit_cast<double>(number(8)));
            case 5:
                return Value(text(2));
            case 6:
                return Value(ValueMap{
                    {"nested", Value(static_cast<int>(static_cast<std::uint32_t>(number(4))))}});
            default:
                return Value(ValueVector{
                    Value(std::bit_cast<float>(static_cast<std::uint32_t>(number(4))))});
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DictionaryReader input(data, size);
    Random::seed(static_cast<std::uint32_t>(input.number(4)));
    const int frames = static_cast<int>(input.number(1) % (MAX_FRAMES + 1));
    const float lastStep = std::bit_cast<float>(static_cast<std::uint32_t>(input.number(4)));

    ValueMap dictionary;
    while (!input.atEnd()) {
        const auto index = static_cast<std::size_t>(input.number(1));
        const std::string key = index < KEY_COUNT ? KEYS[index] : input.text(1);
        dictionary[key] = input.value();
    }

    ParticleSystemQuad* system = ParticleSystemQuad::create(dictionary);
    if (!system) {
        __builtin_trap();  // missing or odd keys never refuse a system
    }
    if (!system->getTexture()) {
        Image pixel(2, 2, 0xffffffffu);
        system->setTexture(Texture2D::createWithImage(std::move(pixel)));
    }
    DrawingRenderer renderer;
    for (int frame = 0; frame <= frames; ++frame) {
        system->update(frame == frames ? lastStep : 1.0f / 60.0f);
        if (system->getParticleCount() > system->getSettings().totalParticles ||
            system->getSettings().totalParticles > ParticleSettings::MAX_PARTICLES_LIMIT) {
            __builtin_trap();
        }
        renderer.beginFrame(Size(450, 800));
        system->visit(renderer, AffineTransform::IDENTITY, 0);
        renderer.endFrame();
    }
    AutoreleasePool::getInstance().drain();
    return 0;
}
