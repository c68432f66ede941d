#pragma once

#include <string>
#include <string_view>

namespace particles {

/// The text form of a particle image inside a particle dictionary: base64 of the gzip of
/// the PNG file's bytes.
///
/// The gzip header carries no name and a zero time stamp, so the text depends only on the
/// image: the generated header is the same on every rebuild.
class EmbeddedImage {
public:
    /// Empty when compression fails.
    static std::string encode(std::string_view pngBytes);

    static std::string gzip(std::string_view bytes);
    static std::string base64(std::string_view bytes);
};

}  // namespace particles
