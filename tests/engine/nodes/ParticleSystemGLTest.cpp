#include <gtest/gtest.h>

#include <string>

#include "../render/GLTestFixture.h"
#include "engine/base/Base64.h"
#include "engine/base/EngineContext.h"
#include "engine/nodes/ParticleSystemQuad.h"

namespace {

using namespace engine;
using miravel::test::colourNear;

constexpr uint32_t BLACK = 0x000000ffu;

/// One red particle of size 10 that stands still at the system's origin.
ValueMap stillParticle(float rotation) {
    ValueMap d;
    d["maxParticles"] = Value(1.0f);
    d["particleLifespan"] = Value(10.0f);
    d["duration"] = Value(-1.0f);
    d["startParticleSize"] = Value(10.0f);
    d["finishParticleSize"] = Value(-1.0f);
    d["rotationStart"] = Value(rotation);
    d["rotationEnd"] = Value(rotation);
    d["startColorRed"] = Value(1.0f);
    d["startColorAlpha"] = Value(1.0f);
    d["finishColorRed"] = Value(1.0f);
    d["finishColorAlpha"] = Value(1.0f);
    d["blendFuncSource"] = Value(770);
    d["blendFuncDestination"] = Value(1);
    // A plain (uncompressed) PNG is accepted as an embedded image as well.
    d["textureImageData"] = Value(Base64::encode(Image(2, 2, 0xffffffffu).encodePng()));
    return d;
}

class ParticleSystemGLTest : public miravel::test::GLTestFixture {
protected:
    void TearDown() override {
        // Systems and their textures go while the GL context is still current.
        EngineContext::getInstance().reset();
        GLTestFixture::TearDown();
    }

    Image drawOne(float rotation) {
        auto* system = ParticleSystemQuad::create(stillParticle(rotation));
        EXPECT_NE(system, nullptr);
        system->setPosition(32, 32);
        ParticleSettings settings = system->getSettings();
        settings.emissionRate = 1000;
        system->setSettings(settings);
        system->update(0.01f);
        EXPECT_EQ(system->getParticleCount(), 1);
        beginFrame();
        system->visit(renderer(), AffineTransform::IDENTITY, 0);
        renderer().endFrame();
        return capture();
    }
};

TEST_F(ParticleSystemGLTest, AParticleIsATintedSquareAroundItsPosition) {
    const Image frame = drawOne(0);
    EXPECT_TRUE(colourNear(pixelAt(frame, 32, 32), 0xff0000ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 27, 27), 0xff0000ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 36, 36), 0xff0000ffu, 1));
    EXPECT_EQ(pixelAt(frame, 25, 32), BLACK);
    EXPECT_EQ(pixelAt(frame, 38, 32), BLACK);
    EXPECT_EQ(pixelAt(frame, 32, 38), BLACK);
}

TEST_F(ParticleSystemGLTest, RotationTurnsTheSquare) {
    // At 45° the square stands on a corner: its corners reach 7 units out along the axes and
    // the old corners are empty.
    const Image frame = drawOne(45);
    EXPECT_TRUE(colourNear(pixelAt(frame, 32, 37), 0xff0000ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 26, 32), 0xff0000ffu, 1));
    EXPECT_EQ(pixelAt(frame, 36, 36), BLACK);
    EXPECT_EQ(pixelAt(frame, 27, 27), BLACK);
}

}  // namespace
