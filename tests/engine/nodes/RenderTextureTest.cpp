/*
 * Checks render textures without a GPU: their sizes, the sprite that shows them, the begin and end
 * commands they submit and the calls they refuse. Commands are observed through a
 * RecordingRenderer that is either handed to the director or passed straight to the node. Tests
 * change the shared Director, so the fixture resets the engine context after each one.
 */
#include "engine/nodes/RenderTexture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "RecordingRenderer.h"
#include "engine/base/EngineContext.h"
#include "engine/scene/Director.h"
#include "support/LogCapture.h"

using engine::Director;
using engine::RenderTexture;
using engine::Size;
using miravel::test::RecordingRenderer;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    void TearDown() override { engine::EngineContext::getInstance().reset(); }
};

}  // namespace

TEST_F(RenderTextureTest, TextureIsTheDesignSizeTimesTheContentScale) {
    Director::getInstance()->setContentScaleFactor(2.0f);
    RenderTexture* rt = RenderTexture::create(100, 60);
    ASSERT_NE(rt, nullptr);
    // Pixels are scaled, 100 × 2 = 200 and 60 × 2 = 120, while the node and its sprite keep their
    // size in design units.
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 200);
    EXPECT_EQ(rt->getTexture()->getPixelsHigh(), 120);
    EXPECT_EQ(rt->getContentSize(), Size(100, 60));
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(100, 60));
    // GL renders with the first row at the bottom, image rows start at the top; without the flip
    // the capture would show upside down.
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
}

TEST_F(RenderTextureTest, NullBackendAllocatesNothing) {
    RenderTexture* rt = RenderTexture::create(450, 800);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    rt->end();
    rt->clear(1, 1, 1, 1);
    EXPECT_FALSE(rt->getTexture()->isUploaded());
    EXPECT_TRUE(rt->newImage().isEmpty());
}

TEST_F(RenderTextureTest, BeginAndEndAreRendererCommandsInDrawingOrder) {
    auto recording = std::make_unique<RecordingRenderer>();
    // Taken before the move below, which leaves `recording` empty; the director owns the renderer
    // from then on.
    RecordingRenderer* renderer = recording.get();
    Director::getInstance()->setRenderer(std::move(recording));
    RenderTexture* rt = RenderTexture::create(32, 32);
    rt->beginWithClear(0.5f, 0, 0, 1);
    rt->end();
    rt->begin();
    LogCapture logged;
    rt->begin();  // already drawing: ignored
    rt->end();
    rt->end();  // nothing to end: ignored
    EXPECT_THAT(logged.lines(), ::testing::ElementsAre(
                                    "RenderTexture: begin while already drawing into it; ignored",
                                    "RenderTexture: end without begin; ignored"));
    // Three begins and three ends were called, but the two ignored ones must not reach the
    // renderer, or its targets would no longer pair up.
    EXPECT_EQ(renderer->log,
              (std::vector<std::string>{"beginTarget", "endTarget", "beginTarget", "endTarget"}));
    ASSERT_EQ(renderer->clears.size(), 2u);
    ASSERT_TRUE(renderer->clears[0].has_value());
    EXPECT_FLOAT_EQ(renderer->clears[0]->r, 0.5f);
    EXPECT_FALSE(renderer->clears[1].has_value());
    EXPECT_EQ(renderer->targets[0], rt->getTexture());
}

TEST_F(RenderTextureTest, VisitingShowsTheTextureOverTheNode) {
    RenderTexture* rt = RenderTexture::create(40, 20);
    rt->setPosition(10, 5);
    RecordingRenderer renderer;
    rt->visit(renderer, engine::AffineTransform::IDENTITY, 0);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].texture, rt->getTexture());
    // At position (10, 5) with size 40 × 20, the left edge is at 10 and the top at 5 + 20 = 25, so
    // the position is the node's bottom left corner.
    EXPECT_FLOAT_EQ(renderer.draws[0].quad.bl.position.x, 10);
    EXPECT_FLOAT_EQ(renderer.draws[0].quad.tr.position.y, 25);
}

TEST_F(RenderTextureTest, NonPositiveSizesGiveNull) {
    LogCapture logged;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, -1), nullptr);
    EXPECT_THAT(logged.lines(), ::testing::ElementsAre("RenderTexture: bad size 0x10",
                                                       "RenderTexture: bad size 10x-1"));
}

TEST_F(RenderTextureTest, AGivenRendererGetsBothBeginAndEnd) {
    RecordingRenderer own;
    auto recording = std::make_unique<RecordingRenderer>();
    RecordingRenderer* directors = recording.get();
    Director::getInstance()->setRenderer(std::move(recording));
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->beginWithClear(own, 0, 0, 0, 0);
    // end() takes no renderer, so the texture has to remember the one its begin was given; ending
    // on the director's would leave `own` with an open target.
    rt->end();
    rt->begin(own);
    rt->end();
    EXPECT_EQ(own.log,
              (std::vector<std::string>{"beginTarget", "endTarget", "beginTarget", "endTarget"}));
    EXPECT_TRUE(directors->log.empty());
}
