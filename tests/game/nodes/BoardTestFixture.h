/*
 * Gives board tests a running scene without a real window, with frames and touches driven by hand
 * and posted events recorded by name. SetUp builds in order: a purged director gets its view, the
 * sprite frames are cached, the scene runs for one frame, and the listeners come last. A test then
 * sends touches through the view, advances time with tick and asks count how often an event was
 * posted. TearDown drops the fixture's references before it resets the engine context.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineContext.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/platform/ResolutionPolicy.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace board_test {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float WIDTH = 450.0f;
constexpr float HEIGHT = 800.0f;

/// A running scene on a headless 450 × 800 view, the board's frames in the sprite-frame
/// cache (an in-memory sheet), and a record of the custom events the board posts.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = engine::Director::getInstance();
        // The director is a shared singleton, so whatever an earlier test left in it goes before
        // the new view is attached.
        director->purge();
        view = engine::GLViewHeadless::create("board test", WIDTH, HEIGHT);
        // Frame and design size are both 450 × 800, so one design unit is one pixel and the touch
        // helpers need only flip y: 300 from the bottom becomes 500 from the top.
        view->setDesignResolutionSize(WIDTH, HEIGHT, engine::ResolutionPolicy::FIXED_WIDTH);
        director->setOpenGLView(view.get());
        // All names get the same 85 × 85 corner of one plain white sheet but a frame object each,
        // so tests can tell frames apart by identity, not by their pixels.
        sheet = engine::Texture2D::createWithImage(engine::Image(512, 512, 0xffffffffu));
        for (const std::string& name : frameNames()) {
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(sheet.get(), engine::Rect{{0, 0}, {85, 85}}), name);
        }
        scene = engine::Scene::create();
        director->runWithScene(scene.get());
        // This frame passes before the listeners exist, so nothing posted while the scene starts
        // gets into the record.
        tick(1);
        for (const std::string& name : recordedEvents()) {
            auto* listener = engine::EventListenerCustom::create(
                name, [this](engine::EventCustom* e) { events.push_back(e->getEventName()); });
            // A fixed-priority listener isn't tied to a node and doesn't go away with the scene.
            // It is kept in the list so that TearDown can remove it.
            director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
            listeners.emplace_back(listener);
        }
    }

    void TearDown() override {
        // Each callback writes into this fixture's events through its captured pointer, so the
        // listeners must be off the dispatcher before the fixture is destroyed.
        for (auto& listener : listeners) {
            director->getEventDispatcher()->removeEventListener(listener.get());
        }
        listeners.clear();
        scene = nullptr;
        sheet = nullptr;
        view = nullptr;
        engine::EngineContext::getInstance().reset();
    }

    static std::vector<std::string> frameNames() {
        std::vector<std::string> names = {"grid/grid", "grid/selector", "grid/disabler"};
        for (int i = 1; i <= 12; ++i) {
            // Numbers are padded to two digits: 1 gives "crystal/01/crystal" and 12 gives
            // "crystal/12/crystal".
            names.push_back((i < 10 ? "crystal/0" : "crystal/") + std::to_string(i) + "/crystal");
        }
        return names;
    }

    // An event that isn't listed here counts as 0 however often it is posted, so a test that needs
    // another name must add it.
    static std::vector<std::string> recordedEvents() {
        return {"game_step",  "select_crystal", "remove_running_action",
                "play_audio", "game_suspend",   "game_resume"};
    }

    // dt is the length of each frame, not of the whole run: tick(60) passes about one second,
    // while tick(1, 0.5f) is a single long step.
    void tick(int frames, float dt = FRAME) {
        for (int i = 0; i < frames; ++i) {
            director->mainLoop(dt);
        }
    }

    /// Touches in design units (y up); the view turns them into frame pixels (y down).
    void touchBegan(int id, float x, float y) { view->handleTouchBegan(id, x, HEIGHT - y); }
    void touchMoved(int id, float x, float y) { view->handleTouchMoved(id, x, HEIGHT - y); }
    void touchEnded(int id, float x, float y) { view->handleTouchEnded(id, x, HEIGHT - y); }
    // Press and release come with no frame between them, so nothing that waits for a tick happens
    // during the touch.
    void tap(int id, float x, float y) {
        touchBegan(id, x, y);
        touchEnded(id, x, y);
    }

    int count(const std::string& name) const {
        // The fixture never clears the record between SetUp and the end of a test, so this is a
        // running total unless the test empties events itself.
        int n = 0;
        for (const std::string& e : events) {
            n += e == name ? 1 : 0;
        }
        return n;
    }

    engine::Director* director = nullptr;
    engine::RefPtr<engine::GLViewHeadless> view;
    engine::RefPtr<engine::Texture2D> sheet;
    engine::RefPtr<engine::Scene> scene;
    std::vector<engine::RefPtr<engine::EventListenerCustom>> listeners;
    std::vector<std::string> events;
};

}  // namespace board_test
