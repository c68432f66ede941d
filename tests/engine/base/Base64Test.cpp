#include <gtest/gtest.h>

#include <string>

#include "engine/base/Base64.h"

namespace {

using engine::Base64;

struct KnownPair {
    const char* plain;
    const char* encoded;
};

// The test vectors of RFC 4648, section 10: every padding length appears.
constexpr KnownPair KNOWN[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    for (const auto& pair : KNOWN) {
        EXPECT_EQ(Base64::encode(pair.plain), pair.encoded) << pair.plain;
        std::string decoded;
        EXPECT_TRUE(Base64::decode(pair.encoded, decoded)) << pair.encoded;
        EXPECT_EQ(decoded, pair.plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryTailLength) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    for (std::size_t length = 250; length <= 256; ++length) {
        const std::string input = bytes.substr(0, length);
        std::string decoded = "stale";
        ASSERT_TRUE(Base64::decode(Base64::encode(input), decoded));
        EXPECT_EQ(decoded, input) << length;
    }
}

TEST(Base64Test, IgnoresWhitespaceAndAcceptsMissingPadding) {
    std::string decoded;
    EXPECT_TRUE(Base64::decode("Zm9v\nYmE\r\n  ", decoded));
    EXPECT_EQ(decoded, "fooba");
    EXPECT_TRUE(Base64::decode("Zm9vYg", decoded));
    EXPECT_EQ(decoded, "foob");
    EXPECT_TRUE(Base64::decode("Zg= =\n", decoded));
    EXPECT_EQ(decoded, "f");
}

TEST(Base64Test, RejectsMalformedInputWithAnEmptyResult) {
    const char* bad[] = {
        "Zm9v!",     // outside the alphabet
        "Zm9v-_",    // the URL-safe alphabet is not ours
        "Zg=a",      // data after padding
        "Zg==Zg==",  // a second group after padding
        "Z",         // one sextet cannot carry a byte
        "Zm9vY",     // same, after a full group
        "Zg=",       // padding that does not complete the group
        "Zm9v=",     // padding after a complete group
        "====",      // padding alone
    };
    for (const char* text : bad) {
        std::string decoded = "stale";
        EXPECT_FALSE(Base64::decode(text, decoded)) << text;
        EXPECT_TRUE(decoded.empty()) << text;
    }
    std::string decoded;
    const std::string withNul("Zm9v\0YmFy", 9);
    EXPECT_FALSE(Base64::decode(withNul, decoded));
}

}  // namespace
