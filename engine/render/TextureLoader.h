#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Decodes texture files on worker threads ahead of their first draw, so that no frame waits
/// for one: the pixels go to the texture cache on the main thread, and the GL thread uploads
/// them a few textures at a time, between frames.
///
/// Workers only read and decode files (`Texture2D::decodeFile`); every texture and the cache
/// are touched on the main thread alone. A file that fails to decode is dropped without a
/// word: the cache says why when the game asks for it. Destroying the loader drops the decodes
/// that have not started and waits for those under way.
class TextureLoader {
public:
    explicit TextureLoader(unsigned threads = WorkerPool::threadsForDecoding());
    ~TextureLoader();

    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    /// Queues the file at `fullPath` (the cache's key for it), unless it was queued before or
    /// its cached texture has its pixels already.
    void load(const std::string& fullPath);
    /// Queues the file of every cached texture that still needs decoding.
    void loadCachedTextures();

    /// Main thread: hands the decodes finished so far to the texture cache, where they wait
    /// for `upload`.
    void collect();
    /// With the GL context current, between frames: uploads up to `count` of the textures
    /// whose pixels wait; without a context they wait for their first draw instead. Returns
    /// how many still wait.
    std::size_t upload(std::size_t count);

    /// Decoded textures waiting for `upload`.
    std::size_t getWaitingUploads() const { return toUpload_.size(); }
    /// Files queued or decoding, or decoded and not collected yet.
    std::size_t getPendingDecodes() const { return inFlight_; }
    /// Nothing to decode, collect or upload.
    bool isDone() const { return inFlight_ == 0 && toUpload_.empty(); }
    /// Returns once every queued file is decoded; `collect` then takes them all.
    void waitForDecodes();

private:
    struct Decoded {
        std::string path;
        Image pixels;
        bool ok = false;
    };

    std::mutex mutex_;
    std::vector<Decoded> finished_;  // filled by the workers, under the lock
    // Main thread only.
    std::set<std::string> queued_;
    std::vector<RefPtr<Texture2D>> toUpload_;
    std::size_t inFlight_ = 0;
    // Last: destroyed first, so no worker outlives what it reports into.
    WorkerPool pool_;
};

}  // namespace engine
