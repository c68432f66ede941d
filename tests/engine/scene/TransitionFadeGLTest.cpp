#include "engine/scene/TransitionFade.h"

#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/render/GLTestFixture.h"

namespace {

using namespace engine;

/// The fade drawn for real: a white scene fades to black, then black gives way to a red one.
class TransitionFadeGLTest : public miravel::test::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        Director::getInstance()->purge();
        Director::getInstance()->setRenderer(std::move(renderer_));
    }
    void TearDown() override {
        if (context_) {
            Director::getInstance()->purge();
            // Drop the GL renderer while its context is still current.
            Director::getInstance()->setRenderer(std::make_unique<NullRenderer>());
        }
        GLTestFixture::TearDown();
    }

    static Scene* filled(const Color3B& colour) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(colour, Director::getInstance()->getWinSize()));
        return scene;
    }
    /// The centre pixel as 0xRRGGBBff.
    uint32_t centre() {
        const Image frame =
            static_cast<GLRenderer*>(Director::getInstance()->getRenderer())->captureFrame();
        // Colour only: the frame buffer's alpha is blended too and is not what shows.
        return pixelAt(frame, WIDTH / 2, HEIGHT / 2) | 0xffu;
    }
    static void tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
};

TEST_F(TransitionFadeGLTest, DarkensTheOutgoingSceneThenUncoversTheIncomingOne) {
    using miravel::test::colourNear;
    Director* director = Director::getInstance();
    director->runWithScene(filled(Color3B::WHITE));
    tick(1);
    EXPECT_TRUE(colourNear(centre(), 0xffffffff, 1));

    director->replaceScene(TransitionFade::create(0.5f, filled(Color3B::RED)));
    tick(8);  // cover at 16/30 of black over white
    EXPECT_TRUE(colourNear(centre(), 0x777777ff, 3));
    tick(7);  // halfway: all black
    EXPECT_TRUE(colourNear(centre(), 0x000000ff, 1));
    tick(8);  // cover back down to 14/30 over red
    EXPECT_TRUE(colourNear(centre(), 0x880000ff, 3));
    tick(8);  // over: the red scene alone
    EXPECT_TRUE(colourNear(centre(), 0xff0000ff, 1));
}

}  // namespace
