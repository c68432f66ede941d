// How long the texture container takes on sheet-sized pictures: decoding is on the start-up
// path of every sheet, encoding on the asset build's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/TextureContainer.h"

namespace {

// Sheet-like content: runs of flat colour, gradients and empty space.
std::vector<std::uint8_t> sheetPixels(std::uint32_t side) {
    // The buffer starts all zero, so pixels the loop skips stay fully transparent. Widening side
    // to size_t first keeps the product out of 32-bit arithmetic.
    std::vector<std::uint8_t> px(std::size_t{side} * side * 4, 0);
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            // Cells of 97 by 89 pixels, one in three left empty along diagonals: x = 0, y = 0
            // gives 0 and is skipped, x = 97, y = 0 gives 1 and is painted.
            if ((x / 97 + y / 89) % 3 == 0) {
                continue;  // transparent gaps between frames
            }
            std::uint8_t* p = &px[(std::size_t{y} * side + x) * 4];
            // The casts keep the low eight bits, so red repeats its ramp every 256 pixels.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y / 3);
            p[2] = static_cast<std::uint8_t>((x + y) / 7);
            p[3] = 255;
        }
    }
    return px;
}

// Encoding and decoding both use these key parts, so each benchmark sets all four before its first
// container call.
void setKey() {
    for (int i = 0; i < 4; ++i) {
        engine::TextureContainer::setKeyPart(i, 0x9e3779b9u * static_cast<std::uint32_t>(i + 1));
    }
}

void BM_DecodeEncrypted(benchmark::State& state) {
    setKey();
    const auto side = static_cast<std::uint32_t>(state.range(0));
    // Encoded once, outside the timed loop, so only decoding is measured.
    const auto bytes = engine::TextureContainer::encode(sheetPixels(side), side, side, true);
    for (auto _ : state) {
        auto decoded = engine::TextureContainer::decode(bytes);
        benchmark::DoNotOptimize(decoded.rgba.data());
    }
    // Throughput counts unpacked RGBA bytes, not container bytes: side 512 gives 1,048,576 per
    // iteration. The 64-bit cast comes first so the whole product is computed in 64 bits.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * side * side * 4);
}
BENCHMARK(BM_DecodeEncrypted)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_ReadHeader(benchmark::State& state) {
    setKey();
    const auto bytes = engine::TextureContainer::encode(sheetPixels(1024), 1024, 1024, true);
    engine::TextureContainer::Header header;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::TextureContainer::readHeader(bytes, header));
    }
}
BENCHMARK(BM_ReadHeader);

void BM_EncodeEncrypted(benchmark::State& state) {
    setKey();
    const auto side = static_cast<std::uint32_t>(state.range(0));
    // The picture is built before timing starts, and each iteration encodes the same pixels.
    const auto pixels = sheetPixels(side);
    for (auto _ : state) {
        auto bytes = engine::TextureContainer::encode(pixels, side, side, true);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * side * side * 4);
}
BENCHMARK(BM_EncodeEncrypted)->Arg(512)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
