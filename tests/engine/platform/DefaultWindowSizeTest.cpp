// The size a window opens at without --size: what --help promises.
#include <gtest/gtest.h>

#include "engine/platform/GLViewSDL.h"
#include "support/CaseName.h"

namespace engine {
namespace {

// The usable area of a screen, and the window size expected on it.
struct ScreenCase {
    const char* name;
    int usableWidth;
    int usableHeight;
    int width;
    int height;
};

class DefaultWindowSizeTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(DefaultWindowSizeTest, TheDesignSizeOrItsShapeShrunkToTheScreen) {
    const GLViewSDL::WindowSize size =
        GLViewSDL::defaultWindowSize(GetParam().usableWidth, GetParam().usableHeight);
    EXPECT_EQ(size.width, GetParam().width);
    EXPECT_EQ(size.height, GetParam().height);
}

// The expected sizes fit a limit of nine tenths of the usable area, with fractions dropped. A
// height of 889 allows 800.1, so the full 450 × 800 just fits; 728 allows 655, and the width
// follows as 655 × 450 / 800, or 368. On the narrow screen the width decides: 360, hence 640. An
// unknown screen gives the design size.
INSTANTIATE_TEST_SUITE_P(Screens, DefaultWindowSizeTest,
                         ::testing::Values(ScreenCase{"FullHd", 1920, 1050, 450, 800},
                                           ScreenCase{"JustBigEnough", 500, 889, 450, 800},
                                           ScreenCase{"Laptop768", 1366, 728, 368, 655},
                                           ScreenCase{"OffscreenDriver", 1024, 768, 388, 691},
                                           ScreenCase{"NarrowScreen", 400, 2000, 360, 640},
                                           ScreenCase{"NoScreenKnown", 0, 0, 450, 800}),
                         CaseName());

}  // namespace
}  // namespace engine
