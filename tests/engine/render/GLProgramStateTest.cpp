/*
 * Checks shader programs and their uniform states without a GL context, where a program only keeps
 * its source text and a state only keeps named values. The tests store numbers, textures and
 * callbacks in a state and read them straight back, which covers replaced types, fallbacks for
 * absent names and the texture unit each sampler gets. Objects come from static factories and are
 * not released by the tests; the common fixture drains the autorelease pool after each one.
 */
#include "engine/render/GLProgramState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "support/LogCapture.h"

using engine::GLProgram;
using engine::GLProgramState;
using Type = GLProgramState::UniformValue::Type;

namespace {

// Headless: there is no GL context, so programs keep their sources until a GL renderer
// builds them, and program states are plain value stores.
class GLProgramHeadless : public ::testing::Test {
protected:
    // Draining only here keeps the raw pointers from the factories valid for the whole test body,
    // and stops one test's objects from lasting into the next.
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};
using GLProgramStateHeadless = GLProgramHeadless;

}  // namespace

TEST_F(GLProgramHeadless, KeepsItsSourcesUntilAContextBuildsIt) {
    GLProgram* program =
        GLProgram::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP, "void main() {}");
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->isLinked());
    // Without a context the two calls differ: ensureLinked reports false because no built program
    // exists, while link() further down returns true although nothing has been built.
    EXPECT_FALSE(program->ensureLinked());
    EXPECT_EQ(program->getFragmentSource(), "void main() {}");
    EXPECT_EQ(program->getUniform("u_texture"), nullptr);
    // -1 is also what GL itself gives for a uniform it does not know.
    EXPECT_EQ(program->getUniformLocation("u_texture"), -1);
    program->reset();  // nothing to forget; must not touch GL
    EXPECT_TRUE(
        program->initWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP, GLProgram::SPRITE_FRAGMENT));
    EXPECT_TRUE(program->link());
}

TEST_F(GLProgramHeadless, EmptySourcesAreRefusedAtOnce) {
    // The capture has to exist before the calls, or their log lines would be missed.
    LogCapture logged;
    EXPECT_EQ(GLProgram::createWithByteArrays("", GLProgram::SPRITE_FRAGMENT), nullptr);
    EXPECT_EQ(GLProgram::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP, nullptr), nullptr);
    EXPECT_THAT(logged.lines(), ::testing::Contains(::testing::HasSubstr("no source")));
}

TEST_F(GLProgramStateHeadless, StandardStateIsSharedSoSpritesBatch) {
    GLProgramState* a = GLProgramState::getDefaultSpriteState();
    // The same pointer is required, not an equal copy: the renderer batches only quads that share
    // their state. A callback on it would also break batching, since such quads are drawn one by
    // one.
    EXPECT_EQ(a, GLProgramState::getDefaultSpriteState());
    EXPECT_EQ(a->getGLProgram(), GLProgram::getDefaultSpriteProgram());
    EXPECT_FALSE(a->hasUniformCallbacks());
    EXPECT_EQ(GLProgramState::create(nullptr), nullptr);
}

TEST_F(GLProgramStateHeadless, StoresTypedValuesByName) {
    GLProgramState* state = GLProgramState::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP,
                                                                 GLProgram::SPRITE_FRAGMENT);
    ASSERT_NE(state, nullptr);
    state->setUniformFloat("u_step", 0.25f);
    state->setUniformInt("u_spriteRotated", 1);
    state->setUniformVec2("u_contentSize", {3, 4});
    state->setUniformVec3("u_lightColor", {0.5f, 0.25f, 1});
    state->setUniformVec4("u_tint", 1, 2, 3, 4);

    EXPECT_FLOAT_EQ(state->getUniformFloat("u_step"), 0.25f);
    EXPECT_EQ(state->getUniformValue("u_spriteRotated")->type, Type::INT);
    EXPECT_EQ(state->getUniformValue("u_spriteRotated")->i, 1);
    EXPECT_FLOAT_EQ(state->getUniformValue("u_contentSize")->v[1], 4.0f);
    EXPECT_FLOAT_EQ(state->getUniformValue("u_lightColor")->v[2], 1.0f);
    EXPECT_FLOAT_EQ(state->getUniformValue("u_tint")->v[3], 4.0f);
    EXPECT_EQ(state->getUniformValue("u_missing"), nullptr);
    // The fallback is returned for an absent name and for a value of another type alike. The
    // integer 1 stored under "u_spriteRotated" is not converted to 1.0.
    EXPECT_FLOAT_EQ(state->getUniformFloat("u_missing", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(state->getUniformFloat("u_spriteRotated", -1.0f), -1.0f);  // not a float

    state->setUniformFloat("u_spriteRotated", 0.5f);  // a later set replaces type and value
    EXPECT_EQ(state->getUniformValue("u_spriteRotated")->type, Type::FLOAT);
}

TEST_F(GLProgramStateHeadless, TextureUnitsStartAboveTheSpriteTexture) {
    GLProgramState* state = GLProgramState::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP,
                                                                 GLProgram::SPRITE_FRAGMENT);
    // One-pixel render targets serve as textures here because they need neither a file nor pixel
    // data.
    engine::Texture2D* a = engine::Texture2D::createRenderTarget(1, 1);
    engine::Texture2D* b = engine::Texture2D::createRenderTarget(1, 1);
    state->setUniformTexture("u_normalMap", a);
    state->setUniformTexture("u_other", b);
    // Units are handed out in the order the names are first set: 1, then 2.
    EXPECT_EQ(state->getUniformValue("u_normalMap")->i, 1);
    EXPECT_EQ(state->getUniformValue("u_other")->i, 2);
    state->setUniformTexture("u_normalMap", b);  // keeps its unit
    EXPECT_EQ(state->getUniformValue("u_normalMap")->i, 1);
    EXPECT_EQ(state->getUniformValue("u_normalMap")->texture.get(), b);
    state->setUniformTexture("u_forced", a, 0);  // unit 0 is the sprite's own
    EXPECT_EQ(state->getUniformValue("u_forced")->i, 1);
    // An asked-for unit moves the automatic count along: after 5, the next sampler without a
    // number gets 6, not 3.
    state->setUniformTexture("u_high", a, 5);
    state->setUniformTexture("u_next", a);
    EXPECT_EQ(state->getUniformValue("u_next")->i, 6);
}

TEST_F(GLProgramStateHeadless, CallbacksCanBeInstalledAndRemoved) {
    GLProgramState* state = GLProgramState::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP,
                                                                 GLProgram::SPRITE_FRAGMENT);
    // An empty callback is enough, since nothing is drawn and it is never run. Setting null
    // removes the entry, so the state counts as free of callbacks again.
    state->setUniformCallback("u_opacity", [](GLProgram*, engine::Uniform*) {});
    EXPECT_TRUE(state->hasUniformCallbacks());
    state->setUniformCallback("u_opacity", nullptr);
    EXPECT_FALSE(state->hasUniformCallbacks());
}
