/*
 * Resolves a particle texture in two stages: the named file through the texture cache, then the
 * embedded text, looked up under a hashed key before any decoding is done. Decoding undoes base64,
 * then compression if there is any, then PNG; the first step to fail sets the message that `load`
 * logs.
 */
#include "engine/nodes/ParticleTextureLoader.h"

#include <cstdint>
#include <cstdio>

#include "engine/base/Base64.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/nodes/Inflater.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

/// A texture cache key for an embedded image: no file can have this name, and equal texts
/// share one texture.
std::string embeddedKey(const std::string& base64) {
    std::uint64_t hash = 1469598103934665603ull;  // 64-bit FNV-1a
    // Read as unsigned char, because a negative char would sign-extend and disturb the high bits
    // of the hash. The product wraps modulo 2^64, as the hash expects.
    for (unsigned char c : base64) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // The longest key is 24 characters of prefix, 16 hex digits, a colon and 20 digits of length:
    // 61, or 62 with the terminator.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "embedded-particle-image:%016llx:%zu",
                  static_cast<unsigned long long>(hash), base64.size());
    return buffer;
}

}  // namespace

bool ParticleTextureLoader::decodeEmbeddedImage(std::string_view base64, Image& image,
                                                std::string& error) {
    // Reset first, so a failure in the early steps leaves no picture from a previous use.
    image = Image();
    std::string bytes;
    if (!Base64::decode(base64, bytes) || bytes.empty()) {
        error = "the embedded image is not base64";
        return false;
    }
    if (!Image::isPng(bytes)) {
        std::string inflated;
        if (!Inflater::inflate(bytes, inflated)) {
            error = "the embedded image is neither gzip data nor a PNG";
            return false;
        }
        bytes = std::move(inflated);
    }
    if (!image.initWithPngData(bytes)) {
        error = "the embedded image is not a readable PNG: " + image.getError();
        return false;
    }
    return true;
}

RefPtr<Texture2D> ParticleTextureLoader::load(const std::string& fileName,
                                              const std::string& embedded) {
    if (!fileName.empty()) {
        auto* files = FileUtils::getInstance();
        // Asked quietly: a missing file is the expected case for a dictionary that embeds
        // its image.
        const bool notify = files->isPopupNotify();
        files->setPopupNotify(false);
        const std::string path = files->fullPathForFilename(fileName);
        // Put back right after the lookup, so the shared setting is as the caller had it before
        // the image is read.
        files->setPopupNotify(notify);
        if (!path.empty()) {
            // A file that is found but yields no texture falls through to the embedded image.
            if (Texture2D* texture = TextureCache::getInstance()->addImage(path)) {
                return texture;
            }
        }
    }
    if (embedded.empty()) {
        log("ParticleSystem: no texture: \"%s\" not found and no embedded image", fileName.c_str());
        return nullptr;
    }
    auto* cache = TextureCache::getInstance();
    const std::string key = embeddedKey(embedded);
    if (Texture2D* texture = cache->getTextureForKey(key)) {
        return texture;
    }
    Image image;
    std::string error;
    if (!decodeEmbeddedImage(embedded, image, error)) {
        log("ParticleSystem: no texture for \"%s\": %s", fileName.c_str(), error.c_str());
        return nullptr;
    }
    // Only a decoded image is stored under the key; after a failure the next load decodes the text
    // again.
    return cache->addImage(std::move(image), key);
}

}  // namespace engine
