// The power counter's plate against the texts written on it: the change that flashes over the
// amount is drawn in the game's dark brown, so the plate must be light where it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/sheets/FrameArt.h"

namespace {

/// Relative luminance of an sRGB colour (0 black … 1 white).
double luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto linear = [](std::uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The change label ("+18", "-45", "+1300" at its largest) is centred 3 units right of the
// counter's middle: on the 210 × 56 plate from x 66 to 186, y 14 to 42. Its brown (84, 42, 11)
// must stand out there at least as well as normal text must (4.5 : 1), at every scale.
TEST(PowerPlateArt, TheChangeLabelReadsWhereItRuns) {
    sheets::FrameArt art(MIRAVEL_SOURCE_DIR "/art");
    sheets::FrameList::Frame frame;
    frame.name = "power/background";
    frame.width = 210;
    frame.height = 56;
    frame.source = "power/background.svg";
    const double brown = luminance(84, 42, 11);
    for (int scale : {1, 2, 4}) {
        SCOPED_TRACE(scale);
        std::string error;
        const auto image = art.render(frame, scale, &error);
        ASSERT_EQ(image.getWidth(), 210 * scale) << error;
        double worst = 21.0;
        for (int y = 14 * scale; y < 42 * scale; ++y) {
            for (int x = 66 * scale; x < 186 * scale; ++x) {
                const std::uint32_t p = image.getPixel(x, y);
                ASSERT_EQ(p & 0xffu, 0xffu) << "the plate is opaque under the label";
                worst = std::min(worst, contrast(brown, luminance(p >> 24, (p >> 16) & 0xffu,
                                                                  (p >> 8) & 0xffu)));
            }
        }
        EXPECT_GE(worst, 4.5);
    }
}

}  // namespace
