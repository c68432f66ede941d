#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AsyncFileWriter;
class AutoreleasePool;
class Director;
class FileUtils;
class SpriteFrameCache;
class TextureCache;

/// Owns the engine's process-wide objects and is the one way back to a blank engine.
///
/// The director, the file utilities and the file writer, the sprite-frame and texture caches
/// and the autorelease pool live here; their `getInstance()` functions are accessors of this
/// context. The audio engine, the random source and the font cache are static facades over state of
/// their own, which `reset` puts back as well. Code built on the engine takes part in the reset
/// through hooks, so the engine never needs to know it.
///
/// Made on first use and never destroyed: objects released during static destruction may still
/// reach for the director or the pool.
class EngineContext {
public:
    using ResetHook = std::function<void()>;

    static EngineContext& getInstance();

    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The director, made on first use (again after a reset).
    Director& getDirector();
    /// True while a director exists: from the first `getDirector` until the next reset.
    bool hasDirector() const { return director_ != nullptr; }
    FileUtils& getFileUtils() { return *files_; }
    AsyncFileWriter& getFileWriter() { return *fileWriter_; }
    SpriteFrameCache& getSpriteFrameCache() { return *spriteFrames_; }
    TextureCache& getTextureCache() { return *textures_; }
    AutoreleasePool& getAutoreleasePool() { return *pool_; }

    /// Back to the engine a new process finds, in this order: the director purges (its reset
    /// event reaches every listener while everything is still in place; the scene exits, the
    /// view closes); the file writer's queued writes land and their results are dropped; the
    /// hooks run, in the order they were added; the sound device closes;
    /// the frame, texture and font caches empty; the pool drains; the director is deleted (a
    /// new one comes with the next use); the file utilities take their default root, search
    /// path, writable path and notices again; the random source forgets its seed.
    /// Left alone: the texture key and the GL context attributes, which the platform sets
    /// once per process, and the log handler. A reset asked for during a reset does nothing.
    void reset();

    /// Adds a step to every later reset (see above for when it runs); the number it returns
    /// takes it out again.
    std::size_t addResetHook(ResetHook hook);
    void removeResetHook(std::size_t id);

private:
    EngineContext();
    ~EngineContext();

    // Deleted by hand in `reset`: while it is being deleted, what its last drain releases
    // may still ask for it (and must get it, not a new one).
    Director* director_ = nullptr;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<AsyncFileWriter> fileWriter_;
    std::unique_ptr<SpriteFrameCache> spriteFrames_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<AutoreleasePool> pool_;
    std::vector<std::pair<std::size_t, ResetHook>> hooks_;
    std::size_t nextHookId_ = 1;
    bool resetting_ = false;
};

}  // namespace engine
