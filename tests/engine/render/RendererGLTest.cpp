/*
 * Draws small scenes with a real GL renderer into a hidden 64 × 64 window and checks the pixels
 * read back, together with the renderer's counts of draws, uploads and bindings. A typical test
 * begins a frame, submits quads, ends the frame and only then captures, because submitted quads
 * are held back to be batched. Other tests cover shader errors, clips, render targets, late
 * decoding of files and rebuilding after the context is replaced. Positions count from the bottom
 * left, and colours are written 0xRRGGBBAA.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GLTestFixture.h"
#include "TempAssetDir.h"
#include "engine/base/EngineContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/render/TextureLoader.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::Color4F;
using engine::GLProgram;
using engine::GLProgramState;
using engine::Image;
using engine::Texture2D;
using miravel::test::colourNear;
using miravel::test::makeQuad;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// What a pixel reads as when no quad has covered it since the frame began.
constexpr uint32_t BLACK = 0x000000ffu;

// A 2 × 2 texture: red, green on the top row; blue, white below.
Texture2D* quadrantTexture() {
    // Four different colours let a single pixel per quarter reveal a flipped or mirrored texture.
    Image img(2, 2);
    img.setPixel(0, 0, 0xff0000ffu);
    img.setPixel(1, 0, 0x00ff00ffu);
    img.setPixel(0, 1, 0x0000ffffu);
    img.setPixel(1, 1, 0xffffffffu);
    Texture2D* texture = Texture2D::createWithImage(img);
    // Nearest sampling keeps each quarter one solid colour when the four texels are stretched over
    // many pixels; smooth filtering would blend neighbours and spoil the exact comparisons.
    texture->setAliasTexParameters();
    return texture;
}

// The output ignores textures and vertex colours, so a drawn pixel depends only on whether the two
// uniforms reached the program.
const char* const UNIFORM_COLOUR_FRAGMENT = R"(
precision mediump float;
uniform vec4 u_tint;
uniform float u_gain;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() { gl_FragColor = vec4(u_tint.rgb * u_gain, 1.0); }
)";

class RendererGLTest : public miravel::test::GLTestFixture {};

}  // namespace

TEST_F(RendererGLTest, ColouredQuadCoversExactlyItsRectangle) {
    beginFrame();
    renderer().drawQuad(makeQuad(8, 8, 24, 40, Color4B(255, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().endFrame();
    const Image frame = capture();
    ASSERT_EQ(frame.getWidth(), WIDTH);
    // A pixel is covered when its centre is: the quad from 8 to 24 fills columns 8 to 23, as 23.5
    // lies inside and 24.5 outside. Each edge is therefore checked one pixel to either side.
    EXPECT_EQ(pixelAt(frame, 8, 8), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 23, 39), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 24, 20), BLACK);
    EXPECT_EQ(pixelAt(frame, 7, 20), BLACK);
    EXPECT_EQ(pixelAt(frame, 12, 40), BLACK);
    EXPECT_EQ(pixelAt(frame, 12, 7), BLACK);
}

TEST_F(RendererGLTest, TextureRowZeroShowsAtTheTop) {
    Texture2D* texture = quadrantTexture();
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 32, 32), texture, nullptr,
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().endFrame();
    const Image frame = capture();
    // World y grows upwards while image row 0 is the top, so the first row must appear at y = 28
    // and not at y = 4.
    EXPECT_EQ(pixelAt(frame, 4, 28), 0xff0000ffu);   // top left
    EXPECT_EQ(pixelAt(frame, 28, 28), 0x00ff00ffu);  // top right
    EXPECT_EQ(pixelAt(frame, 4, 4), 0x0000ffffu);    // bottom left
    EXPECT_EQ(pixelAt(frame, 28, 4), 0xffffffffu);   // bottom right
    EXPECT_TRUE(texture->isUploaded());
}

TEST_F(RendererGLTest, VertexColourTintsTheTexture) {
    Texture2D* texture = quadrantTexture();
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 32, 32, Color4B(128, 255, 64, 255)), texture, nullptr,
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().endFrame();
    const Image frame = capture();
    // The tint multiplies each channel. The white texel becomes 128, 255, 64, or 0x80ff40, and the
    // red one keeps only 128 in red. The tolerance of 1 allows for rounding in the driver.
    EXPECT_TRUE(colourNear(pixelAt(frame, 28, 4), 0x80ff40ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 4, 28), 0x800000ffu, 1));
}

// `under` is drawn first without blending, then `over` with `blend`. The alpha of `expected` is
// left out of the comparison.
struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4B under;
    Color4B over;
    uint32_t expected;
};

// Test names and failure messages show the case by name.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

// GLTestFixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RendererBlendGLTest : public miravel::test::GLTestFixture,
                            public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RendererBlendGLTest, CombinesWithWhatIsBelow) {
    const BlendCase& c = GetParam();
    beginFrame();
    // Drawing the lower quad with blending off puts its exact colour in place, whatever the frame
    // was cleared to.
    renderer().drawQuad(makeQuad(0, 0, 64, 64, c.under), nullptr, nullptr, BlendFunc::DISABLE);
    renderer().drawQuad(makeQuad(0, 0, 64, 64, c.over), nullptr, nullptr, c.blend);
    renderer().endFrame();
    const Image frame = capture();
    // Alpha of the window surface depends on the driver; colours are what matter here.
    EXPECT_TRUE(colourNear(pixelAt(frame, 32, 32) | 0xff, c.expected | 0xff, 2));
}

// Worked through for the quarter red: alpha 64 of 255 is about 0.251, so red gives 64 (0x40) and
// the blue below keeps 255 × 0.749 = 191 (0xbf). Additive keeps all of the lower colour: red is
// 100 + 100 × 0.502 = 150 (0x96). With blending off, the upper colour is copied unscaled although
// its alpha is only 40.
INSTANTIATE_TEST_SUITE_P(
    All, RendererBlendGLTest,
    ::testing::Values(BlendCase{"StraightAlphaHalfWhiteOverBlack",
                                BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(0, 0, 0, 255),
                                Color4B(255, 255, 255, 128), 0x808080ffu},
                      BlendCase{"StraightAlphaQuarterRedOverBlue",
                                BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(0, 0, 255, 255),
                                Color4B(255, 0, 0, 64), 0x4000bfffu},
                      BlendCase{"AdditiveAddsScaledByAlpha", BlendFunc::ADDITIVE,
                                Color4B(100, 0, 50, 255), Color4B(100, 200, 0, 128), 0x966432ffu},
                      BlendCase{"DisableReplaces", BlendFunc::DISABLE, Color4B(255, 255, 255, 255),
                                Color4B(10, 20, 30, 40), 0x0a141effu}),
    CaseName());

TEST_F(RendererGLTest, BatchesQuadsThatShareTextureStateAndBlend) {
    Texture2D* a = quadrantTexture();
    Texture2D* b = quadrantTexture();
    beginFrame();
    for (int i = 0; i < 3; ++i) {
        renderer().drawQuad(makeQuad(i * 10.0f, 0, i * 10.0f + 8, 8), a, nullptr,
                            BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    // The three quads before this share one batch. From here each quad differs from the one before
    // it in texture or blend, and each starts a batch of its own, which makes 1 + 3 = 4 draw
    // calls.
    renderer().drawQuad(makeQuad(40, 0, 48, 8), b, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().drawQuad(makeQuad(50, 0, 58, 8), b, nullptr, BlendFunc::ADDITIVE);
    renderer().drawQuad(makeQuad(0, 20, 8, 28), a, nullptr, BlendFunc::ADDITIVE);
    EXPECT_EQ(renderer().getStats().drawCalls, 0u);  // held until the frame ends
    renderer().endFrame();
    EXPECT_EQ(renderer().getStats().quads, 6u);
    EXPECT_EQ(renderer().getStats().drawCalls, 4u);
    EXPECT_EQ(renderer().getStats().vertexUploads, 1u);  // all four calls' quads at once
}

// Clips and render targets end the run of held draws: each run goes out in an upload of its
// own, drawn where and as it was meant, the window's draws on both sides of a target too.
TEST_F(RendererGLTest, ClipsAndTargetsSplitTheFramesUploadsAndKeepTheOrder) {
    Texture2D* target = Texture2D::createRenderTarget(16, 16);
    ASSERT_NE(target, nullptr);
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 64, 64, Color4B(255, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    // The rectangle is x, y, width and height: the left half of the window.
    renderer().pushClipRect({0, 0, 32, 64});
    renderer().drawQuad(makeQuad(0, 0, 64, 64, Color4B(0, 255, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().popClipRect();
    renderer().beginRenderTarget(target, Color4F(0, 0, 0, 0));
    renderer().drawQuad(makeQuad(0, 0, 16, 16, Color4B(0, 0, 255, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().endRenderTarget();
    // The target is one solid blue, so its row order does not matter for this quad.
    renderer().drawQuad(makeQuad(48, 48, 64, 64), target, nullptr, BlendFunc::DISABLE);
    renderer().endFrame();
    // A clip change or a target switch lies between any two of the four draws, so none can share
    // an upload. Where two such changes follow each other with nothing held, no extra upload is
    // counted.
    EXPECT_EQ(renderer().getStats().drawCalls, 4u);
    EXPECT_EQ(renderer().getStats().vertexUploads, 4u);
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 40, 8), 0xff0000ffu);   // outside the clip
    EXPECT_EQ(pixelAt(frame, 8, 8), 0x00ff00ffu);    // inside it
    EXPECT_EQ(pixelAt(frame, 56, 56), 0x0000ffffu);  // the target, drawn before it is shown
}

// 16-bit indices reach 16384 quads from an upload's start: a frame of more is uploaded in
// parts, and a batch that crosses from one part to the next still draws all its quads.
TEST_F(RendererGLTest, AFrameOfMoreQuadsThanIndicesReachDrawsThemAll) {
    // 64 × 64 makes 4096 quads a layer, and five layers make 20480. One upload reaches 65536
    // vertices at four per quad, which is 16384 quads.
    constexpr int SIDE = 64;
    constexpr int LAYERS = 5;  // 20480 one-pixel quads, the last layer yellow
    std::vector<engine::Quad> quads;
    for (int layer = 0; layer < LAYERS; ++layer) {
        const Color4B colour =
            layer + 1 == LAYERS ? Color4B(255, 255, 0, 255) : Color4B(0, 0, 255, 255);
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                quads.push_back(makeQuad(x, y, x + 1.0f, y + 1.0f, colour));
            }
        }
    }
    beginFrame();
    // This quad has a texture and so forms a batch of its own. The large batch then starts at quad
    // 1 of the upload, and the index limit falls in the middle of it.
    renderer().drawQuad(makeQuad(0, 0, 1, 1), quadrantTexture(), nullptr, BlendFunc::DISABLE);
    renderer().drawQuads(quads.data(), quads.size(), nullptr, nullptr, BlendFunc::DISABLE);
    renderer().endFrame();
    // 20481 quads against a limit of 16384 need two uploads.
    EXPECT_EQ(renderer().getStats().vertexUploads, 2u);
    const Image frame = capture();
    // Yellow appears only in the last layer, whose quads all lie beyond the first upload's limit.
    // Finding it at the corners and inside shows that the second part was drawn, and drawn last.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63},
                               std::pair{63, 63}, std::pair{31, 40}}) {
        EXPECT_EQ(pixelAt(frame, x, y), 0xffff00ffu) << x << ", " << y;
    }
}

TEST_F(RendererGLTest, LaterQuadsDrawOverEarlierOnesAcrossBatches) {
    Texture2D* texture = quadrantTexture();
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 32, 32, Color4B(255, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().drawQuad(makeQuad(0, 0, 32, 32), texture, nullptr, BlendFunc::DISABLE);
    renderer().drawQuad(makeQuad(8, 8, 24, 24, Color4B(0, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().endFrame();
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 2, 30), 0xff0000ffu);  // the texture's red quadrant
    // White here shows that the texture hid the red quad below it.
    EXPECT_EQ(pixelAt(frame, 30, 2), 0xffffffffu);  // its white one
    EXPECT_EQ(pixelAt(frame, 16, 16), BLACK);       // the last quad on top
    // The first and third quads agree in texture, state and blend, yet they stay separate: joining
    // them would put the black quad underneath the texture.
    EXPECT_EQ(renderer().getStats().drawCalls, 3u);
}

TEST_F(RendererGLTest, CustomProgramWithUniformAndPerDrawCallback) {
    GLProgramState* state = GLProgramState::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP,
                                                                 UNIFORM_COLOUR_FRAGMENT);
    ASSERT_NE(state, nullptr);
    state->setUniformVec4("u_tint", 1.0f, 0.5f, 0.25f, 1.0f);
    // The callback reads a value that changes between submissions: each quad must see the
    // value current when it was submitted, so the callback runs at that quad's draw.
    float gain = 1.0f;
    int calls = 0;
    // Both locals are captured by reference, so the callback may run only while this test's body
    // does. It runs for draws that use this state.
    state->setUniformCallback("u_gain", [&](GLProgram* program, engine::Uniform* uniform) {
        ++calls;
        program->setUniform1f(uniform->location, gain);
    });
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 16, 16), nullptr, state, BlendFunc::DISABLE);
    gain = 0.5f;
    renderer().drawQuad(makeQuad(16, 0, 32, 16), nullptr, state, BlendFunc::DISABLE);
    renderer().endFrame();
    // One call per quad; if the two had been batched, the callback would have run once and both
    // would show the same gain.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(renderer().getStats().drawCalls, 2u);
    const Image frame = capture();
    // The tint 1, 0.5, 0.25 at full gain is 0xff8040, and at gain 0.5 it is 0x804020. Products
    // such as 127.5 may round either way, hence the tolerance.
    EXPECT_TRUE(colourNear(pixelAt(frame, 8, 8), 0xff8040ffu, 1));
    EXPECT_TRUE(colourNear(pixelAt(frame, 24, 8), 0x804020ffu, 1));
}

/// Red from the quad's own texture (times `u_gain`), green from `u_second`.
const char* const TWO_TEXTURE_FRAGMENT = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform sampler2D u_second;
uniform float u_gain;
varying vec2 v_texCoord;
void main() { gl_FragColor = vec4(texture2D(u_texture, v_texCoord).r * u_gain,
                                  texture2D(u_second, v_texCoord).g, 0.0, 1.0); }
)";

namespace {

/// A state of that program with a green pixel on its second unit.
GLProgramState* twoTextureState() {
    // A caller has to give `u_gain` a value or a callback before drawing: GL starts uniforms at 0,
    // which would remove the red.
    GLProgramState* state =
        GLProgramState::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP, TWO_TEXTURE_FRAGMENT);
    // A failed build is passed on as null so that the calling test can assert on it.
    if (state != nullptr) {
        state->setUniformTexture("u_second", Texture2D::createWithImage(Image(1, 1, 0x00ff00ffu)));
    }
    return state;
}

}  // namespace

TEST_F(RendererGLTest, ExtraTextureOnItsOwnUnit) {
    GLProgramState* state = twoTextureState();
    ASSERT_NE(state, nullptr);
    state->setUniformFloat("u_gain", 1.0f);
    Texture2D* red = Texture2D::createWithImage(Image(1, 1, 0xff0000ffu));
    // Unit 0 belongs to the quad's own texture, so the extra one starts at 1.
    EXPECT_EQ(state->getUniformValue("u_second")->i, 1);
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 64, 64), red, state, BlendFunc::DISABLE);
    renderer().endFrame();
    // Yellow needs both samplers to read their own texture. If both read the same unit, either red
    // or green would be missing.
    EXPECT_EQ(pixelAt(capture(), 32, 32), 0xffff00ffu);
}

// Sprites that each draw on their own (a per-draw uniform) with the same two textures, as
// the lit gems do with their sheet and normal map: once both are bound, a draw binds
// nothing and switches no texture unit.
TEST_F(RendererGLTest, DrawsWithTheirTexturesInPlaceBindNothing) {
    GLProgramState* state = twoTextureState();
    ASSERT_NE(state, nullptr);
    Texture2D* red = Texture2D::createWithImage(Image(1, 1, 0xff0000ffu));
    float gain = 1.0f;
    state->setUniformCallback("u_gain", [&](GLProgram* program, engine::Uniform* uniform) {
        program->setUniform1f(uniform->location, gain);
    });
    // The gain changes between the three submissions, which forces three separate draws with the
    // same pair of textures. It is set back to 1 at the start, so both frames are alike.
    const auto drawFrame = [&] {
        beginFrame();
        gain = 1.0f;
        renderer().drawQuad(makeQuad(0, 0, 16, 16), red, state, BlendFunc::DISABLE);
        gain = 0.5f;
        renderer().drawQuad(makeQuad(16, 0, 32, 16), red, state, BlendFunc::DISABLE);
        gain = 0.25f;
        renderer().drawQuad(makeQuad(32, 0, 48, 16), red, state, BlendFunc::DISABLE);
        renderer().endFrame();
    };
    drawFrame();  // the first frame uploads both textures
    drawFrame();
    // These are the second frame's numbers alone: two frames were drawn, but three calls are
    // expected. The first frame is left out because its uploads bind textures as well.
    const engine::RenderStats stats = renderer().getStats();
    EXPECT_EQ(stats.drawCalls, 3u);
    // What the frame's start forgot is bound once, each on its unit; then nothing.
    EXPECT_EQ(stats.textureChanges, 2u);
    // Binding both textures again for each draw would make six changes rather than two.
    EXPECT_EQ(stats.unitChanges, 2u);
    const Image frame = capture();
    EXPECT_TRUE(colourNear(pixelAt(frame, 8, 8), 0xffff00ffu, 1));
    // The third quad's red is 255 × 0.25, about 64 or 0x40, while its green does not depend on the
    // gain.
    EXPECT_TRUE(colourNear(pixelAt(frame, 40, 8), 0x40ff00ffu, 1));
}

// `logMentions` is a piece of text that must appear in a captured log line, which ties each
// failure to the stage that caused it.
struct BrokenProgramCase {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* logMentions;
};

// Test names and failure messages show the case by name.
void PrintTo(const BrokenProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenProgramGLTest : public miravel::test::GLTestFixture,
                            public ::testing::WithParamInterface<BrokenProgramCase> {};

TEST_P(BrokenProgramGLTest, GivesNullAndLogsTheInfoLog) {
    const auto& c = GetParam();
    LogCapture logged;
    // With a live context, creating a program compiles and links it at once, so broken source
    // gives null here. Without a context the same call would only keep the text.
    GLProgram* program = GLProgram::createWithByteArrays(c.vertex, c.fragment);
    EXPECT_EQ(program, nullptr);
    EXPECT_THAT(logged.lines(), Contains(HasSubstr(c.logMentions)));
}

// In the varying mismatch both stages compile on their own; only linking can find that the vertex
// stage never writes `v_other`. The empty source is refused as missing text and not as a compile
// error.
INSTANTIATE_TEST_SUITE_P(
    All, BrokenProgramGLTest,
    ::testing::Values(
        BrokenProgramCase{"FragmentSyntax", GLProgram::SPRITE_VERTEX_NO_MVP,
                          "void main() { gl_FragColor = vec4(1.0) }", "fragment stage"},
        BrokenProgramCase{"VertexSyntax", "void main() { gl_Position = ; }",
                          GLProgram::SPRITE_FRAGMENT, "vertex stage"},
        BrokenProgramCase{"VaryingMismatch", GLProgram::SPRITE_VERTEX_NO_MVP,
                          "precision mediump float; varying vec3 v_other;"
                          " void main() { gl_FragColor = vec4(v_other, 1.0); }",
                          "link"},
        BrokenProgramCase{"EmptySource", GLProgram::SPRITE_VERTEX_NO_MVP, "", "no source"}),
    CaseName());

TEST_F(RendererGLTest, ClipRectanglesNestAndIntersect) {
    beginFrame();
    // Clips are x, y, width and height, so this one runs from 8 to 40 on both axes.
    renderer().pushClipRect({8, 8, 32, 32});
    renderer().pushClipRect({24, 24, 32, 32});  // intersection: (24, 24)–(40, 40)
    renderer().drawQuad(makeQuad(0, 0, 64, 64, Color4B(0, 255, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    // Popping brings back the outer clip, not an unclipped window: the red quad from 0 to 16 then
    // shows only from 8 on.
    renderer().popClipRect();
    renderer().drawQuad(makeQuad(0, 0, 16, 16, Color4B(255, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().popClipRect();
    renderer().drawQuad(makeQuad(60, 60, 64, 64, Color4B(0, 0, 255, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().endFrame();
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 24, 24), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(frame, 39, 39), 0x00ff00ffu);
    // Column 40 lies inside the inner rectangle, which runs to 56, but outside the outer one. It
    // would be green if the newest clip simply replaced the one before.
    EXPECT_EQ(pixelAt(frame, 40, 30), BLACK);
    EXPECT_EQ(pixelAt(frame, 23, 30), BLACK);
    EXPECT_EQ(pixelAt(frame, 10, 10), 0xff0000ffu);  // inside the outer clip only
    EXPECT_EQ(pixelAt(frame, 4, 4), BLACK);          // outside it
    EXPECT_EQ(pixelAt(frame, 62, 62), 0x0000ffffu);  // no clip any more
}

TEST_F(RendererGLTest, AWorldWithItsOriginBesideTheFrameShiftsQuadsAndClips) {
    // Half a pixel per unit, the world starting 32 units left of and 16 below zero: world
    // (0, 0) lands on pixel (16, 8).
    renderer().beginFrame(engine::Rect{-32, -16, 128, 128});
    // 64 pixels over 128 units is a scale of 0.5. The far corner (32, 32) lands on ((32 + 32) / 2,
    // (32 + 16) / 2) = (32, 24), so the quad fills columns 16 to 31 and rows 8 to 23.
    renderer().drawQuad(makeQuad(0, 0, 32, 32, Color4B(255, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().pushClipRect({-32, -16, 32, 128});  // the world left of x = 0
    // This quad covers the whole frame, so the clip alone limits it. The clip's right edge at
    // world x = 0 must become pixel 16, which checks that clips are shifted and scaled like quads.
    renderer().drawQuad(makeQuad(-32, -16, 96, 112, Color4B(0, 255, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().popClipRect();
    renderer().endFrame();
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 16, 8), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 31, 23), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 32, 24), BLACK);
    EXPECT_EQ(pixelAt(frame, 0, 0), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(frame, 15, 60), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(frame, 16, 60), BLACK);  // right of the clip
}

TEST_F(RendererGLTest, RenderTargetCapturesAndShows) {
    Texture2D* target = Texture2D::createRenderTarget(32, 16);
    ASSERT_NE(target, nullptr);
    // The 32 × 16 target is shown at twice its size, and nearest sampling keeps its edges sharp.
    target->setAliasTexParameters();
    beginFrame();
    renderer().beginRenderTarget(target, engine::Color4F(0, 0, 0, 0));
    // Inside, the world is the target's 32 × 16 units.
    renderer().drawQuad(makeQuad(0, 8, 16, 16, Color4B(255, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().endRenderTarget();
    // The texture's first row is the world's bottom: drawn with v flipped it shows upright.
    engine::Quad q = makeQuad(0, 0, 64, 32);
    std::swap(q.bl.texCoord, q.tl.texCoord);
    std::swap(q.br.texCoord, q.tr.texCoord);
    // Alpha blending lets the target's transparent parts leave the window black.
    renderer().drawQuad(q, target, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().endFrame();

    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 4, 28), 0xff0000ffu);  // top left quarter of the shown target
    EXPECT_EQ(pixelAt(frame, 40, 28), BLACK);       // transparent there
    EXPECT_EQ(pixelAt(frame, 4, 4), BLACK);
    EXPECT_EQ(pixelAt(frame, 4, 40), BLACK);  // above the shown target

    // The returned image starts with the top row. The red drawn at world y 8 to 16, the target's
    // upper half, is therefore found at row 0, with no flip needed by the caller.
    const Image pixels = renderer().readRenderTarget(target);
    ASSERT_EQ(pixels.getWidth(), 32);
    ASSERT_EQ(pixels.getHeight(), 16);
    EXPECT_EQ(pixels.getPixel(0, 0), 0xff0000ffu);  // top left, as on screen
    EXPECT_EQ(pixels.getPixel(31, 0), 0x00000000u);
    EXPECT_EQ(pixels.getPixel(0, 15), 0x00000000u);
}

TEST_F(RendererGLTest, RenderTargetsNestAndRestoreTheWindow) {
    Texture2D* outer = Texture2D::createRenderTarget(16, 16);
    Texture2D* inner = Texture2D::createRenderTarget(8, 8);
    beginFrame();
    // Set on the window before any target begins, this clip has to be in force again once both
    // targets have ended.
    renderer().pushClipRect({0, 0, 32, 32});
    renderer().beginRenderTarget(outer, engine::Color4F(0, 0, 1, 1));
    renderer().beginRenderTarget(inner, engine::Color4F(0, 1, 0, 1));
    // Ending the inner target must lead back to the outer one and not to the window, so the red
    // quad that follows belongs in `outer`.
    renderer().endRenderTarget();
    renderer().drawQuad(makeQuad(0, 0, 4, 4, Color4B(255, 0, 0, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().endRenderTarget();
    // Back on the window, with its clip in force again.
    renderer().drawQuad(makeQuad(0, 0, 64, 64, Color4B(255, 255, 255, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().popClipRect();
    renderer().endFrame();
    const Image frame = capture();
    // The white quad covers the whole window, so white inside the 32-unit clip and black outside
    // it show that the clip came back.
    EXPECT_EQ(pixelAt(frame, 16, 16), 0xffffffffu);
    EXPECT_EQ(pixelAt(frame, 48, 48), BLACK);
    const Image innerPixels = renderer().readRenderTarget(inner);
    EXPECT_EQ(innerPixels.getPixel(4, 4), 0x00ff00ffu);
    const Image outerPixels = renderer().readRenderTarget(outer);
    // Row 15 of a 16-row image is the bottom, where the quad from (0, 0) to (4, 4) was drawn.
    EXPECT_EQ(outerPixels.getPixel(1, 15), 0xff0000ffu);  // bottom left corner
    // Still the outer target's own blue: the inner target's green clear did not reach it.
    EXPECT_EQ(outerPixels.getPixel(8, 8), 0x0000ffffu);
}

TEST_F(RendererGLTest, FileTexturesDecodeOnFirstDrawOnly) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("miravel_renderer_gl_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image img(4, 4, 0x00ff00ffu);
    const std::string png = (dir / "green.png").string();
    ASSERT_TRUE(img.savePngFile(png));
    const std::string ccz = (dir / "blue.pvr.ccz").string();
    {
        std::vector<uint8_t> rgba(4 * 4 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            // Only blue and alpha are set; the vector starts at zero, which gives opaque blue.
            rgba[i + 2] = 255;
            rgba[i + 3] = 255;
        }
        const std::string bytes = engine::TextureContainer::encode(rgba, 4, 4, true);
        std::FILE* f = std::fopen(ccz.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    Texture2D* green = Texture2D::createWithFile(png);
    Texture2D* blue = Texture2D::createWithFile(ccz);
    ASSERT_NE(green, nullptr);
    ASSERT_NE(blue, nullptr);
    // Creating a texture from a file does not decode it yet, for the PNG and the container alike.
    EXPECT_FALSE(green->isDecoded());
    EXPECT_FALSE(blue->isDecoded());

    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 32, 64), green, nullptr, BlendFunc::DISABLE);
    renderer().drawQuad(makeQuad(32, 0, 64, 64), blue, nullptr, BlendFunc::DISABLE);
    renderer().endFrame();
    EXPECT_TRUE(green->isDecoded());
    EXPECT_TRUE(blue->isDecoded());
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 16, 32), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(frame, 48, 32), 0x0000ffffu);
    // The files have to stay until the textures were first drawn, because they are decoded only
    // then.
    std::filesystem::remove_all(dir);
}

TEST_F(RendererGLTest, ObjectsOfAnEarlierContextRebuildInANewOne) {
    Texture2D* texture = quadrantTexture();
    // The factories return autoreleased objects. The test takes its own reference to the texture
    // and the state, and gives both back at the end.
    texture->retain();
    GLProgramState* state = GLProgramState::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP,
                                                                 UNIFORM_COLOUR_FRAGMENT);
    ASSERT_NE(state, nullptr);
    state->retain();
    state->setUniformVec4("u_tint", 0, 0, 1, 1);
    state->setUniformFloat("u_gain", 1.0f);
    // Drawing once creates the texture and program in the first context; otherwise the new context
    // would have no old objects to replace.
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 8, 8), texture, state, BlendFunc::DISABLE);
    renderer().endFrame();

    // A lost and recreated context: a new context, a new renderer.
    removeRenderer();
    // The renderer had to go before this, since deleting its GL objects needs their context to be
    // current.
    SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr);
    SDL_GL_MakeCurrent(window_, context_);
    installRenderer();
    // The texture must notice that its upload belonged to the earlier context, or the next draw
    // would bind a name that means nothing in this one.
    EXPECT_FALSE(texture->isUploaded());

    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 32, 32), texture, nullptr, BlendFunc::DISABLE);
    // The state is used without being set up again: its uniform values live outside GL, and its
    // program is rebuilt from the sources it kept.
    renderer().drawQuad(makeQuad(32, 32, 64, 64), nullptr, state, BlendFunc::DISABLE);
    renderer().endFrame();
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 4, 28), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 48, 48), 0x0000ffffu);
    texture->release();
    state->release();
}

TEST_F(RendererGLTest, RecreatedContextWithTheSameRendererAndARebuiltProgram) {
    Texture2D* texture = quadrantTexture();
    GLProgram* program =
        GLProgram::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP, UNIFORM_COLOUR_FRAGMENT);
    ASSERT_NE(program, nullptr);
    // No reference is taken here, as the pool is drained only in TearDown and the objects live
    // until then.
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformVec4("u_tint", 0, 1, 0, 1);
    state->setUniformFloat("u_gain", 1.0f);
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 8, 8), texture, state, BlendFunc::DISABLE);
    renderer().endFrame();

    // The platform lost the context: a new one is made current and the renderer told so.
    SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr);
    SDL_GL_MakeCurrent(window_, context_);
    // The new context must already be current, because the renderer makes its GL objects in
    // whichever one is.
    renderer().recreateGLObjects();
    // What a lit sprite does on "event_renderer_recreated".
    program->reset();
    ASSERT_TRUE(program->initWithByteArrays(program->getVertexSource().c_str(),
                                            program->getFragmentSource().c_str()));
    ASSERT_TRUE(program->link());
    // Uniform locations belong to one linked program, so they are looked up again after linking
    // and before `getUniform` is asked.
    program->updateUniforms();
    EXPECT_NE(program->getUniform("u_tint"), nullptr);

    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 32, 32), texture, nullptr, BlendFunc::DISABLE);
    // The state still points to the same program object and keeps its values, so the tint shows
    // without being set again.
    renderer().drawQuad(makeQuad(32, 32, 64, 64), nullptr, state, BlendFunc::DISABLE);
    renderer().endFrame();
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 4, 28), 0xff0000ffu);
    EXPECT_EQ(pixelAt(frame, 48, 48), 0x00ff00ffu);
}

TEST_F(RendererGLTest, DamageFoundAtFirstDrawIsLoggedOnceAndDrawsNothing) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("miravel_damaged_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A good header over broken pixel data: loading reads the header only.
    std::string png = Image(64, 64, 0x336699ffu).encodePng();
    // Damage starts halfway through and stops 16 bytes before the end, which leaves the header
    // intact.
    for (size_t i = png.size() / 2; i < png.size() - 16; ++i) {
        png[i] = static_cast<char>(png[i] ^ 0x3c);
    }
    const std::string path = (dir / "damaged.png").string();
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    Texture2D* texture = Texture2D::createWithFile(path);
    // Creation succeeds and the width is known, because both need only the header.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);

    // Capturing starts after the texture was created, so the line counted below comes from drawing
    // it.
    LogCapture logged;
    // Several frames show that the failure is remembered; a new attempt in each frame would log
    // three times.
    for (int frame = 0; frame < 3; ++frame) {
        beginFrame();
        renderer().drawQuad(makeQuad(0, 0, 64, 64), texture, nullptr, BlendFunc::DISABLE);
        renderer().endFrame();
    }
    EXPECT_THAT(logged.lines(), Contains(HasSubstr("damaged.png")).Times(1)) << "logged once";
    // The quad covers the whole window, so the background colour in the middle means that it drew
    // nothing.
    EXPECT_EQ(pixelAt(capture(), 32, 32), 0x000000ffu);
    EXPECT_FALSE(texture->isUploaded());
    std::filesystem::remove_all(dir);
}

TEST_F(RendererGLTest, PreparingADrawTouchesNoPixelAndTheNextFrameDrawsAsEver) {
    Texture2D* texture = quadrantTexture();
    GLProgramState* state = GLProgramState::createWithByteArrays(GLProgram::SPRITE_VERTEX_NO_MVP,
                                                                 UNIFORM_COLOUR_FRAGMENT);
    ASSERT_NE(state, nullptr);
    state->setUniformVec4("u_tint", 0.0f, 1.0f, 0.0f, 1.0f);
    state->setUniformFloat("u_gain", 1.0f);
    beginFrame();
    renderer().drawQuad(makeQuad(0, 0, 64, 64, Color4B(0, 0, 255, 255)), nullptr, nullptr,
                        BlendFunc::DISABLE);
    renderer().endFrame();
    const Image before = capture();
    for (const BlendFunc& blend :
         {BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ADDITIVE, BlendFunc::DISABLE}) {
        // This is called between frames, for each blend mode with a texture and custom program and
        // with neither. It links and uploads ahead of the first real draw.
        renderer().prepareDraw(texture, state, blend);
        renderer().prepareDraw(nullptr, nullptr, blend);
    }
    // Neither object was used in a frame yet, so preparing alone made them ready.
    EXPECT_TRUE(state->getGLProgram()->isLinked());
    EXPECT_TRUE(texture->isUploaded());
    const Image after = capture();
    // The sizes are compared first because std::equal reads as many bytes from `after` as `before`
    // has.
    ASSERT_EQ(after.getDataSize(), before.getDataSize());
    EXPECT_TRUE(
        std::equal(before.getData(), before.getData() + before.getDataSize(), after.getData()));
    // What the preparing set does not leak into the next frame.
    beginFrame();
    // This quad uses neither the custom program nor the blend mode prepared last, so state left
    // behind would show in its pixels.
    renderer().drawQuad(makeQuad(0, 0, 32, 32), texture, nullptr,
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    renderer().drawQuad(makeQuad(32, 0, 64, 32), nullptr, state, BlendFunc::DISABLE);
    renderer().endFrame();
    const Image frame = capture();
    EXPECT_EQ(pixelAt(frame, 4, 28), 0xff0000ffu);  // the texture's top left quadrant
    EXPECT_EQ(pixelAt(frame, 40, 8), 0x00ff00ffu);  // the tinted program
    EXPECT_EQ(pixelAt(frame, 40, 40), BLACK);       // cleared with the frame
}

TEST_F(RendererGLTest, DecodedTexturesAreUploadedAFewAtATime) {
    miravel::test::TempAssetDir assets;
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        // Three files against a limit of two uploads per call leave exactly one for the second
        // call.
        paths.push_back(
            assets.writePng("t" + std::to_string(i) + ".png", Image(4, 4, 0xff00ffffu)));
    }
    engine::TextureLoader loader(2);
    for (const std::string& path : paths) {
        loader.load(path);
    }
    // Waiting first makes the counts below exact: collecting earlier might find only some of the
    // images decoded.
    loader.waitForDecodes();
    loader.collect();
    // The result is how many textures still wait, not how many were uploaded: 3 - 2 = 1.
    EXPECT_EQ(loader.upload(2), 1u);  // two up, one to go
    EXPECT_FALSE(loader.isDone());
    EXPECT_EQ(loader.upload(2), 0u);
    EXPECT_TRUE(loader.isDone());
    for (const std::string& path : paths) {
        // Loaded textures are found in the shared cache under the path they were loaded from.
        Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isUploaded()) << path;
    }
    // The cache is reached through a singleton and not owned by this test, so the engine's state
    // is reset here, while the GL context is still current.
    engine::EngineContext::getInstance().reset();
}
