#pragma once

#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace engine {

class Texture2D;

/// Finds the texture of a particle dictionary: the named image file when it can be found and
/// read, otherwise the image embedded in the dictionary.
class ParticleTextureLoader {
public:
    /// The texture for "textureFileName" / "textureImageData". Null, with a log line, when
    /// neither gives an image. An embedded image is decoded once and kept in the texture
    /// cache (under a key made from its text), so every burst that embeds it shares it.
    static RefPtr<Texture2D> load(const std::string& fileName, const std::string& embedded);

    /// Decodes an embedded image: base64, then gzip (or zlib), then PNG. A base64 text of a
    /// PNG that was never compressed is accepted too. False, with `error` set, otherwise.
    static bool decodeEmbeddedImage(std::string_view base64, Image& image, std::string& error);
};

}  // namespace engine
