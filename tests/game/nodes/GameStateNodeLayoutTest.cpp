// The board screen's widgets against the screen's layout, on the real sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DrawPromise.h"
#include "WidgetTestFixture.h"
#include "effects/MainTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "model/Level.h"
#include "nodes/AdviceNode.h"
#include "nodes/ComplimentNode.h"
#include "nodes/CongratulationNode.h"
#include "nodes/CrystalNode.h"
#include "nodes/FameNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "nodes/LevelNode.h"
#include "nodes/MiravelNode.h"
#include "nodes/PowerNode.h"
#include "nodes/ProgressButtonNode.h"
#include "nodes/ProgressNode.h"
#include "services/AnalyticEvent.h"
#include "support/CaseName.h"

using TexturePacker::MainTexture;
using widget_test::WidgetTest;

namespace {

// Every test here starts from a fresh screen that is already attached to the scene and has run for
// one tick. The screen pointer is borrowed: the scene graph holds the node once addChild has run,
// so it must not be used after the screen leaves the scene.
class GameStateNodeLayoutTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        screen = GameStateNode::create();
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests use screen
        // without a null check of their own.
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        tick(1);
    }

    // Finds a background picture through the frame it shows. Frames are compared by address, so
    // the screen's sprite must hold the very object the cache hands out for that name. Only direct
    // children are searched, the first match wins, and null comes back when none matches.
    engine::Node* backgroundOf(const char* frame) const {
        const engine::SpriteFrame* wanted =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        for (engine::Node* child : screen->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // If the cache gave null for the name, a sprite without a frame would compare equal to
            // it; testing wanted rules that match out.
            if (sprite && wanted && sprite->getSpriteFrame() == wanted) {
                return sprite;
            }
        }
        return nullptr;
    }

    GameStateNode* screen = nullptr;
};

// One expected child. Exactly one of background and widget is filled: a non-null background
// selects the search by frame, otherwise widget is called, so a row with neither would throw
// std::bad_function_call.
struct Row {
    const char* name;
    const char* background;  // a background sprite's frame, or null for a widget
    std::function<engine::Node*(GameStateNode*)> widget;
    engine::Vec2 position;  // the visible origin is (0, 0) and the visible width 450
    int z;
    int tag;  // Node::INVALID_TAG when the screen sets none
};

class LayoutRowTest : public GameStateNodeLayoutTest, public ::testing::WithParamInterface<Row> {};

TEST_P(LayoutRowTest, EachChildStandsInItsPlaceAtItsDepth) {
    const Row& row = GetParam();
    engine::Node* child = row.background ? backgroundOf(row.background) : row.widget(screen);
    ASSERT_NE(child, nullptr) << row.name;
    EXPECT_EQ(child->getParent(), screen);
    EXPECT_EQ(child->getPosition(), row.position);
    EXPECT_EQ(child->getLocalZOrder(), row.z);
    if (row.tag != engine::Node::INVALID_TAG) {
        EXPECT_EQ(child->getTag(), row.tag);
    }
}

constexpr int NO_TAG = engine::Node::INVALID_TAG;

// The background pieces share x 225, half of the visible width of 450, so a row gives only the
// height and the depth.
Row backgroundRow(const char* name, const char* frame, float y, int z) {
    return Row{name, frame, nullptr, {225.0f, y}, z, NO_TAG};
}

// The getters return different node classes, so their member pointers differ in type. The template
// accepts each of them, and the lambda captures the pointer and converts the result to
// engine::Node*, the type that Row stores.
template <typename Getter>
Row widgetRow(const char* name, Getter getter, engine::Vec2 position, int z, int tag = NO_TAG) {
    return Row{
        name,     nullptr, [getter](GameStateNode* s) -> engine::Node* { return (s->*getter)(); },
        position, z,       tag};
}

// The depths decide what covers what: the buttons and the Miravel at 101 stand above the border
// pieces at 100, which in turn cover the Compliment, Advice and Congratulation widgets at 10.
// Progress stands at x 500, past the visible width, until its action brings it in.
INSTANTIATE_TEST_SUITE_P(
    Screen, LayoutRowTest,
    ::testing::Values(
        backgroundRow("BlueBottom", MainTexture::backgroundBlue_bottom, 200.0f, -1),
        backgroundRow("BlueMiddle", MainTexture::backgroundBlue_middle, 487.5f, -1),
        backgroundRow("BlueTop", MainTexture::backgroundBlue_top, 687.5f, 1),
        backgroundRow("BorderBottom", MainTexture::backgroundBorder_bottom, 200.0f, 100),
        backgroundRow("BorderTop", MainTexture::backgroundBorder_top, 600.0f, 100),
        backgroundRow("MiravelBackground", MainTexture::backgroundMiravel, 640.0f, 2),
        widgetRow("Grid", &GameStateNode::getGridNode, {0.0f, 0.0f}, 0),
        widgetRow("Fame", &GameStateNode::getFameNode, {0.0f, 515.0f}, 0),
        widgetRow("Miravel", &GameStateNode::getMiravelNode, {223.0f, 575.0f}, 101, 21),
        widgetRow("Progress", &GameStateNode::getProgressNode, {500.0f, 0.0f}, 0),
        widgetRow("Power", &GameStateNode::getPowerNode, {223.0f, 30.0f}, 101),
        widgetRow("Thriftbox", &GameStateNode::getCheatBonusNode, {83.0f, 30.0f}, 101, 25),
        widgetRow("Master", &GameStateNode::getUpgradeBonusNode, {367.0f, 30.0f}, 101, 29),
        widgetRow("Compliment", &GameStateNode::getComplimentNode, {0.0f, 0.0f}, 10),
        widgetRow("Advice", &GameStateNode::getAdviceNode, {0.0f, 0.0f}, 10),
        widgetRow("Congratulation", &GameStateNode::getCongratulationNode, {0.0f, 0.0f}, 10),
        widgetRow("WinGem", &GameStateNode::getWinCrystalNode, {0.0f, 0.0f}, 0)),
    CaseName());

