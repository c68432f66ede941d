#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class EventListenerCustom;

/// The process-wide textures by key (the full path of their file), so each file is loaded
/// once however many sprites show it.
///
/// Emptied on the director's reset event, so a game booted again in the same process
/// starts from nothing; on "event_renderer_recreated" every texture forgets its GL objects
/// and uploads again on next use.
class TextureCache {
public:
    static TextureCache* getInstance();

    /// The texture of a PNG or `.pvr.ccz` file, found through the file search paths; the
    /// cached one when it was loaded before. Null, with a log line, when the file is
    /// missing or cannot be a texture (a container that the texture key does not open).
    Texture2D* addImage(const std::string& path);
    /// Caches a texture of an in-memory image under `key` (replacing any older one).
    Texture2D* addImage(Image image, const std::string& key);
    /// The texture of the file at `fullPath` from pixels decoded ahead (`TextureLoader`): the
    /// texture cached for that path takes them when it still needs them; without one, a new
    /// texture of the file is cached. Returns the cached texture.
    Texture2D* addDecodedFile(const std::string& fullPath, Image pixels);
    /// The cached texture of `key` (a full path, or a name that resolves to one), or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    /// Every cached texture, in no particular order.
    std::vector<Texture2D*> getTextures() const;

    /// Every cached texture drops its GL objects (the context that held them is gone).
    void forgetGLObjects();

private:
    friend class EngineContext;
    TextureCache() = default;
    void listenToDirector();
    /// The full path of `name` without the missing-file notice (a key need not be a file).
    static std::string quietFullPath(const std::string& name);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    RefPtr<EventListenerCustom> resetListener_;
    RefPtr<EventListenerCustom> recreatedListener_;
};

}  // namespace engine
