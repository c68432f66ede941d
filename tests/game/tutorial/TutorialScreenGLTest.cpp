// A tutorial screen in the window (SDL's offscreen driver): its holes show the board as it
// is, and where its overlay strips meet the texture runs on without a seam.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Image.h"
#include "game/rules/CraftedGame.h"

namespace {

namespace fs = std::filesystem;

/// A rectangle of the 450 × 800 window in design units, y up from the bottom edge.
struct Area {
    const char* name;
    int x0;
    int y0;
    int x1;
    int y1;
};

/// Inside the two holes of the bonus-groups screen, within the highlight frames.
constexpr Area HOLES[] = {{"thriftbox hole", 55, 8, 115, 58}, {"master hole", 340, 8, 400, 58}};
/// Where the strips beside and between the holes meet the strip above them (at y = 78),
/// clear of every text, prompt and highlight on both screens compared.
constexpr Area MEETINGS[] = {{"left of the holes", 2, 50, 38, 106},
                             {"between the holes", 134, 20, 156, 106},
                             {"right of the holes", 418, 50, 448, 106}};

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 24; shift >= 8; shift -= 8) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
        largest = std::max(largest, d);
    }
    return largest;
}

double brightness(std::uint32_t p) {
    return ((p >> 24) & 0xff) + ((p >> 16) & 0xff) + ((p >> 8) & 0xff);
}

class TutorialScreenGLTest : public CraftedGameTest {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("miravel-tutorial-shot-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// The window after a game saved just past the forced swipes has resumed at the first
    /// explanation screen and been tapped `taps` times.
    engine::Image shoot(const std::string& name, int taps) {
        const fs::path data = dir_ / name;
        fs::create_directories(data);
        {
            std::ofstream out(data / "data.dat", std::ios::binary);
            const SavedGame saved{.board = {"..1.", "....", "....", "...."},
                                  .level = 3,
                                  .completed = {2},
                                  .tutorial = GameState::TUTORIAL_SWIPED_VERTICAL};
            out << SaveGameFixture::scramble(makeSave(saved).SerializeAsString(), DEVICE);
        }
        std::string script = "settle\n";
        for (int i = 0; i < taps; ++i) {
            script += "touch 225 750\nsettle\n";
        }
        std::ofstream(dir_ / (name + ".script")) << script;
        const fs::path shot = dir_ / (name + ".png");
        const std::string command = std::string("'") + MIRAVEL_BINARY_DIR +
                                    "/miravel' --size 450x800 --seed 1 --device-id " + DEVICE +
                                    " --data-dir '" + data.string() + "' --script '" +
                                    (dir_ / (name + ".script")).string() + "' --screenshot '" +
                                    shot.string() + "' > /dev/null";
        engine::Image image;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_TRUE(image.initWithPngFile(shot.string()));
        return image;
    }

    /// The pixel at design point (x, y): one pixel per unit, rows counted from the top.
    static std::uint32_t at(const engine::Image& image, int x, int y) {
        return image.getPixel(x, image.getHeight() - 1 - y);
    }

    fs::path dir_;
};

TEST_F(TutorialScreenGLTest, HolesShowTheBoardAndTheStripsMeetWithoutASeam) {
    const engine::Image groups = shoot("bonus-groups", 3);  // screen 12: two holes, four strips
    const engine::Image single = shoot("final", 4);         // screen 14: one strip over all
    const engine::Image board = shoot("finished", 5);       // the tutorial over: no overlay
    for (const engine::Image* image : {&groups, &single, &board}) {
        ASSERT_EQ(image->getWidth(), 450);
        ASSERT_EQ(image->getHeight(), 800);
    }

    for (const Area& hole : HOLES) {
        double covered = 0;
        double bare = 0;
        int differing = 0;
        for (int y = hole.y0; y < hole.y1; ++y) {
            for (int x = hole.x0; x < hole.x1; ++x) {
                differing += channelDifference(at(groups, x, y), at(board, x, y)) > 2 ? 1 : 0;
                covered += brightness(at(single, x, y));
                bare += brightness(at(board, x, y));
            }
        }
        EXPECT_EQ(differing, 0) << hole.name << ": the board shows through as it is";
        EXPECT_LT(covered, bare * 0.8) << hole.name << ": the overlay veils what it covers";
    }

    for (const Area& meeting : MEETINGS) {
        int differing = 0;
        int overlaid = 0;
        for (int y = meeting.y0; y < meeting.y1; ++y) {
            for (int x = meeting.x0; x < meeting.x1; ++x) {
                differing += channelDifference(at(groups, x, y), at(single, x, y)) > 2 ? 1 : 0;
                overlaid += channelDifference(at(single, x, y), at(board, x, y)) > 8 ? 1 : 0;
            }
        }
        const int pixels = (meeting.x1 - meeting.x0) * (meeting.y1 - meeting.y0);
        EXPECT_EQ(differing, 0) << meeting.name
                                << ": the strips show the texture where the single one does";
        EXPECT_GT(overlaid, pixels / 2) << meeting.name << ": the overlay lies there";
    }
}

}  // namespace
