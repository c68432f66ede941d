/*
 * Looks textures up in one hash map and makes a missing one through Texture2D, storing files under
 * their resolved full path and images under a key the caller picks. The map holds counted
 * references, while callers get plain pointers. Access goes through getInstance, which also hooks
 * two listeners to the current director: one empties the map, the other keeps the entries but
 * makes their textures drop their GL objects.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Before the game's own listeners: textures are gone or stale by the time they run.
constexpr int LISTENER_PRIORITY = -100;
}  // namespace

TextureCache* TextureCache::getInstance() {
    TextureCache* cache = &EngineContext::getInstance().getTextureCache();
    cache->listenToDirector();
    return cache;
}

void TextureCache::listenToDirector() {
    // A purge removes every listener after posting the reset, and a new director comes with
    // a new dispatcher: register again whenever ours is no longer registered.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Without a dispatcher nothing is registered yet; the next getInstance call tries again.
    if (!dispatcher) {
        return;
    }
    if (!resetListener_ || !resetListener_->isRegistered()) {
        resetListener_ = EventListenerCustom::create(Director::EVENT_RESET,
                                                     [this](EventCustom*) { removeAllTextures(); });
        dispatcher->addEventListenerWithFixedPriority(resetListener_.get(), LISTENER_PRIORITY);
    }
    if (!recreatedListener_ || !recreatedListener_->isRegistered()) {
        recreatedListener_ = EventListenerCustom::create(
            Director::EVENT_RENDERER_RECREATED, [this](EventCustom*) { forgetGLObjects(); });
        dispatcher->addEventListenerWithFixedPriority(recreatedListener_.get(), LISTENER_PRIORITY);
    }
}

std::string TextureCache::quietFullPath(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    // The old setting is put back afterwards, so a caller that had already turned the notice off
    // keeps it off.
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    std::string fullPath = files->fullPathForFilename(name);
    files->setPopupNotify(notify);
    return fullPath;
}

// Looks twice: first under the text as given, which finds full paths and image keys without a file
// search, then under the resolved path. If "a.png" resolves to "/res/a.png", a second request for
// "a.png" misses the first lookup and hits the second.
Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        engine::log("TextureCache: no file name given");
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second.get();
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        engine::log("TextureCache: cannot find '%s'", path.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(fullPath); it != textures_.end()) {
        return it->second.get();
    }
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (!texture) {
        return nullptr;  // Texture2D said why
    }
    // Stored under the full path alone, so different names for one file share an entry. A failed
    // load stores nothing, and a later call tries the file again.
    textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image image, const std::string& key) {
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    // An empty image returns before the map is touched, so an older texture under this key stays.
    if (!texture) {
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::addDecodedFile(const std::string& fullPath, Image pixels) {
    if (auto it = textures_.find(fullPath); it != textures_.end()) {
        // The result is ignored because the cached texture is the one to return whether or not it
        // took the pixels.
        it->second->takeDecodedPixels(std::move(pixels));
        return it->second.get();
    }
    Texture2D* texture = Texture2D::createWithDecodedFile(fullPath, std::move(pixels));
    // A null is never stored, which lets the loops over the map dereference every entry unchecked.
    if (texture) {
        textures_[fullPath] = texture;
    }
    return texture;
}

std::vector<Texture2D*> TextureCache::getTextures() const {
    std::vector<Texture2D*> textures;
    textures.reserve(textures_.size());
    for (const auto& [key, texture] : textures_) {
        textures.push_back(texture.get());
    }
    return textures;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    // An empty key is still looked up as it stands, since an image may be cached under it, but it
    // is not resolved as a file name.
    if (it == textures_.end() && !key.empty()) {
        it = textures_.find(quietFullPath(key));
    }
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Erasing invalidates the iterator, so the walk continues from the one erase returns.
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // An exact match wins; the name is resolved to a path only when nothing was erased.
    if (textures_.erase(key) == 0 && !key.empty()) {
        textures_.erase(quietFullPath(key));
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::forgetGLObjects() {
    for (auto& [key, texture] : textures_) {
        texture->forgetGLObjects();
    }
}

}  // namespace engine
