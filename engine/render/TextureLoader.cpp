/*
 * Takes texture files to the GPU in three steps: `load` queues a decode on the worker pool,
 * `collect` hands the finished pixels to the texture cache, and `upload` prepares the GL textures.
 * Workers and main thread meet in `finished_`, under `mutex_`; the other bookkeeping has no lock
 * and belongs to the main thread. A file counts as in flight from `load` until `collect` takes it,
 * decoded or not.
 */
#include "engine/render/TextureLoader.h"

#include <utility>

#include "engine/render/GLContext.h"
#include "engine/render/TextureCache.h"

namespace engine {

TextureLoader::TextureLoader(unsigned threads) : pool_(threads) {}

TextureLoader::~TextureLoader() = default;

void TextureLoader::load(const std::string& fullPath) {
    // The insert doubles as the duplicate test. Paths stay in the set, so a file that failed is
    // not tried again by this loader.
    if (fullPath.empty() || !queued_.insert(fullPath).second) {
        return;
    }
    if (Texture2D* cached = TextureCache::getInstance()->getTextureForKey(fullPath)) {
        if (!cached->needsDecoding()) {
            return;
        }
    }
    ++inFlight_;
    pool_.post([this, fullPath] {
        Decoded decoded;
        decoded.path = fullPath;
        std::string error;
        decoded.ok = Texture2D::decodeFile(fullPath, decoded.pixels, error);
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(decoded));
    });
}

void TextureLoader::loadCachedTextures() {
    for (Texture2D* texture : TextureCache::getInstance()->getTextures()) {
        if (texture->needsDecoding()) {
            load(texture->getPath());
        }
    }
}

void TextureLoader::collect() {
    std::vector<Decoded> finished;
    {
        // Swapping keeps the lock short: workers can go on reporting while the cache is filled
        // below.
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(finished_);
    }
    for (Decoded& decoded : finished) {
        --inFlight_;
        if (!decoded.ok) {
            continue;  // the cache's own load reports it, if the game ever asks
        }
        Texture2D* texture =
            TextureCache::getInstance()->addDecodedFile(decoded.path, std::move(decoded.pixels));
        if (texture && !texture->isUploaded()) {
            toUpload_.emplace_back(texture);
        }
    }
}

std::size_t TextureLoader::upload(std::size_t count) {
    if (!GLContext::isCurrent()) {
        toUpload_.clear();  // drawn from their waiting pixels when first used
        return 0;
    }
    std::size_t done = 0;
    while (done < count && !toUpload_.empty()) {
        // Our own reference, as the pop drops the list's before the upload.
        RefPtr<Texture2D> texture = std::move(toUpload_.back());
        toUpload_.pop_back();
        // A failure has been logged by the texture, which then draws nothing, as it would
        // have on its first draw.
        texture->prepareGLTexture();
        ++done;
    }
    return toUpload_.size();
}

void TextureLoader::waitForDecodes() {
    pool_.waitIdle();
}

}  // namespace engine
