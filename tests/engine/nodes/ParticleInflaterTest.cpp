/*
 * Checks decompression by round trip: zlib itself builds gzip and zlib streams, and
 * Inflater::inflate must restore them byte for byte. Damaged copies of one valid stream, and
 * output larger than the caller's limit, must return false. Some output strings start as "stale"
 * because a call has to replace or clear what was there.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/nodes/Inflater.h"

namespace {

using engine::Inflater;

/// Compresses with zlib; 31 window bits give a gzip wrapper, 15 a zlib one.
std::string compress(const std::string& data, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound covers a one-pass deflate, so a single Z_FINISH call can reach Z_STREAM_END
    // without a loop.
    std::string out(deflateBound(&stream, data.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string sampleBytes() {
    std::string data;
    for (int i = 0; i < 100000; ++i) {
        // The largest product, 99999 * 7919, is about 792 million and fits an int; the bytes run
        // 0, 138, 25 and so on, repeating after 251.
        data += static_cast<char>((i * 7919) % 251);
    }
    return data;
}

TEST(ParticleInflaterTest, InflatesGzipAndZlibStreams) {
    const std::string data = sampleBytes();
    for (int windowBits : {31, 15}) {
        std::string out;
        ASSERT_TRUE(Inflater::inflate(compress(data, windowBits), out)) << windowBits;
        EXPECT_EQ(out, data);
    }
    std::string out = "stale";
    ASSERT_TRUE(Inflater::inflate(compress("", 31), out));
    EXPECT_TRUE(out.empty());
}

TEST(ParticleInflaterTest, RejectsDamagedStreams) {
    const std::string gzip = compress(sampleBytes(), 31);
    std::string flipped = gzip;
    flipped[gzip.size() / 2] = static_cast<char>(flipped[gzip.size() / 2] ^ 0x55);
    std::string badCrc = gzip;
    // A gzip trailer is four CRC bytes followed by four length bytes, so size - 6 falls in the CRC
    // and leaves the compressed data intact.
    badCrc[gzip.size() - 6] = static_cast<char>(badCrc[gzip.size() - 6] ^ 1);

    const std::string cases[] = {
        "",
        "not compressed at all",
        gzip.substr(0, 10),               // header only
        gzip.substr(0, gzip.size() / 2),  // cut in the middle
        gzip.substr(0, gzip.size() - 1),  // cut in the trailer
        flipped,
        badCrc,
    };
    for (const std::string& input : cases) {
        std::string out = "stale";
        EXPECT_FALSE(Inflater::inflate(input, out)) << input.size();
        EXPECT_TRUE(out.empty());
    }
}

TEST(ParticleInflaterTest, RefusesOutputBeyondTheLimit) {
    // 4 MiB of zeros squeeze into a few kilobytes: the shape of a compression bomb.
    const std::string bomb = compress(std::string(4u << 20, '\0'), 31);
    std::string out;
    EXPECT_FALSE(Inflater::inflate(bomb, out, 1u << 20));
    EXPECT_TRUE(out.empty());
    // The limit is inclusive: 4194304 bytes pass a limit of 4194304.
    EXPECT_TRUE(Inflater::inflate(bomb, out, 4u << 20));
    EXPECT_EQ(out.size(), 4u << 20);
}

}  // namespace
