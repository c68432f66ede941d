/*
 * Follows labels from font files on disk to the quads handed to a renderer that records instead of
 * drawing. The fixture resets the engine, writes a font with two page images and registers their
 * folder as a search path. Layout tests read a label's content size and glyph list directly.
 * Drawing tests put the label in a scene, give the director a recorder and step mainLoop, after
 * which the recorder holds the commands of that one frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/nodes/Label.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// 'A' and 'B' on page 0 (64 × 32), 'C' on page 1 (16 × 16); A→B kerns by −2.
constexpr const char* FONT = R"(info face="Fixture" size=20
common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=2
page id=0 file="label_fixture_0.png"
page id=1 file="label_fixture_1.png"
char id=65 x=0  y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0
char id=66 x=12 y=8 width=8  height=12 xoffset=0 yoffset=4 xadvance=10 page=0
char id=67 x=2  y=2 width=6  height=6  xoffset=0 yoffset=8 xadvance=7  page=1
char id=32 x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=6  page=0
char id=124 x=30 y=0 width=4 height=16 xoffset=1 yoffset=2 xadvance=6 page=0
kerning first=65 second=66 amount=-2
)";

// Stands in for the real renderer and keeps what was submitted. Commands are cleared when a frame
// begins, not when it ends, so a test can read them after mainLoop returns.
class RecordingRenderer : public Renderer {
public:
    struct Command {
        std::vector<Quad> quads;
        // A plain pointer that keeps nothing alive, so it is for use while the label and its font
        // still exist.
        Texture2D* texture;
        BlendFunc blend;
    };
    void beginFrame(const Rect&) override { commands.clear(); }
    void endFrame() override {}
    void drawQuads(const Quad* quads, std::size_t count, Texture2D* texture, GLProgramState*,
                   const BlendFunc& blend) override {
        // The quads are copied, so the record does not depend on what the caller does with its
        // buffer after the call.
        commands.push_back({std::vector<Quad>(quads, quads + count), texture, blend});
    }
    // True at all times, even outside beginFrame and endFrame, since the recorder tracks no
    // drawing state.
    bool isDrawing() const override { return true; }
    std::vector<Command> commands;
};

/// The same, seeing what a window of the frame's world would.
class FramedRenderer : public RecordingRenderer {
public:
    void beginFrame(const Rect& world) override {
        RecordingRenderer::beginFrame(world);
        // The plain recorder leaves the visible rectangle alone; setting it to the frame's world
        // is what lets tests see labels outside the frame being left out.
        setVisibleRect(world);
    }
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the search path and the director pointer taken below
        // belong to the state this test runs with.
        EngineContext::getInstance().reset();
        folder = std::filesystem::path(MIRAVEL_BINARY_DIR) / "test-data" /
                 ("label-font-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an earlier run may be in the way.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        write("label_fixture.fnt", FONT);
        // The image sizes match the font's pages, 64 × 32 and 16 × 16, which also lets the drawing
        // test tell the two textures apart by width.
        ASSERT_TRUE(Image(64, 32, 0xFFFFFFFF).savePngFile(path("label_fixture_0.png")));
        ASSERT_TRUE(Image(16, 16, 0xFFFFFFFF).savePngFile(path("label_fixture_1.png")));
        FileUtils::getInstance()->addSearchPath(folder.string());
        director = Director::getInstance();
    }

    void TearDown() override {
        EngineContext::getInstance().reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        // Binary mode writes the bytes as given. The temporary stream closes at the end of the
        // statement, so the file is complete before it is loaded, and a second call with the same
        // name replaces the content.
        std::ofstream(path(name), std::ios::binary) << text;
    }

    std::filesystem::path folder;
    Director* director = nullptr;
};

TEST_F(LabelTest, ContentSizeIsTheTextBlockAndTheAnchorItsMiddle) {
    auto* label = Label::createWithBMFont("label_fixture.fnt", "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(label->getContentSize(), (Size{20, 20}));
    EXPECT_EQ(label->getString(), "AB");

    label->setString("AB\nA|");
    // The second line is 12 + 6 = 18 wide, so the first line's 20 sets the width, and two lines of
    // 20 give the height.
    EXPECT_EQ(label->getContentSize(), (Size{20, 40}));
    EXPECT_EQ(label->getLineCount(), 2u);
    EXPECT_EQ(label->getLayout().glyphs.size(), 4u) << "the bar is a glyph of the font";

    label->setString("");
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
}

TEST_F(LabelTest, WrapsAtTheMaximumLineWidthAndRealigns) {
    // "AA AA AA" is 84 wide on one line; 60 fits "AA AA" (54).
    auto* label =
        Label::createWithBMFont("label_fixture.fnt", "AA AA AA", TextHAlignment::CENTER, 60);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{54, 40}));
    ASSERT_EQ(label->getLayout().glyphs.size(), 6u);
    // Glyph 4 is the first 'A' of the second line; the 1 added is its x offset inside the font.
    EXPECT_FLOAT_EQ(label->getLayout().glyphs[4].x, 15 + 1) << "centred: (54 − 24) / 2";

    label->setAlignment(TextHAlignment::RIGHT);
    EXPECT_FLOAT_EQ(label->getLayout().glyphs[4].x, 30 + 1);

    // A width of 0 means no limit, so the text goes back to one line.
    label->setMaxLineWidth(0);
    EXPECT_EQ(label->getContentSize(), (Size{84, 20}));
    // At 30 just one "AA" of 24 fits on a line, which makes three lines and a height of 60.
    // setWidth changes the same wrapping limit as setMaxLineWidth.
    label->setWidth(30);
    EXPECT_EQ(label->getContentSize(), (Size{24, 60}));
}

TEST_F(LabelTest, MetricsAreDividedByTheContentScaleFactor) {
    // Set before the label is created, so that its first layout already uses the factor: 20 / 2 =
    // 10 both ways.
    director->setContentScaleFactor(2.0f);
    auto* label = Label::createWithBMFont("label_fixture.fnt", "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{10, 10}));
}

TEST_F(LabelTest, MissingGlyphsAreSkipped) {
    auto* label = Label::createWithBMFont("label_fixture.fnt", "AzzB\xF0\x9F\x92\x8E");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLayout().glyphs.size(), 2u);
    // 'z' occurs twice but is listed once, and the four-byte UTF-8 sequence counts as a single
    // code point.
    EXPECT_EQ(label->getLayout().missing, (std::vector<std::uint32_t>{'z', 0x1F48E}));
    EXPECT_EQ(label->getContentSize(), (Size{20, 20}));
    label->setString("zz");
    EXPECT_EQ(label->getContentSize(), (Size{0, 20})) << "one line with nothing on it";
}

TEST_F(LabelTest, UnusableFontsGiveNoLabel) {
    write("no_page.fnt",
          "common lineHeight=20 base=16 pages=1\nchar id=65 x=0 y=0 width=1 "
          "height=1 xoffset=0 yoffset=0 xadvance=1\n");
    write("no_common.fnt", "page id=0 file=\"label_fixture_0.png\"\n");
    // This description is well formed by itself; the label fails because the page image cannot be
    // found.
    write("missing_page.fnt",
          "common lineHeight=20 base=16 pages=1\n"
          "page id=0 file=\"nowhere.png\"\n");
    // The explicit length keeps the zero bytes, where a plain C string would end at the first one.
    write("binary.fnt", std::string("\x89PNG\r\n\x1a\n\0\0\0", 12));
    for (const char* file :
         {"absent.fnt", "no_page.fnt", "no_common.fnt", "missing_page.fnt", "binary.fnt"}) {
        EXPECT_EQ(Label::createWithBMFont(file, "AB"), nullptr) << file;
    }
}

TEST_F(LabelTest, LabelsOfOneFontShareItsConfiguration) {
    auto* first = Label::createWithBMFont("label_fixture.fnt", "A");
    auto* second = Label::createWithBMFont("label_fixture.fnt", "B");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Comparing pointers shows that both labels hold the same object, not two equal copies.
    EXPECT_EQ(first->getFontConfiguration(), second->getFontConfiguration());
}

TEST_F(LabelTest, TheDirectorsResetEmptiesTheFontCache) {
    const BMFontConfiguration* before = BMFontConfiguration::getOrLoad("label_fixture.fnt");
    ASSERT_NE(before, nullptr);
    // A later common line replaces the values of an earlier one, so appending it is enough to
    // change the line height to 40. The file on disk is now newer than the cached font.
    write("label_fixture.fnt", std::string(FONT) + "common lineHeight=40 base=30 pages=2\n");
    EXPECT_EQ(BMFontConfiguration::getOrLoad("label_fixture.fnt")->getLineHeight(), 20) << "cached";
    // `before` is not used from here on, since the purge empties the cache that supplied it. The
    // line height, not the pointer, tells a fresh load from a cached one.
    director->purge();
    const BMFontConfiguration* after = BMFontConfiguration::getOrLoad("label_fixture.fnt");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getLineHeight(), 40);
    // And again after a second reset: the cache listens to every new dispatcher.
    write("label_fixture.fnt", FONT);
    director->purge();
    EXPECT_EQ(BMFontConfiguration::getOrLoad("label_fixture.fnt")->getLineHeight(), 20);
}

TEST_F(LabelTest, DrawsOneQuadPerGlyphInWorldSpace) {
    auto* scene = Scene::create();
    auto* label = Label::createWithBMFont("label_fixture.fnt", "ABC");
    ASSERT_NE(label, nullptr);
    // "ABC": A at 0, B at 10 (kerned), C at 20; 27 wide. Anchor middle: (13.5, 10).
    label->setPosition(100, 50);
    label->setColor(Color3B{231, 191, 93});
    label->setOpacity(128);
    label->setTextColor(Color4B{255, 255, 255, 255});
    scene->addChild(label);
    auto owned = std::make_unique<RecordingRenderer>();
    // The director takes ownership of the renderer, so this plain pointer is good only while the
    // director keeps it.
    RecordingRenderer* renderer = owned.get();
    director->setRenderer(std::move(owned));
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);

    // Two runs of glyphs: page 0 (A, B), then page 1 (C).
    ASSERT_EQ(renderer->commands.size(), 2u);
    // `page0`, and `b` further down, refer into the recorded commands. The next mainLoop clears
    // those, so later checks have to go through `renderer->commands` again.
    const auto& page0 = renderer->commands[0];
    ASSERT_EQ(page0.quads.size(), 2u);
    ASSERT_NE(page0.texture, nullptr);
    EXPECT_EQ(page0.texture->getPixelsWide(), 64);
    EXPECT_EQ(page0.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(renderer->commands[1].quads.size(), 1u);
    EXPECT_EQ(renderer->commands[1].texture->getPixelsWide(), 16);

    const Quad& b = page0.quads[1];
    // B's box: x 10…18, y 4…16 in the block; the block's origin is at (86.5, 40).
    EXPECT_FLOAT_EQ(b.bl.position.x, 96.5f);
    EXPECT_FLOAT_EQ(b.bl.position.y, 44);
    EXPECT_FLOAT_EQ(b.tr.position.x, 104.5f);
    EXPECT_FLOAT_EQ(b.tr.position.y, 56);
    // Its rectangle in the page: x 12…20 of 64, y 8…20 of 32, the top row at v = 8 / 32.
    EXPECT_FLOAT_EQ(b.tl.texCoord.x, 12.0f / 64);
    EXPECT_FLOAT_EQ(b.tl.texCoord.y, 8.0f / 32);
    EXPECT_FLOAT_EQ(b.br.texCoord.x, 20.0f / 64);
    EXPECT_FLOAT_EQ(b.br.texCoord.y, 20.0f / 32);
    // A white text colour leaves the node colour as it is, and the opacity of 128 becomes the
    // alpha.
    EXPECT_EQ(b.bl.color, (Color4B{231, 191, 93, 128}));

    // The text colour multiplies the node colour.
    label->setTextColor(Color4B{255, 0, 255, 255});
    director->mainLoop(1.0f / 60);
    // Green becomes 191 × 0 / 255 = 0, while red and blue are multiplied by 255 / 255 and keep
    // their values.
    EXPECT_EQ(renderer->commands[0].quads[0].tr.color, (Color4B{231, 0, 93, 128}));

    // An invisible label draws nothing.
    label->setVisible(false);
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(renderer->commands.empty());
}

TEST_F(LabelTest, OnlyGlyphsTheFrameCanShowAreSubmitted) {
    auto* scene = Scene::create();
    auto* label = Label::createWithBMFont("label_fixture.fnt", "ABC");
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    auto owned = std::make_unique<FramedRenderer>();
    FramedRenderer* renderer = owned.get();
    director->setRenderer(std::move(owned));
    director->runWithScene(scene);
    // The block is 27 × 20 about its middle; the frame is 450 × 800.
    const auto commandsAt = [&](float x, float y) {
        // Moves the label, runs one frame and returns the number of commands: 2 when both pages
        // are drawn, 0 when the label is left out.
        label->setPosition(x, y);
        director->mainLoop(1.0f / 60);
        return renderer->commands.size();
    };
    EXPECT_EQ(commandsAt(200, 400), 2u);
    // The block runs from x −18.5 to 8.5. Only C's box reaches past 0, yet both runs are expected,
    // so a block that is partly in view is still submitted with both of its pages.
    EXPECT_EQ(commandsAt(-5, 400), 2u);   // partly in from the left
    // Here the block ends at x −6.5, left of the frame. In the next case it starts at y 810, above
    // the frame's height of 800.
    EXPECT_EQ(commandsAt(-20, 400), 0u);  // wholly out to the left
    EXPECT_EQ(commandsAt(200, 820), 0u);  // wholly above
    label->setOpacity(0);
    EXPECT_EQ(commandsAt(200, 400), 0u);  // clear glyphs change no pixel
}

}  // namespace
