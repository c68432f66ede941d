/*
 * Covers turning a frame's SVG source into pixels. The fill tests work on text alone: placeholders
 * in a template are replaced with parts taken from a gem's SVG, or the call fails with a message.
 * The render tests then go through a FrameArt object bound to an art folder, once with no folder
 * there and once with the real art at each scale.
 */
#include "tools/sheets/FrameArt.h"

#include <gtest/gtest.h>

using sheets::FrameArt;

namespace {

// Carries what the placeholders draw on: data-color on the root, and a path with the id "outline".
const std::string GEM =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 85 85\" data-color=\"#ff2525\">"
    "<path id=\"outline\" d=\"M1,1 L84,1 L42,84 Z\" fill=\"#f00\"/></svg>";

}  // namespace

TEST(FrameArt, FillsTemplatePlaceholdersFromTheGem) {
    std::string text =
        "<g data-n=\"{{N}}\"><path d=\"{{GEM_OUTLINE}}\" stroke=\"{{GEM_COLOR}}\"/>"
        "{{GEM_BODY}}</g>";
    std::string error;
    ASSERT_TRUE(FrameArt::fill(text, "11", GEM, &error)) << error;
    // The template is rewritten in place. The body is what lies inside the gem's svg element,
    // without the element itself, so it can be nested in the template's group.
    EXPECT_EQ(text,
              "<g data-n=\"11\"><path d=\"M1,1 L84,1 L42,84 Z\" stroke=\"#ff2525\"/>"
              "<path id=\"outline\" d=\"M1,1 L84,1 L42,84 Z\" fill=\"#f00\"/></g>");
}

TEST(FrameArt, RefusesGemsThatLackWhatTheTemplateNeeds) {
    struct Case {
        const char* templ;
        std::string gem;
        const char* expect;
    };
    // Each gem lacks just what its template asks for. In the first row a path exists but has no
    // "outline" id, so any path will not do. The last row uses the complete gem, which leaves the
    // placeholder as the only cause.
    const Case cases[] = {
        {"{{GEM_OUTLINE}}", "<svg viewBox=\"0 0 1 1\"><path d=\"M0,0\"/></svg>", "no element"},
        {"{{GEM_COLOR}}", "<svg viewBox=\"0 0 1 1\"></svg>", "no data-color"},
        {"{{GEM_BODY}}", "not svg at all", "not an SVG"},
        {"{{GEM_SHINE}}", GEM, "unknown placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        std::string text = c.templ;
        std::string error;
        EXPECT_FALSE(FrameArt::fill(text, "01", c.gem, &error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

TEST(FrameArt, MissingSourceIsAClearError) {
    FrameArt art("/nonexistent-art");
    sheets::FrameList::Frame frame;
    frame.name = "grid/grid";
    frame.width = 10;
    frame.height = 10;
    frame.source = "grid/grid.svg";
    std::string error;
    EXPECT_TRUE(art.render(frame, 1, &error).isEmpty());
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(FrameArt, RendersTheRealArtAtEveryScale) {
    FrameArt art(MIRAVEL_SOURCE_DIR "/art");
    sheets::FrameList::Frame frame;
    frame.name = "fame/crystal05";
    frame.width = 85;
    frame.height = 85;
    frame.source = "templates/fame_crystal.svg";
    // The source is a shared template, so this number selects the gem that fills it.
    frame.gem = "05";
    for (int scale : {1, 2, 4}) {
        std::string error;
        const auto image = art.render(frame, scale, &error);
        // Frame sizes are in design units and the image is in pixels: 85 becomes 85, 170 and 340.
        // The error is printed here because an empty image fails this check first.
        ASSERT_EQ(image.getWidth(), 85 * scale) << error;
        ASSERT_EQ(image.getHeight(), 85 * scale);
        // The socket is opaque in the middle and clear in the corner.
        EXPECT_GT(image.getPixel(42 * scale, 42 * scale) & 0xffu, 200u);
        // Alpha is the low byte; the middle sample moves with the scale, from (42, 42) to (168,
        // 168), while the corner stays at (0, 0).
        EXPECT_EQ(image.getPixel(0, 0) & 0xffu, 0u);
    }
}
