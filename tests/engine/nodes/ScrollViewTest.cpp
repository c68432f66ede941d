/*
 * Drives a ScrollView through the director's event dispatcher and main loop and checks where its
 * inner container ends up. The fixture puts a 330 × 495 view into a running scene; tests then
 * enlarge the content, send touches or wheel turns in world coordinates and read the container's
 * y. That y runs from view height minus content height, where the top shows, up to 0, where the
 * bottom shows. Drawing is checked through a renderer that records clip and quad commands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ScrollView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

/// Records clip and quad commands in the order they arrive.
class RecordingRenderer : public Renderer {
public:
    // `clip` carries a value only for PUSH_CLIP, `quads` and `texture` only for QUADS; otherwise
    // they are left empty.
    struct Command {
        enum Kind { PUSH_CLIP, POP_CLIP, QUADS } kind;
        Rect clip;
        std::size_t quads = 0;
        Texture2D* texture = nullptr;
    };
    // Starting afresh here leaves just the latest frame, so a test can run the main loop again and
    // still index from 0.
    void beginFrame(const Rect&) override { commands.clear(); }
    void endFrame() override {}
    void drawQuads(const Quad*, std::size_t count, Texture2D* texture, GLProgramState*,
                   const BlendFunc&) override {
        commands.push_back({Command::QUADS, Rect(), count, texture});
    }
    void pushClipRect(const Rect& rect) override { commands.push_back({Command::PUSH_CLIP, rect}); }
    void popClipRect() override { commands.push_back({Command::POP_CLIP, Rect()}); }
    bool isDrawing() const override { return true; }
    std::vector<Command> commands;
};

/// A node that draws one quad, to see where the content's drawing lands.
class QuadNode : public Node {
public:
    static QuadNode* create() {
        auto* node = new QuadNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Ignores the transform and sends a default quad: what counts is the command's place between
    // the clip commands, not its coordinates.
    void draw(Renderer& renderer, const AffineTransform&, std::uint32_t) override {
        renderer.drawQuad(Quad{}, nullptr, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
};

// Keeps the view in a running scene and plays the finger. press() makes the Touch that move() and
// release() need, so it comes first.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        scene = Scene::create();
        // A panel-like view: 330 × 495, anchored in its middle at (225, 400) of the world, so
        // its world rectangle is x 60…390, y 152.5…647.5.
        view = ScrollView::create();
        view->setContentSize(Size{330, 495});
        view->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        view->setPosition(225, 400);
        // Off by default, so drawing tests see the content alone until they switch the bar on.
        view->setScrollBarEnabled(false);
        scene->addChild(view);
        director->runWithScene(scene);
        // Runs one frame, so events sent by a test meet a scene that has already been through the
        // loop.
        director->mainLoop(DT);
    }
    void TearDown() override {
        // Gives up the reference each Touch got from `new` in press(). Until then a Touch stays
        // usable, even after its ENDED event.
        for (Touch* touch : touches) {
            touch->release();
        }
        EngineContext::getInstance().reset();
    }

    void dispatch(EventTouch::EventCode code, Touch* touch) {
        EventTouch event(code, {touch});
        director->getEventDispatcher()->dispatchEvent(&event);
    }
    Touch* press(float x, float y) {
        auto* touch = new Touch();
        touches.push_back(touch);
        // Ids count from 1 in order of pressing, as the touch is already in the vector; no two
        // touches of a test share one.
        touch->setTouchInfo(static_cast<int>(touches.size()), Vec2{x, y});
        dispatch(EventTouch::EventCode::BEGAN, touch);
        return touch;
    }
    void move(Touch* touch, float x, float y) {
        // The touch must move before the event goes out, since listeners read the position from
        // it.
        touch->moveTo(Vec2{x, y});
        dispatch(EventTouch::EventCode::MOVED, touch);
    }
    // Lifts the finger only; the Touch object itself is freed in TearDown.
    void release(Touch* touch) { dispatch(EventTouch::EventCode::ENDED, touch); }

    static constexpr float DT = 1.0f / 60.0f;
    Director* director = nullptr;
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    std::vector<Touch*> touches;
};

TEST_F(ScrollViewTest, ContentIsNeverSmallerThanTheViewAndStartsAtTheTop) {
    EXPECT_EQ(view->getInnerContainerSize(), (Size{330, 495}));
    // Both sides are below the view's, so each is raised: 100 to 330 and 400 to 495. The scroll
    // range is then empty and y is 0.
    view->setInnerContainerSize(Size{100, 400});
    EXPECT_EQ(view->getInnerContainerSize(), (Size{330, 495}));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);

    // Growing keeps the top edge in place: the view still shows the content's top.
    view->setInnerContainerSize(Size{330, 1950});
    // At y = 495 − 1950 = −1455 the content's top edge lies at −1455 + 1950 = 495, the view's top.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 495 - 1950);
    // The fraction counts from the top down: 0 at y −1455 and 1 at y 0.
    EXPECT_FLOAT_EQ(view->getScrolledPercent(), 0);
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_FLOAT_EQ(view->getScrolledPercent(), 1);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -1455);

    // Children added to the view are content.
    auto* row = Node::create();
    view->addChild(row, 1, 42);
    // The view passes children on to its container, so they are looked up there, and removeChild
    // on the view has to reach there too.
    EXPECT_EQ(row->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByTag(42), row);
    view->removeChild(row);
    EXPECT_EQ(view->getInnerContainer()->getChildByTag(42), nullptr);
}

TEST_F(ScrollViewTest, OffsetsAreClampedToTheScrollRange) {
    view->setInnerContainerSize(Size{330, 1000});
    const float top = 495 - 1000;
    struct Case {
        float requested;
        float expected;
    };
    // The range is −505 to 0. The cases take both ends exactly, a value between them that must
    // stay as it is, and values just and far beyond.
    const Case cases[] = {{0, 0}, {100, 0}, {-200, -200}, {top, top}, {top - 1, top}, {-1e9f, top}};
    for (const Case& c : cases) {
        view->setInnerContainerPosition(Vec2{165, c.requested});
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, c.expected) << c.requested;
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 165) << "x is the caller's";
    }
    view->jumpToTop();
    // A positive step raises the content towards its bottom. Here −505 − 10 = −515 is pulled back
    // to −505, and below −505 + 10000 is cut to 0.
    view->scrollBy(-10);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top) << "no bounce past the top";
    view->scrollBy(10000);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0) << "no bounce past the bottom";

    // Content that fits cannot move at all.
    view->setInnerContainerSize(Size{330, 495});
    // Content as high as the view makes both ends of the range 0, so a step of 50 is cut to
    // nothing.
    view->scrollBy(50);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollViewTest, DragsFollowTheFingerOnceBeyondTheThreshold) {
    view->setInnerContainerSize(Size{330, 1000});
    const float top = -505;
    Touch* touch = press(200, 300);
    EXPECT_FALSE(view->isDragging());
    move(touch, 201, 303);  // a tap's jitter moves nothing
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top);
    EXPECT_FALSE(view->isDragging());
    move(touch, 201, 310);  // 10 up from the start: the content catches up at once
    EXPECT_TRUE(view->isDragging());
    // Counted from the press at y 300, not from the last event at 303, which would give only 7.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 10);
    move(touch, 201, 400);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 100);
    move(touch, 201, 380);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 80);
    move(touch, 201, 10000);  // far past the end: clamped, no bounce
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    move(touch, 201, 9990);  // turning back moves at once
    // The step of −10 is added to the clamped position. Measured from the press instead, the
    // content would stay at 0 until the finger was back below y 805.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -10);
    release(touch);
    EXPECT_FALSE(view->isDragging());
    // No inertia: nothing moves after the release.
    director->mainLoop(DT);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -10);
}

TEST_F(ScrollViewTest, DragsAreMeasuredInTheViewsOwnScale) {
    view->setInnerContainerSize(Size{330, 1000});
    view->setScale(0.5f);  // world rectangle now x 142.5…307.5, y 276.25…523.75
    Touch* touch = press(200, 300);
    move(touch, 200, 320);  // 20 world units are 40 of the view's
    // 20 / 0.5 = 40; without the division by the scale the container would stop at −485.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -505 + 40);
    release(touch);
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideAShownViewAndSwallowsNone) {
    view->setInnerContainerSize(Size{330, 1000});
    // A listener behind the view, like the panel buttons: it must see every touch too.
    int behindBegan = 0;
    int behindEnded = 0;
    auto* behind = EventListenerTouchOneByOne::create();
    // This listener swallows what it claims, yet the view still scrolls below, so the view must
    // get its touches first.
    behind->setSwallowTouches(true);
    behind->onTouchBegan = [&](Touch*, Event*) {
        ++behindBegan;
        return true;
    };
    behind->onTouchEnded = [&](Touch*, Event*) { ++behindEnded; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 2);

    // Just inside the view's bottom left corner at (60, 152.5).
    Touch* inside = press(70, 160);
    EXPECT_EQ(behindBegan, 1);
    move(inside, 70, 200);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -505 + 40);
    release(inside);
    EXPECT_EQ(behindEnded, 1);

    const Vec2 before = view->getInnerContainerPosition();
    Touch* outside = press(50, 300);  // left of the view
    move(outside, 50, 400);
    EXPECT_EQ(view->getInnerContainerPosition(), before);
    release(outside);

    // A hidden panel's view (or one whose ancestor is hidden) does not scroll.
    auto* holder = Node::create();
    scene->addChild(holder);
    // Holds the view between leaving the scene and joining `holder`; without it the removal could
    // drop the last reference and destroy the view.
    RefPtr<ScrollView> keep = view;
    view->removeFromParentAndCleanup(false);
    holder->addChild(view);
    // The view's own flag stays true, so it has to look at its ancestors to know that it is not
    // shown.
    holder->setVisible(false);
    Touch* hidden = press(200, 300);
    move(hidden, 200, 400);
    EXPECT_EQ(view->getInnerContainerPosition(), before);
    release(hidden);

    holder->setVisible(true);
    view->setTouchEnabled(false);
    Touch* disabled = press(200, 300);
    move(disabled, 200, 400);
    EXPECT_EQ(view->getInnerContainerPosition(), before);
    release(disabled);
    // One for each press: inside, outside, hidden and disabled. The view kept none of them from
    // the listener behind.
    EXPECT_EQ(behindBegan, 4);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderThePointerAndNothingBehindIt) {
    view->setInnerContainerSize(Size{330, 1000});
    const float top = -505;
    int behind = 0;
    auto* listener = EventListenerMouse::create();
    listener->onMouseScroll = [&behind](EventMouse*) { ++behind; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
    auto wheel = [this](float x, float y, float notches) {
        EventMouse event(Vec2{x, y}, notches);
        director->getEventDispatcher()->dispatchEvent(&event);
    };

    wheel(200, 300, -1.5f);  // towards the user: the content moves up, what is below shows
    // The sign turns round: −1.5 notches raise y by 1.5 steps, and the following +1 takes one step
    // back, leaving 0.5.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 1.5f * ScrollView::WHEEL_STEP);
    wheel(200, 300, 1.0f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 0.5f * ScrollView::WHEEL_STEP);
    wheel(200, 300, 100.0f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top) << "clamped at the top";
    // Covers all three turns so far, including the last, which was cut short at the top.
    EXPECT_EQ(behind, 0) << "a turn the view took goes no further";

    wheel(50, 300, -1.0f);  // beside the view: not its turn
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top);
    EXPECT_EQ(behind, 1);
    // Visibility and touch are switched off one at a time, so either alone must let the turn
    // through to the listener behind.
    view->setVisible(false);
    wheel(200, 300, -1.0f);
    EXPECT_EQ(behind, 2);
    view->setVisible(true);
    view->setTouchEnabled(false);
    wheel(200, 300, -1.0f);
    EXPECT_EQ(behind, 3);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top);
}

TEST_F(ScrollViewTest, ScrollBarShowsOnlyForTallerContent) {
    view->setScrollBarEnabled(true);
    // Enabling the bar is not enough to show it: the content must also be taller than the view.
    // Until then its rectangle has no size.
    EXPECT_FALSE(view->isScrollBarVisible()) << "content that fits needs no bar";
    EXPECT_EQ(view->getScrollBarRect().size, (Size{0, 0}));

    view->setInnerContainerSize(Size{330, 990});
    ASSERT_TRUE(view->isScrollBarVisible());
    // Half of the content shows: the bar is half the view high, at the top.
    Rect bar = view->getScrollBarRect();
    // The length is the view's height times the part that shows: 495 × 495 / 990 = 247.5.
    EXPECT_FLOAT_EQ(bar.size.height, 247.5f);
    EXPECT_FLOAT_EQ(bar.getMaxY(), 495);
    EXPECT_FLOAT_EQ(bar.getMaxX(), 330 - ScrollView::SCROLL_BAR_MARGIN);
    view->jumpToBottom();
    bar = view->getScrollBarRect();
    // The rectangle is in the view's own coordinates; in world coordinates the lower edge would be
    // at 152.5.
    EXPECT_FLOAT_EQ(bar.getMinY(), 0);

    view->setScrollBarEnabled(false);
    EXPECT_FALSE(view->isScrollBarVisible());
}

TEST_F(ScrollViewTest, ContentIsDrawnInsideTheViewsClipRectangle) {
    view->setInnerContainerSize(Size{330, 990});
    view->getInnerContainer()->addChild(QuadNode::create());
    auto owned = std::make_unique<RecordingRenderer>();
    // Kept for reading the commands, since the director takes ownership on the next line.
    RecordingRenderer* renderer = owned.get();
    director->setRenderer(std::move(owned));

    director->mainLoop(DT);
    // Push, the content's quad and pop: neither the scene nor the view itself adds a command of
    // its own.
    ASSERT_EQ(renderer->commands.size(), 3u);
    EXPECT_EQ(renderer->commands[0].kind, RecordingRenderer::Command::PUSH_CLIP);
    // Refers into `commands`, which the next beginFrame clears, so it must not be used after the
    // second mainLoop. Its values are world coordinates: 225 − 330 / 2 = 60 and 400 − 495 / 2 =
    // 152.5.
    const Rect& clip = renderer->commands[0].clip;
    EXPECT_FLOAT_EQ(clip.getMinX(), 60);
    EXPECT_FLOAT_EQ(clip.getMinY(), 152.5f);
    EXPECT_FLOAT_EQ(clip.size.width, 330);
    EXPECT_FLOAT_EQ(clip.size.height, 495);
    EXPECT_EQ(renderer->commands[1].kind, RecordingRenderer::Command::QUADS);
    EXPECT_EQ(renderer->commands[2].kind, RecordingRenderer::Command::POP_CLIP);

    // With the bar on, it is drawn last, over the content, still inside the clip.
    view->setScrollBarEnabled(true);
    director->mainLoop(DT);
    ASSERT_EQ(renderer->commands.size(), 4u);
    // Index 1 is still the content's quad; the bar slips in between it and the pop, which moves to
    // index 3.
    EXPECT_EQ(renderer->commands[2].kind, RecordingRenderer::Command::QUADS);
    EXPECT_EQ(renderer->commands[2].texture, nullptr) << "a plain coloured quad";
    EXPECT_EQ(renderer->commands[3].kind, RecordingRenderer::Command::POP_CLIP);
}

}  // namespace
