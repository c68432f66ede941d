/*
 * Encodes generated RGBA pictures into container strings, decodes them again and compares the
 * pixels, then repeats the decode with changed keys, cut or altered bytes and impossible header
 * fields. A refused decode has to report ok() as false and hand back no pixels. Encryption reads
 * one process-wide key of four 32-bit parts, so the fixture installs a known key before a test and
 * puts the old one back afterwards. The cipher test passes its key to the call and needs no
 * fixture.
 */
#include "engine/render/TextureContainer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using engine::TextureContainer;

namespace {

// Restores the process-wide key after each test so the order of tests never matters.
class TextureContainerTest : public ::testing::Test {
protected:
    // The old key has to be read before setKey() overwrites it, or TearDown() would put the test
    // key back instead.
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            saved_[static_cast<std::size_t>(i)] = TextureContainer::getKeyPart(i);
        }
        setKey({0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u});
    }
    void TearDown() override {
        for (int i = 0; i < 4; ++i) {
            TextureContainer::setKeyPart(i, saved_[static_cast<std::size_t>(i)]);
        }
    }
    static void setKey(const std::array<std::uint32_t, 4>& key) {
        for (int i = 0; i < 4; ++i) {
            TextureContainer::setKeyPart(i, key[static_cast<std::size_t>(i)]);
        }
    }

    std::array<std::uint32_t, 4> saved_{};
};

// A picture with structure (gradients and a hard edge) so the stream is neither trivial
// nor incompressible.
std::vector<std::uint8_t> picture(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> px(std::size_t{w} * h * 4);
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t{y} * w + x) * 4];
            // The casts keep the low eight bits, so the ramps wrap: x = 37 gives 259, stored as 3.
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            // Forms the hard edge at the middle column. With w = 1 the left half is empty, so the
            // single pixel gets alpha 0.
            p[3] = x < w / 2 ? 255 : static_cast<std::uint8_t>(x + y);
        }
    }
    return px;
}

// Overwrites four bytes in place, lowest first: 0x7fffffff becomes ff ff ff 7f. The caller makes
// sure that at + 3 lies inside the string.
void putU32(std::string& data, std::size_t at, std::uint32_t v) {
    for (std::size_t b = 0; b < 4; ++b) {
        data[at + b] = static_cast<char>((v >> (8 * b)) & 0xffu);
    }
}

}  // namespace

TEST_F(TextureContainerTest, RoundTripsPlainAndEncrypted) {
    struct Case {
        std::uint32_t w, h;
        bool encrypt;
    };
    // The sizes with unequal sides, 37 x 5 and 3 x 200, would expose a swapped width and height.
    const Case cases[] = {{1, 1, false}, {1, 1, true},   {37, 5, false},
                          {37, 5, true}, {64, 64, true}, {3, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) +
                     (c.encrypt ? " encrypted" : " plain"));
        const auto px = picture(c.w, c.h);
        const std::string bytes = TextureContainer::encode(px, c.w, c.h, c.encrypt);
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(TextureContainer::looksLikeContainer(bytes));

        TextureContainer::Header header;
        std::string error;
        ASSERT_TRUE(TextureContainer::readHeader(bytes, header, &error)) << error;
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
        EXPECT_EQ(header.isEncrypted(), c.encrypt);
        EXPECT_EQ(header.payloadLength, bytes.size() - TextureContainer::HEADER_SIZE);

        const auto decoded = TextureContainer::decode(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.width, c.w);
        EXPECT_EQ(decoded.height, c.h);
        EXPECT_EQ(decoded.rgba, px);
    }
}

TEST_F(TextureContainerTest, HeaderLayoutIsLittleEndianAndStable) {
    const auto px = picture(300, 2);
    const std::string bytes = TextureContainer::encode(px, 300, 2, true);
    // The unsigned subtraction further down would wrap to a huge number if the string were shorter
    // than the header.
    ASSERT_GE(bytes.size(), TextureContainer::HEADER_SIZE);
    EXPECT_EQ(bytes.substr(0, 4), "MRVT");
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 1u);  // encrypted
    // A width above 255 is needed to show the byte order: 300 is 0x012c, so 0x2c sits at offset 8
    // and 0x01 at offset 9.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 300u & 0xffu);
    EXPECT_EQ(static_cast<unsigned char>(bytes[9]), 300u >> 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 2u);
    // The cipher works on whole 32-bit words, so an encrypted payload has to be a multiple of four
    // bytes long.
    EXPECT_EQ((bytes.size() - TextureContainer::HEADER_SIZE) % 4, 0u);
    // Determinism: the builder's outputs must be byte-identical run to run.
    EXPECT_EQ(TextureContainer::encode(px, 300, 2, true), bytes);
    // The cipher really changes the payload: it is not the plain stream.
    const std::string plain = TextureContainer::encode(px, 300, 2, false);
    EXPECT_NE(bytes.substr(TextureContainer::HEADER_SIZE, 16),
              plain.substr(TextureContainer::HEADER_SIZE, 16));
}

