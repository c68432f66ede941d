/*
 * Converts between raw bytes and base64 text through two tables: the alphabet for encoding, and
 * its inverse, worked out at compile time, which maps a byte to a digit value or to a negative
 * class code. Both directions pack a group into the low 24 bits of an integer and take it apart
 * again, three bytes against four digits. The decoder carries a partial group over skipped
 * whitespace and settles an incomplete one only after the loop, when digits and padding are both
 * counted.
 */
#include "engine/base/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int INVALID = -1;
constexpr int SKIP = -2;
constexpr int PAD = -3;

constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    for (auto& entry : table) {
        // Zero is the value of 'A', so a table left zeroed would accept every unlisted byte as
        // that digit.
        entry = INVALID;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = i;
    }
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) {
        table[static_cast<unsigned char>(c)] = SKIP;
    }
    table[static_cast<unsigned char>('=')] = PAD;
    return table;
}

constexpr std::array<int, 256> DECODE = makeDecodeTable();

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16 |
                                    static_cast<unsigned char>(bytes[i + 1]) << 8 |
                                    static_cast<unsigned char>(bytes[i + 2]);
        out += ALPHABET[group >> 18 & 63];
        out += ALPHABET[group >> 12 & 63];
        out += ALPHABET[group >> 6 & 63];
        out += ALPHABET[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) {
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += ALPHABET[group >> 18 & 63];
        out += ALPHABET[group >> 12 & 63];
        // A lone byte 'M' (77) gives digits 19 and 16, so "TQ=="; a second byte fills the third
        // digit as well.
        out += rest == 2 ? ALPHABET[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool Base64::decode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int digits = 0;   // sextets in the current group
    int padding = 0;  // '=' seen; only more padding and whitespace may follow
    for (char c : text) {
        // Where char is signed, bytes above 127 would index before the table without this cast.
        const int code = DECODE[static_cast<unsigned char>(c)];
        if (code == SKIP) {
            continue;
        }
        if (code == INVALID) {
            out.clear();
            return false;
        }
        if (code == PAD) {
            ++padding;
            continue;
        }
        if (padding > 0) {
            out.clear();
            return false;
        }
        group = group << 6 | static_cast<std::uint32_t>(code);
        if (++digits == 4) {
            out += static_cast<char>(group >> 16 & 0xFF);
            out += static_cast<char>(group >> 8 & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            digits = 0;
        }
    }
    // A last group of one sextet carries less than a byte; the padding, when present, must
    // complete the last group to four characters exactly.
    const bool badTail = digits == 1 || (padding > 0 && (digits == 0 || digits + padding != 4));
    if (badTail) {
        out.clear();
        return false;
    }
    if (digits == 2) {
        // Two digits hold 12 bits and the byte is the top 8: "TQ" packs to 19 << 6 | 16 = 1232,
        // and 1232 >> 4 = 77.
        out += static_cast<char>(group >> 4 & 0xFF);
    } else if (digits == 3) {
        out += static_cast<char>(group >> 10 & 0xFF);
        out += static_cast<char>(group >> 2 & 0xFF);
    }
    return true;
}

}  // namespace engine
