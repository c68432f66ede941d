// The real gems under the real lit stage: the built gem sheet and its normal map must make a
// light on one side brighten that side of every gem, rotated frames included.
#include <gtest/gtest.h>

#include <string>

#include "../../engine/render/GLTestFixture.h"
#include "TextureKey.h"
#include "effects/CrystalTexture.h"
#include "effects/IlluminatedSprite.h"
#include "effects/LightSpot.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/math/AffineTransform.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"

using TexturePacker::CrystalTexture;

namespace {

constexpr float CENTRE = 32.0f;  // the gem's centre in the 64 × 64 test frame
constexpr float SCALE = 0.7f;    // 85 units shown as about 60 pixels

struct Halves {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// Mean brightness of the lit gem's four halves (pixels the gem covers, over black).
Halves halvesOf(const engine::Image& image) {
    Halves sum;
    int counts[4] = {0, 0, 0, 0};
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            const std::uint32_t p = image.getPixel(x, image.getHeight() - 1 - y);
            const double light = ((p >> 24) & 0xff) + ((p >> 16) & 0xff) + ((p >> 8) & 0xff);
            if (light == 0) {
                continue;
            }
            if (x < CENTRE - 4) {
                sum.left += light;
                ++counts[0];
            } else if (x > CENTRE + 4) {
                sum.right += light;
                ++counts[1];
            }
            if (y > CENTRE + 4) {
                sum.top += light;
                ++counts[2];
            } else if (y < CENTRE - 4) {
                sum.bottom += light;
                ++counts[3];
            }
        }
    }
    sum.left /= std::max(1, counts[0]);
    sum.right /= std::max(1, counts[1]);
    sum.top /= std::max(1, counts[2]);
    sum.bottom /= std::max(1, counts[3]);
    return sum;
}

class GemLightingGLTest : public miravel::test::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        renderer().setClearColor({0.0f, 0.0f, 0.0f, 1.0f});
        engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
        engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
        engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
        engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(MIRAVEL_BINARY_DIR "/assets/");
        files->setSearchPaths({MIRAVEL_BINARY_DIR "/assets/mdpi/"});
        engine::Director::getInstance()->setContentScaleFactor(1);
        CrystalTexture::addSpriteFramesToCache();
        light_ = LightSpot::getInstance();
        light_->setLightCutoffRadius(1000);
        light_->setLightHalfRadius(0.5f);
        light_->setBrightness(2);
    }

    void TearDown() override {
        if (!IsSkipped()) {
            light_ = nullptr;
            // Frames and textures go while the GL context is still current.
            engine::EngineContext::getInstance().reset();
        }
        GLTestFixture::TearDown();
    }

    engine::Image drawLit(const std::string& frame, float lightX, float lightY) {
        light_->setLightPos({lightX, lightY, 60});
        engine::RefPtr<IlluminatedSprite> gem = IlluminatedSprite::create(frame);
        EXPECT_NE(gem, nullptr) << frame;
        if (!gem) {
            return {};
        }
        gem->setPosition(CENTRE, CENTRE);
        gem->setScale(SCALE);
        beginFrame();
        gem->visit(renderer(), engine::AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
    }

    engine::RefPtr<LightSpot> light_;
};

}  // namespace

TEST_F(GemLightingGLTest, TheLightBrightensTheSideOfEveryGemItStandsOn) {
    int rotatedGems = 0;
    for (const std::string& name : CrystalTexture::getFrameNames()) {
        SCOPED_TRACE(name);
        auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        rotatedGems += frame->isRotated() ? 1 : 0;

        const Halves fromLeft = halvesOf(drawLit(name, CENTRE - 120, CENTRE));
        const Halves fromRight = halvesOf(drawLit(name, CENTRE + 120, CENTRE));
        const Halves fromAbove = halvesOf(drawLit(name, CENTRE, CENTRE + 120));
        const Halves fromBelow = halvesOf(drawLit(name, CENTRE, CENTRE - 120));
        // The facets facing the light catch it: a clear difference, in the right direction.
        EXPECT_GT(fromLeft.left, fromLeft.right * 1.1);
        EXPECT_GT(fromRight.right, fromRight.left * 1.1);
        EXPECT_GT(fromAbove.top, fromAbove.bottom * 1.1);
        EXPECT_GT(fromBelow.bottom, fromBelow.top * 1.1);
    }
    // Some gems are stored turned in the sheet; they must be lit like the others.
    EXPECT_GT(rotatedGems, 0);
}