TEST_F(TextureContainerTest, WrongKeyGivesEmptyResultWithReason) {
    const auto px = picture(48, 48);
    const std::string bytes = TextureContainer::encode(px, 48, 48, true);
    for (int part = 0; part < 4; ++part) {
        SCOPED_TRACE(part);
        const std::uint32_t good = TextureContainer::getKeyPart(part);
        // Flips one bit of one part and leaves the other three right, so a part the cipher did not
        // use would show up as a decode that still succeeds.
        TextureContainer::setKeyPart(part, good ^ 0x00010000u);
        const auto decoded = TextureContainer::decode(bytes);
        EXPECT_FALSE(decoded.ok());
        EXPECT_TRUE(decoded.rgba.empty());
        EXPECT_EQ(decoded.width, 0u);
        EXPECT_NE(decoded.error.find("wrong key"), std::string::npos) << decoded.error;
        // Putting the part back keeps the next round to a single wrong part, and lets the last
        // decode succeed.
        TextureContainer::setKeyPart(part, good);
    }
    EXPECT_TRUE(TextureContainer::decode(bytes).ok());
}

TEST_F(TextureContainerTest, KeyIndicesOutsideTheFourPartsAreIgnored) {
    TextureContainer::setKeyPart(-1, 5);
    TextureContainer::setKeyPart(4, 5);
    // An index clamped into range would have written 5 to part 0 or part 3, so those two are
    // checked. Reading outside the range gives 0.
    EXPECT_EQ(TextureContainer::getKeyPart(0), 0x01234567u);
    EXPECT_EQ(TextureContainer::getKeyPart(3), 0x76543210u);
    EXPECT_EQ(TextureContainer::getKeyPart(4), 0u);
}

TEST_F(TextureContainerTest, TruncatedOrDamagedInputGivesEmptyResult) {
    const auto px = picture(40, 30);
    for (bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt ? "encrypted" : "plain");
        const std::string bytes = TextureContainer::encode(px, 40, 30, encrypt);
        ASSERT_FALSE(bytes.empty());

        // Every cut, from nothing to one byte short.
        for (std::size_t len = 0; len < bytes.size(); len += (len < 64 ? 1 : 97)) {
            // Lengths rise by one up to 64, which covers the header fields, then by 97 (64, 161,
            // 258) to sample the payload.
            const auto decoded = TextureContainer::decode(std::string_view(bytes).substr(0, len));
            EXPECT_FALSE(decoded.ok()) << "length " << len;
            EXPECT_TRUE(decoded.rgba.empty());
        }
        EXPECT_FALSE(TextureContainer::decode(bytes + "x").ok());

        // A flipped bit anywhere in the header or payload.
        for (std::size_t at = 0; at < bytes.size(); at += (at < 32 ? 1 : 53)) {
            std::string damaged = bytes;
            // At offset 8 this turns the width 40 (0x28) into 56 (0x38), a size well within the
            // limits, so range checks on the header alone would not refuse it.
            damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
            const auto decoded = TextureContainer::decode(damaged);
            EXPECT_FALSE(decoded.ok()) << "offset " << at;
            EXPECT_TRUE(decoded.rgba.empty());
            EXPECT_FALSE(decoded.error.empty());
        }
    }
}

