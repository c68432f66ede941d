#include "engine/base/EngineContext.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AsyncFileWriter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

EngineContext& EngineContext::getInstance() {
    static EngineContext* context = new EngineContext();
    return *context;
}

EngineContext::EngineContext()
    : files_(new FileUtils()),
      fileWriter_(new AsyncFileWriter()),
      spriteFrames_(new SpriteFrameCache()),
      textures_(new TextureCache()),
      pool_(new AutoreleasePool()) {}

EngineContext::~EngineContext() = default;

Director& EngineContext::getDirector() {
    if (!director_) {
        director_ = new Director();
    }
    return *director_;
}

void EngineContext::reset() {
    if (resetting_) {
        return;
    }
    resetting_ = true;
    if (director_) {
        director_->purge();
    }
    // The last saves land (with whatever faults a test set still in force), and what became
    // of them is of no use to the next game.
    fileWriter_->flush();
    fileWriter_->takeResults();
    // A copy: a hook may add or remove hooks.
    const auto hooks = hooks_;
    for (const auto& [id, hook] : hooks) {
        hook();
    }
    // The sound engine's tick and listener live on the director: it closes before that goes.
    AudioEngine::end();
    spriteFrames_->removeSpriteFrames();
    textures_->removeAllTextures();
    BMFontConfiguration::purgeCache();
    pool_->drain();
    if (Director* director = director_) {
        delete director;
        director_ = nullptr;
    }
    files_->restoreDefaults();
    Random::reset();
    resetting_ = false;
}

std::size_t EngineContext::addResetHook(ResetHook hook) {
    const std::size_t id = nextHookId_++;
    hooks_.emplace_back(id, std::move(hook));
    return id;
}

void EngineContext::removeResetHook(std::size_t id) {
    std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
