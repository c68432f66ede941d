// Where the baker's kerning comes from: the face's GPOS pairs when it has them, nothing
// when it has none, a clear error for a file that is no face.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "FaceKerning.h"

namespace fs = std::filesystem;

namespace {

// These are installed system fonts, not test data. On a machine without them, the tests that
// assert an empty error stop there.
const std::string LEAGUE_SPARTAN =
    "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
// A monospaced face: its GPOS table places marks but has no kerning feature.
const std::string DEJAVU_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::set<char> letters() {
    std::set<char> chars;
    for (char c = 'A'; c <= 'Z'; ++c) {
        chars.insert(c);
        chars.insert(static_cast<char>(c - 'A' + 'a'));
    }
    chars.insert('!');
    chars.insert('|');
    chars.insert('\'');
    return chars;
}

}  // namespace

// Amounts are expected as fractions of the em, not font units: -160 of 2000 is -0.08. A pair that
// is missing altogether makes at() throw, which also fails the test.
TEST(FaceKerning, ReadsTheDesignersPairsFromGpos) {
    const fonts::FaceKerning::Result result = fonts::FaceKerning::read(LEAGUE_SPARTAN, letters());
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.source, fonts::FaceKerning::Source::GPOS);
    // League Spartan Bold, 2000 units per em: "To" -160, "AV" -144, "f'" +104.
    EXPECT_FLOAT_EQ(result.pairs.at({'T', 'o'}), -160.0f / 2000.0f);
    EXPECT_FLOAT_EQ(result.pairs.at({'A', 'V'}), -144.0f / 2000.0f);
    EXPECT_FLOAT_EQ(result.pairs.at({'f', '\''}), 104.0f / 2000.0f);
    // A pair without kerning must have no entry at all, and the loop below checks that none is
    // stored with a zero amount.
    EXPECT_EQ(result.pairs.count({'H', 'H'}), 0u);
    for (const auto& [pair, amount] : result.pairs) {
        EXPECT_NE(amount, 0.0f) << pair.first << pair.second;
    }
}

TEST(FaceKerning, AStandInCharacterSpacesLikeTheOneItIsDrawnFrom) {
    const fonts::FaceKerning::Result plain = fonts::FaceKerning::read(LEAGUE_SPARTAN, letters());
    // The last argument maps the bar to the exclamation mark, so the bar should take over that
    // character's pairs. The plain read supplies the amounts to compare with.
    const fonts::FaceKerning::Result stood =
        fonts::FaceKerning::read(LEAGUE_SPARTAN, letters(), {{'|', '!'}});
    for (char c : letters()) {
        // A missing pair counts as 0, so a pair absent from both results compares equal. The loop
        // checks the bar on either side of each character, since kerning depends on order.
        auto find = [](const fonts::FaceKerning::Result& r, char a, char b) {
            auto it = r.pairs.find({a, b});
            return it == r.pairs.end() ? 0.0f : it->second;
        };
        EXPECT_EQ(find(stood, c, '|'), find(plain, c, '!')) << c;
        EXPECT_EQ(find(stood, '|', c), find(plain, '!', c)) << c;
    }
}

TEST(FaceKerning, AFaceWithoutKerningGivesNoPairs) {
    const fonts::FaceKerning::Result result = fonts::FaceKerning::read(DEJAVU_MONO, letters());
    ASSERT_TRUE(result.error.empty()) << result.error;
    // Having no kerning is a normal result: the error stays empty, and the source says that
    // nothing was found.
    EXPECT_EQ(result.source, fonts::FaceKerning::Source::NONE);
    EXPECT_TRUE(result.pairs.empty());
}

TEST(FaceKerning, AFileThatIsNoFaceIsAnError) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("miravel_face_kerning_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // read below.
    std::ofstream(dir / "garbage.otf") << "this is not a font file at all";
    // The second file is never created, so one loop covers both unreadable content and a path that
    // cannot be opened.
    for (const fs::path& path : {dir / "garbage.otf", dir / "missing.otf"}) {
        SCOPED_TRACE(path.filename().string());
        const fonts::FaceKerning::Result result =
            fonts::FaceKerning::read(path.string(), letters());
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.pairs.empty());
    }
    fs::remove_all(dir);
}
