// The application icon: the Miravel button's art at the theme's sizes, and clear refusals.

#include "tools/sheets/AppIcon.h"

#include <gtest/gtest.h>

#include <string>

using sheets::AppIcon;

namespace {

const std::string ART = MIRAVEL_SOURCE_DIR "/art";
constexpr const char* FRAME = "progress/miravel";

}  // namespace

TEST(AppIcon, DrawsTheFrameSquareAtAnySize) {
    for (int size : {16, 48, 512}) {
        // Tags each failure with the size, since the same checks run for 16, 48 and 512.
        SCOPED_TRACE(size);
        std::string error;
        const engine::Image icon = AppIcon::render(ART, FRAME, size, &error);
        ASSERT_FALSE(icon.isEmpty()) << error;
        EXPECT_EQ(icon.getWidth(), size);
        EXPECT_EQ(icon.getHeight(), size);
        // A round badge: the centre opaque, the corners clear.
        EXPECT_EQ(icon.getPixel(size / 2, size / 2) & 0xffu, 0xffu);
        // The low byte of a pixel is its alpha. For size 16 the samples are (8, 8), which must be
        // 0xff, and the corner (15, 0), which must be 0.
        EXPECT_EQ(icon.getPixel(size - 1, 0) & 0xffu, 0u);
    }
}

TEST(AppIcon, GivesTheSamePixelsEveryTime) {
    std::string error;
    // Comparing encoded PNG bytes holds both the drawing and the encoding to the same result on a
    // second call.
    EXPECT_EQ(AppIcon::render(ART, FRAME, 64, &error).encodePng(),
              AppIcon::render(ART, FRAME, 64, &error).encodePng());
}

TEST(AppIcon, RefusesWhatCannotBeAnIcon) {
    struct Case {
        const char* what;
        std::string art;
        const char* frame;
        int size;
        const char* expect;
    };
    // Each row spoils one argument and keeps the others usable, so the expected word in the error
    // shows which check refused it. Sizes 4 and 4096 lie on either side of the 16 to 512 range
    // drawn above.
    const Case cases[] = {
        {"unknown frame", ART, "progress/nothing", 64, "no frame"},
        {"frame not square", ART, "background/blue_bottom", 64, "not square"},
        {"size too small", ART, FRAME, 4, "outside"},
        {"size too large", ART, FRAME, 4096, "outside"},
        {"no frame list", "/nonexistent-art", FRAME, 64, "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_TRUE(AppIcon::render(c.art, c.frame, c.size, &error).isEmpty());
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}