TEST_F(TextureContainerTest, AbsurdHeaderSizesAreRejectedBeforeDecoding) {
    const auto px = picture(16, 16);
    const std::string bytes = TextureContainer::encode(px, 16, 16, false);
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    };
    // Each row overwrites one 32-bit field: flags at 4, width at 8, height at 12, payload length
    // at 16, compressed length at 20.
    const Case cases[] = {
        {"zero width", 8, 0},
        {"zero height", 12, 0},
        {"huge width", 8, 0x7fffffffu},
        {"huge height", 12, 0xffffffffu},
        {"side over the limit", 8, TextureContainer::MAX_SIDE + 1},
        // Within the side limit, yet 8192 × 8192 pixels cannot come from a few hundred
        // compressed bytes: refused without allocating 256 MiB.
        {"pixels beyond the inflate ratio", 8, TextureContainer::MAX_SIDE},
        {"payload length beyond the file", 16, 0xfffffff0u},
        {"compressed length beyond the payload", 20, 0xfffffff0u},
        {"empty stream", 20, 0},
        {"unknown flag", 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string hostile = bytes;
        putU32(hostile, c.offset, c.value);
        // This case needs both sides at the limit, but a row changes one field, so the height is
        // patched here. Comparing through string_view compares the text, not two pointers.
        if (std::string_view(c.what) == "pixels beyond the inflate ratio") {
            putU32(hostile, 12, TextureContainer::MAX_SIDE);
        }
        TextureContainer::Header header;
        std::string error;
        EXPECT_FALSE(TextureContainer::readHeader(hostile, header, &error));
        EXPECT_FALSE(error.empty());
        // A refused header must not be handed out half filled: the width stays 0 even in rows that
        // left it intact.
        EXPECT_EQ(header.width, 0u);
        EXPECT_FALSE(TextureContainer::decode(hostile).ok());
    }
}

TEST_F(TextureContainerTest, NotAContainerIsRefused) {
    const std::string png = "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
    EXPECT_FALSE(TextureContainer::looksLikeContainer(png));
    const auto decoded = TextureContainer::decode(png);
    EXPECT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error.find("magic"), std::string::npos);
    EXPECT_FALSE(TextureContainer::decode({}).ok());
}

TEST_F(TextureContainerTest, EncodeRefusesBadArguments) {
    const auto px = picture(4, 4);
    // The picture holds 64 bytes, so 4 x 5 fails because it needs 80. The null pointer comes with
    // a matching length of 64, which leaves the pointer as the one thing wrong.
    EXPECT_TRUE(TextureContainer::encode(px, 0, 4, false).empty());
    EXPECT_TRUE(TextureContainer::encode(px, 4, 5, false).empty());  // buffer too short
    EXPECT_TRUE(TextureContainer::encode(nullptr, 64, 4, 4, false).empty());
    EXPECT_TRUE(
        TextureContainer::encode(px.data(), px.size(), TextureContainer::MAX_SIDE + 1, 1, false)
            .empty());
}

TEST(TextureContainerCipher, MatchesTheReferenceVectorAndInverts) {
    // Published XXTEA vector: all-zero key and two zero words.
    const std::uint32_t zeroKey[4] = {0, 0, 0, 0};
    std::uint32_t block[2] = {0, 0};
    TextureContainer::encipher(block, 2, zeroKey);
    EXPECT_EQ(block[0], 0x053704abu);
    EXPECT_EQ(block[1], 0x575d8c80u);
    TextureContainer::decipher(block, 2, zeroKey);
    EXPECT_EQ(block[0], 0u);
    EXPECT_EQ(block[1], 0u);

    const std::uint32_t key[4] = {0x08040201u, 0x80402010u, 0xf8fcfeffu, 0x80c0e0f0u};
    // XXTEA runs 6 + 52 / n rounds, so the two words above take 32 and these thirteen take 10; the
    // second length tests the round count too.
    std::vector<std::uint32_t> words(13);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<std::uint32_t>(i * 0x01010101u);
    }
    const auto original = words;
    TextureContainer::encipher(words.data(), words.size(), key);
    EXPECT_NE(words, original);
    TextureContainer::decipher(words.data(), words.size(), key);
    EXPECT_EQ(words, original);
}

TEST_F(TextureContainerTest, ABlankPageAtTheCompressionLimitStillDecodes) {
    // Uniform pixels compress close to deflate's ceiling; the size check that guards against
    // absurd headers must not refuse them.
    const std::uint32_t side = 2048;
    const std::vector<std::uint8_t> blank(std::size_t{side} * side * 4, 0);
    for (bool encrypt : {false, true}) {
        const std::string bytes = TextureContainer::encode(blank, side, side, encrypt);
        ASSERT_FALSE(bytes.empty());
        // The page is 2048 x 2048 x 4 = 16777216 bytes and the quotient must be at least 1001, so
        // the container may take up to 16760 bytes. Deflate tops out near 1032 to 1, so a limit of
        // 1000 would refuse this page.
        EXPECT_GT(blank.size() / bytes.size(), 1000u);
        const auto decoded = TextureContainer::decode(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.rgba, blank);
    }
}