// Arrival order decides which of two siblings of equal depth lies on top, for instance Grid and
// WinGem, both at depth 0.
TEST_F(GameStateNodeLayoutTest, ChildrenArriveInTheOrderOfTheLayout) {
    const std::vector<engine::Node*> expected = {
        backgroundOf(MainTexture::backgroundBlue_bottom),
        backgroundOf(MainTexture::backgroundMiravel),
        screen->getGridNode(),
        screen->getFameNode(),
        screen->getMiravelNode(),
        screen->getProgressNode(),
        screen->getPowerNode(),
        screen->getCheatBonusNode(),
        screen->getUpgradeBonusNode(),
        screen->getComplimentNode(),
        screen->getAdviceNode(),
        screen->getCongratulationNode(),
        screen->getWinCrystalNode(),
    };
    std::vector<engine::Node*> arrived;
    for (engine::Node* child : screen->getChildren()) {
        // Children outside the list are skipped, so other background pieces may sit anywhere among
        // these. A listed child that is missing leaves arrived shorter and fails the comparison
        // below.
        if (std::find(expected.begin(), expected.end(), child) != expected.end()) {
            arrived.push_back(child);
        }
    }
    EXPECT_EQ(arrived, expected);
}

TEST_F(GameStateNodeLayoutTest, TheBonusGroupButtonsCarryTheirPicturesAndEvents) {
    struct Button {
        ProgressButtonNode* node;
        const char* icon;
        const char* highlight;
        const char* gauge;
        const std::string& event;
    };
    for (const Button& b : {Button{screen->getCheatBonusNode(), MainTexture::buttonCheat,
                                   MainTexture::buttonCheat_highlight,
                                   MainTexture::buttonCheat_progress, EventType::CHEAT},
                            Button{screen->getUpgradeBonusNode(), MainTexture::buttonUpgrade,
                                   MainTexture::buttonUpgrade_highlight,
                                   MainTexture::buttonUpgrade_progress, EventType::UPGRADE}}) {
        auto* cache = engine::SpriteFrameCache::getInstance();
        EXPECT_EQ(b.node->getEventName(), b.event);
        EXPECT_EQ(static_cast<engine::Sprite*>(b.node->getIcon())->getSpriteFrame(),
                  cache->getSpriteFrameByName(b.icon));
        EXPECT_EQ(b.node->getHighlight()->getSpriteFrame(),
                  cache->getSpriteFrameByName(b.highlight));
        EXPECT_EQ(b.node->getGaugeRect(), cache->getSpriteFrameByName(b.gauge)->getRect());
    }
}

// The taps land on the positions the layout table gives for Thriftbox, Master and Miravel, so
// moving one of those buttons means changing both tests. The reports are expected in the order of
// the taps.
TEST_F(GameStateNodeLayoutTest, TheBoardButtonsAnswerTapsWithTheirEventsAndClicks) {
    tap(83.0f, 30.0f);
    tap(367.0f, 30.0f);
    tap(223.0f, 575.0f);
    EXPECT_EQ(count(EventType::CHEAT), 1);
    EXPECT_EQ(count(EventType::UPGRADE), 1);
    EXPECT_EQ(count(EventType::MIRAVEL), 1);
    const auto logged = reports();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].second, AnalyticEvent::CLICK_CHEAT);
    EXPECT_EQ(logged[1].second, AnalyticEvent::CLICK_UPGRADE);
    EXPECT_EQ(logged[2].second, AnalyticEvent::CLICK_MIRAVEL);
}

TEST_F(GameStateNodeLayoutTest, TheProgressViewWaitsOffToTheRight) {
    ProgressNode* track = screen->getProgressNode();
    EXPECT_GE(track->getPositionX(), 450.0f);
    // Parked, the track is skipped whole; on its way in it draws the part in sight; in view,
    // all of it, inside the box it promises.
    for (const auto& [type, position] : {std::pair{2, engine::Vec2{103.0f, 130.0f}},
                                         std::pair{11, engine::Vec2{343.0f, 475.0f}}}) {
        track->addLevelNode(LevelNode::create(Level::create(type)), position);
    }
    EXPECT_EQ(widget_test::quadsShownInFrame(*track), 0u);
    track->runAction(ProgressNode::initAppearAction(track));
    // With the track still beyond x 200, the last mark, 343 along it, is past 543 and so outside
    // the 450 wide view, while the first, at 103, has its centre in sight once x falls below 347.
    tickSeconds(0.3f);  // halfway: the first mark in sight, the last one not yet
    EXPECT_GT(track->getPositionX(), 200.0f);
    const std::size_t sliding = widget_test::quadsShownInFrame(*track);
    tickSeconds(0.35f);
    EXPECT_EQ(track->getPosition(), (engine::Vec2{0.0f, 0.0f}));
    const std::size_t shown = widget_test::quadsShownInFrame(*track);
    EXPECT_GT(sliding, 0u);
    EXPECT_LT(sliding, shown);
    EXPECT_TRUE(widget_test::drawsInsideItsPromise(*track));
    // The recording renderer takes the draws of a plain visit, started from the parent's
    // transform. Equal counts show that nothing is skipped once the track is in view.
    miravel::test::RecordingRenderer everything;
    track->visit(everything, track->getParent()->getNodeToWorldTransform(), 0);
    EXPECT_EQ(shown, everything.draws.size());
}

}  // namespace
