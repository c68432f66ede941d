#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TextureKey.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "effects/CrystalTexture.h"
#include "effects/MainTexture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/ResolutionPolicy.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/PlatformDirector.h"
#include "support/FakePlatformBackend.h"

namespace widget_test {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float WIDTH = 450.0f;
constexpr float HEIGHT = 800.0f;

/// One custom event as a listener saw it, with the payload read while it was alive.
struct Posted {
    std::string name;
    void* userData = nullptr;
    std::string text;       // the value of an `EventData<std::string>` payload (sounds)
    int analyticCalls = 0;  // analytic reports made before this event was posted
};

/// A running scene on a headless 450 × 800 view with the game's real sheets and fonts (the
/// mdpi bucket the build made), a recording platform side, and a record of the custom events
/// the widgets post. Touches and times are in design units and game seconds.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        const std::string root = std::string(MIRAVEL_BINARY_DIR) + "/assets";
        files->setDefaultResourceRootPath(root);
        files->setSearchPaths({root});
        files->addSearchPath("mdpi");
        // Every widget test reads the built sheets and fonts; without them it says so here
        // instead of failing on a missing label somewhere further on.
        ASSERT_FALSE(files->fullPathForFilename("zantroke_28.fnt").empty())
            << "the assets have not been built into " << root;
        ASSERT_FALSE(files->fullPathForFilename("tidewell_0.plist").empty());
        engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
        engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
        engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
        engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);

        fake = std::make_shared<FakePlatformBackend>();
        PlatformDirector::setBackend(fake);

        director = engine::Director::getInstance();
        director->purge();
        view = engine::GLViewHeadless::create("widget test", WIDTH, HEIGHT);
        view->setDesignResolutionSize(WIDTH, HEIGHT, engine::ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view.get());
        director->setContentScaleFactor(1.0f);
        TexturePacker::MainTexture::addSpriteFramesToCache();
        TexturePacker::CrystalTexture::addSpriteFramesToCache();
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
        tick(1);
        for (const std::string& name : recordedEvents()) {
            auto* listener =
                engine::EventListenerCustom::create(name, [this](engine::EventCustom* e) {
                    Posted posted{
                        e->getEventName(), e->getUserData(), {}, fake->countCalls("logEvent")};
                    if (e->getEventName() == EventType::PLAY_AUDIO && e->getUserData()) {
                        posted.text =
                            static_cast<EventData<std::string>*>(e->getUserData())->getValue();
                    }
                    events.push_back(posted);
                });
            director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
            listeners.emplace_back(listener);
        }
    }

    void TearDown() override {
        for (auto& listener : listeners) {
            director->getEventDispatcher()->removeEventListener(listener.get());
        }
        listeners.clear();
        for (auto& catcher : catchers) {
            director->getEventDispatcher()->removeEventListener(catcher.get());
        }
        catchers.clear();
        scene = nullptr;
        view = nullptr;
        engine::EngineContext::getInstance().reset();
    }

    static std::vector<std::string> recordedEvents() {
        return {EventType::PLAY_AUDIO,     EventType::REMOVE_RUNNING_ACTION,
                EventType::FAME_MOVE_LEFT, EventType::FAME_MOVE_RIGHT,
                EventType::MIRAVEL,        EventType::CHEAT,
                EventType::UPGRADE,        EventType::REMOVE_BEST_CRYSTAL,
                EventType::MODAL_CLOSE,    "widget_tapped"};
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director->mainLoop(FRAME);
        }
    }
    /// Whole frames covering at least `seconds` of game time.
    void tickSeconds(float seconds) { tick(static_cast<int>(seconds / FRAME + 0.999f)); }

    /// Touches in design units (y up); the view turns them into frame pixels (y down).
    void touchBegan(float x, float y, int id = 1) { view->handleTouchBegan(id, x, HEIGHT - y); }
    void touchMoved(float x, float y, int id = 1) { view->handleTouchMoved(id, x, HEIGHT - y); }
    void touchEnded(float x, float y, int id = 1) { view->handleTouchEnded(id, x, HEIGHT - y); }
    void touchCancelled(float x, float y, int id = 1) {
        view->handleTouchCancelled(id, x, HEIGHT - y);
    }
    void tap(float x, float y, int id = 1) {
        touchBegan(x, y, id);
        touchEnded(x, y, id);
    }

    int count(const std::string& name) const {
        int n = 0;
        for (const Posted& e : events) {
            n += e.name == name ? 1 : 0;
        }
        return n;
    }
    const Posted* last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }

    /// A listener below every widget (priority 100) that counts the touches reaching it.
    engine::EventListenerTouchOneByOne* addTouchCatcher(int* began) {
        auto* catcher = engine::EventListenerTouchOneByOne::create();
        catcher->onTouchBegan = [began](engine::Touch*, engine::Event*) {
            ++*began;
            return true;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(catcher, 100);
        catchers.emplace_back(catcher);
        return catcher;
    }

    /// The analytic reports (category, event) in order.
    std::vector<std::pair<std::string, std::string>> reports() const {
        std::vector<std::pair<std::string, std::string>> result;
        for (const auto& call : fake->getCalls("logEvent")) {
            result.emplace_back(call.arguments.at(0), call.arguments.at(1));
        }
        return result;
    }

    engine::Director* director = nullptr;
    engine::RefPtr<engine::GLViewHeadless> view;
    engine::RefPtr<engine::Scene> scene;
    std::shared_ptr<FakePlatformBackend> fake;
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners;
    std::vector<engine::RefPtr<engine::EventListenerTouchOneByOne>> catchers;
    std::vector<Posted> events;
};

}  // namespace widget_test
