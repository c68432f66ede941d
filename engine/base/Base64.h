#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Standard base64 (RFC 4648 alphabet, '=' padding), binary-safe in both directions.
///
/// Decoding is strict about the alphabet, because the data comes from dictionaries and files
/// we do not control: one character outside it and the whole input is refused, rather than
/// handing a half-decoded image to the PNG decoder.
class Base64 {
public:
    /// Encodes any bytes, padding the last group with '='.
    static std::string encode(std::string_view bytes);

    /// Decodes `text` into `out`. ASCII whitespace (line breaks of wrapped text) is ignored and
    /// the padding may be left out. Returns false, with `out` empty, on a character outside the
    /// alphabet, on data after the padding, or on a length no encoder can produce.
    static bool decode(std::string_view text, std::string& out);
};

}  // namespace engine
