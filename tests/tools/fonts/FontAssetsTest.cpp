// The baked bitmap fonts: well-formed files, every game text covered, buckets that scale,
// and a builder that gives the same bytes every run and fails cleanly on bad input.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "BmFontFile.h"
#include "engine/render/Image.h"
#include "support/CaseName.h"

namespace fs = std::filesystem;

namespace {

// One line of fonts.txt, with the fields in column order. The size is the one at scale 1, which
// each bucket multiplies; effects is handed to the baker as it stands, and the value "outline"
// also selects the dark rim check in the fill test.
struct FontEntry {
    std::string name;
    int size = 0;
    std::string effects;
    std::string face;
};

// Pairs an asset folder with the whole factor its fonts are baked at. An entry added to BUCKETS is
// picked up by each loop over the table, but some tests name a folder directly: mdpi as the
// reference, hdpi for the rebuild, xhdpi for the kerning signs.
struct Bucket {
    const char* folder;
    int scale;
};
constexpr Bucket BUCKETS[] = {{"mdpi", 1}, {"hdpi", 2}, {"xhdpi", 4}};

// Binary mode keeps the bytes untouched, which the byte comparisons rely on. A file that cannot be
// opened gives an empty string and no error, so a caller that needs content has to check for it.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The font list the build bakes from: the same file drives the build and the checks.
std::vector<FontEntry> fontList() {
    std::vector<FontEntry> fonts;
    std::istringstream lines(readFile(fs::path(MIRAVEL_SOURCE_DIR) / "art/fonts/fonts.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        // Without this skip a blank line would become a font with an empty name and size 0.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        FontEntry entry;
        // Fields split at white space, so none of them may hold a blank, the face path included. A
        // short line leaves its last fields at their defaults.
        words >> entry.name >> entry.size >> entry.effects >> entry.face;
        fonts.push_back(entry);
    }
    return fonts;
}

// Reads the texts that the glyph coverage test walks through. The closing bar makes trailing
// blanks visible and keeps them: "Score: |" gives "Score: ", and "Go|now|" gives "Go|now". A line
// with no bar is kept whole, because rfind then returns npos.
std::vector<std::string> gameTexts() {
    std::vector<std::string> texts;
    std::istringstream lines(
        readFile(fs::path(MIRAVEL_SOURCE_DIR) / "tests/tools/fonts/texts.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Each text ends at the last '|' of its line (which may itself hold bars).
        texts.push_back(line.substr(0, line.rfind('|')));
    }
    return texts;
}

// Points into the build tree, so the assets must have been baked before these tests run.
fs::path assetDir(const char* bucket) {
    return fs::path(MIRAVEL_BINARY_DIR) / "assets" / bucket;
}

// Descriptor and page travel together because the glyph rectangles only have a meaning on that
// page.
struct LoadedFont {
    BmFontFile file;
    engine::Image page;
};

// Parsed fonts and pages, read once for all tests.
const LoadedFont& loadFont(const std::string& name, const char* bucket) {
    // References into a std::map stay valid when entries are added, so a test may hold one
    // bucket's font while it loads the next, as the scaling test does.
    static std::map<std::string, LoadedFont> cache;
    std::string key = name + "@" + bucket;
    auto it = cache.find(key);
    if (it == cache.end()) {
        LoadedFont font;
        fs::path dir = assetDir(bucket);
        // Parsing comes first because the page's file name is read from the descriptor. Neither
        // result is checked here: a failure stays in the file's error text or in an empty page,
        // where the well-formedness test reports it, and the entry is cached either way.
        font.file.parse(readFile(dir / (name + ".fnt")));
        font.page.initWithPngFile((dir / font.file.pageFile).string());
        it = cache.emplace(key, std::move(font)).first;
    }
    return it->second;
}

// Whether the glyph's rectangle on the page holds any visible texel.
bool hasInk(const LoadedFont& font, const BmFontFile::Glyph& g) {
    // A glyph of zero width or height has no texels to visit and so counts as blank.
    for (int y = g.y; y < g.y + g.height; ++y) {
        for (int x = g.x; x < g.x + g.width; ++x) {
            // Alpha is the lowest byte of the packed pixel. The threshold of 40 out of 255 keeps a
            // faint edge from passing as ink.
            if ((font.page.getPixel(x, y) & 0xff) > 40) {
                return true;
            }
        }
    }
    return false;
}

// Runs the baker through the shell and returns its exit code, or -1 when the process did not exit
// normally, so that 0 stands for success alone. The tool's error output is dropped, which keeps
// the expected failures out of the test log.
int runTool(const std::string& arguments) {
    std::string command = std::string("\"") + FONT_BAKER + "\" " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test processes that run side by side apart, and the tag separates
// directories within one process. Clearing first matters because an id can come round again with
// old files still in place. The caller removes the directory when done.
fs::path freshDir(const std::string& tag) {
    fs::path dir =
        fs::temp_directory_path() / ("miravel_fonts_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Has to give the baker the same inputs as the build does, or the comparison with the built assets
// fails. The paths are quoted and may hold spaces; name and effects are not, and cannot hold any
// because fontList() splits at white space.
std::string bakeArguments(const FontEntry& font, int scale, const fs::path& out) {
    return "--face \"" + font.face + "\" --name " + font.name + " --size " +
           std::to_string(font.size) + " --scale " + std::to_string(scale) + " --effects " +
           font.effects + " --charset \"" + MIRAVEL_SOURCE_DIR +
           "/art/fonts/charset.txt\" --out \"" + out.string() + "\"";
}

}  // namespace

TEST(FontAssets, TheGameFontsAreListed) {
    std::set<std::string> names;
    for (const FontEntry& font : fontList()) {
        names.insert(font.name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"zantroke_28", "zantroke_14", "blambot_casual_60"}));
}

// Holds each descriptor against the font list, against its own declared counts and against the
// decoded page. Parsing and page loading are fatal checks, since the later ones would have nothing
// sound to compare.
TEST(FontAssets, FilesAreWellFormedAndMatchTheirPage) {
    for (const FontEntry& entry : fontList()) {
        for (const Bucket& bucket : BUCKETS) {
            SCOPED_TRACE(entry.name + " in " + bucket.folder);
            const LoadedFont& font = loadFont(entry.name, bucket.folder);
            const BmFontFile& f = font.file;
            ASSERT_TRUE(f.error.empty()) << f.error;
            // The descriptor carries the baked size, not the design size: size 28 reads as 56 in
            // hdpi and 112 in xhdpi.
            EXPECT_EQ(f.size, entry.size * bucket.scale);
            EXPECT_EQ(f.pages, 1);
            EXPECT_EQ(f.pageFile, entry.name + ".png");
            // Glyphs are keyed by id, so a repeated id would leave fewer entries than the file
            // declares and show up here.
            EXPECT_EQ(f.declaredChars, static_cast<int>(f.glyphs.size()));
            EXPECT_EQ(f.declaredKernings, static_cast<int>(f.kernings.size()));
            ASSERT_FALSE(font.page.isEmpty()) << font.page.getError();
            EXPECT_EQ(font.page.getWidth(), f.scaleW);
            EXPECT_EQ(font.page.getHeight(), f.scaleH);
            EXPECT_GT(f.base, 0);
            EXPECT_GE(f.lineHeight, f.base);
            // Copied into a vector so the inner loop can start at i + 1 and test each pair of
            // glyphs just once.
            std::vector<std::pair<int, BmFontFile::Glyph>> glyphs(f.glyphs.begin(), f.glyphs.end());
            for (size_t i = 0; i < glyphs.size(); ++i) {
                const auto& [id, g] = glyphs[i];
                SCOPED_TRACE("glyph " + std::to_string(id));
                EXPECT_GE(g.x, 0);
                EXPECT_GE(g.y, 0);
                // The right and bottom edges are exclusive, so a glyph may end exactly at the page
                // size.
                EXPECT_LE(g.x + g.width, f.scaleW);
                EXPECT_LE(g.y + g.height, f.scaleH);
                EXPECT_EQ(g.page, 0);
                // This holds for the space as well: it may have no rectangle, but it must still
                // move the pen.
                EXPECT_GT(g.xAdvance, 0);
                // Every glyph sits inside its line box, so labels never clip or overlap
                // the line above.
                EXPECT_GE(g.yOffset, 0);
                EXPECT_LE(g.yOffset + g.height, f.lineHeight);
                for (size_t j = i + 1; j < glyphs.size(); ++j) {
                    const BmFontFile::Glyph& o = glyphs[j].second;
                    // Two rectangles are apart when one ends at or before the start of the other
                    // on either axis. Touching is allowed: x 10 with width 5 and a neighbour at x
                    // 15 pass. A glyph without width covers nothing and cannot overlap.
                    bool apart = g.width == 0 || o.width == 0 || g.x + g.width <= o.x ||
                                 o.x + o.width <= g.x || g.y + g.height <= o.y ||
                                 o.y + o.height <= g.y;
                    EXPECT_TRUE(apart) << "overlaps glyph " << glyphs[j].first;
                }
            }
        }
    }
}

TEST(FontAssets, EveryGameTextHasItsGlyphsInEveryFont) {
    std::vector<std::string> texts = gameTexts();
    // A missing texts.txt reads as an empty list, and the loops below would then pass without
    // looking at a single glyph.
    ASSERT_GT(texts.size(), 100u);
    for (const FontEntry& entry : fontList()) {
        for (const Bucket& bucket : BUCKETS) {
            const LoadedFont& font = loadFont(entry.name, bucket.folder);
            for (const std::string& text : texts) {
                for (char c : text) {
                    // Where char is signed, a byte above 127 would turn into a negative id without
                    // this cast.
                    auto it = font.file.glyphs.find(static_cast<unsigned char>(c));
                    ASSERT_NE(it, font.file.glyphs.end())
                        << entry.name << " in " << bucket.folder << " lacks '" << c << "' of \""
                        << text << "\"";
                    // The space is the one character that may be blank; its glyph still has to
                    // exist.
                    if (c != ' ') {
                        EXPECT_TRUE(hasInk(font, it->second))
                            << entry.name << " in " << bucket.folder << ": '" << c << "' is blank";
                    }
                }
            }
        }
    }
}

TEST(FontAssets, EveryPrintableCharacterIsThere) {
    // Names in the credits and numbers of any size may hold any printable ASCII.
    for (const FontEntry& entry : fontList()) {
        for (const Bucket& bucket : BUCKETS) {
            const BmFontFile& f = loadFont(entry.name, bucket.folder).file;
            // Codes 32 to 126 are 95 characters, space and '|' included.
            for (int c = 32; c <= 126; ++c) {
                EXPECT_TRUE(f.glyphs.count(c))
                    << entry.name << " in " << bucket.folder << " lacks " << static_cast<char>(c);
            }
        }
    }
}

// Takes mdpi as the reference and expects each bucket's metrics to be that value times the scale,
// within the rounding allowance.
TEST(FontAssets, MetricsScaleWithTheBucket) {
    for (const FontEntry& entry : fontList()) {
        const BmFontFile& one = loadFont(entry.name, "mdpi").file;
        for (const Bucket& bucket : BUCKETS) {
            SCOPED_TRACE(entry.name + " in " + bucket.folder);
            const BmFontFile& f = loadFont(entry.name, bucket.folder).file;
            const int s = bucket.scale;
            // Each value is rounded once per bucket, so a bucket may differ by up to its
            // scale; the line height is the sum of two rounded extents.
            EXPECT_NEAR(f.lineHeight, s * one.lineHeight, 2 * s);
            EXPECT_NEAR(f.base, s * one.base, s);
            ASSERT_EQ(f.glyphs.size(), one.glyphs.size());
            for (const auto& [id, g] : f.glyphs) {
                // Equal counts do not prove equal ids. An id that mdpi lacks makes at() throw,
                // which fails the test.
                const BmFontFile::Glyph& g1 = one.glyphs.at(id);
                // An advance of 7.4 at scale 1 is stored as 7, and at scale 4 as 30 (from 29.6).
                // The check compares 30 with 4 * 7 = 28, and the gap of 2 is within the allowance
                // of 4.
                EXPECT_NEAR(g.xAdvance, s * g1.xAdvance, s) << "advance of " << id;
                EXPECT_NEAR(g.height, s * g1.height, 2 * s) << "height of " << id;
                EXPECT_NEAR(g.yOffset, s * g1.yOffset, 2 * s) << "y offset of " << id;
            }
            // Gathers the pairs of both files, because a small amount can round away in one bucket
            // only: 0.3 becomes 0 at scale 1 while 1.2 becomes 1 at scale 4. This counts on
            // kerning() giving 0 for an unlisted pair.
            std::set<std::pair<int, int>> pairs;
            for (const auto& [pair, amount] : f.kernings) {
                pairs.insert(pair);
            }
            for (const auto& [pair, amount] : one.kernings) {
                pairs.insert(pair);
            }
            for (const auto& [a, b] : pairs) {
                EXPECT_NEAR(f.kerning(a, b), s * one.kerning(a, b), s)
                    << "kerning " << static_cast<char>(a) << static_cast<char>(b);
            }
        }
    }
}

TEST(FontAssets, KerningTightensTheClassicPairsAndLeavesDigitsAlone) {
    for (const FontEntry& entry : fontList()) {
        SCOPED_TRACE(entry.name);
        // The largest bucket is used because small amounts are least likely to round to zero
        // there.
        const BmFontFile& f = loadFont(entry.name, "xhdpi").file;
        EXPECT_LT(f.kerning('T', 'o'), 0);
        // Only the sum has to be negative, so a face may leave one of these pairs unkerned as long
        // as the others tighten.
        EXPECT_LT(f.kerning('A', 'V') + f.kerning('V', 'A') + f.kerning('L', 'T'), 0);
        EXPECT_EQ(f.kerning('H', 'H'), 0);
        EXPECT_EQ(f.kerning('H', 'I'), 0);
        for (const auto& [pair, amount] : f.kernings) {
            // Counters and scores line up in columns: digits are never kerned.
            EXPECT_FALSE(std::isdigit(pair.first) || std::isdigit(pair.second))
                << pair.first << " " << pair.second;
            // A zero entry would say the same as no entry at all.
            EXPECT_NE(amount, 0);
            // Integer division: a baked size of 112 allows at most 18 pixels either way.
            EXPECT_LE(std::abs(amount), f.size / 6);
        }
    }
}

namespace {

// Pairs as the faces' GPOS tables set them, in the faces' design units (read with
// HarfBuzz's hb-shape, kerning on and off). Loosening pairs are kept as well as tightening
// ones: the designers' spacing, not a guess from the shapes.
struct DesignedPair {
    const char* name;
    const char* font;
    char first;
    char second;
    // Signed: a negative value pulls the pair together, a positive one pushes it apart. Divided by
    // unitsPerEm it is a fraction of the font size.
    int units;
    int unitsPerEm;
};

// Carries no state; it only gives the parameterised test a suite to be instantiated under.
class DesignedKerning : public testing::TestWithParam<DesignedPair> {};

}  // namespace

TEST_P(DesignedKerning, BakedAmountIsTheFacesValueInEveryBucket) {
    const DesignedPair& pair = GetParam();
    for (const Bucket& bucket : BUCKETS) {
        SCOPED_TRACE(bucket.folder);
        const BmFontFile& f = loadFont(pair.font, bucket.folder).file;
        // The size read from the file is already scaled, so the bucket's scale must not be applied
        // again. Each bucket rounds the face's value afresh: -160 of 2000 units gives -2.24, so
        // -2, at size 28, and -8.96, so -9, at size 112, not four times -2. The cast to double
        // prevents an integer division.
        const long expected =
            std::lround(static_cast<double>(pair.units) * f.size / pair.unitsPerEm);
        EXPECT_EQ(f.kerning(static_cast<unsigned char>(pair.first),
                            static_cast<unsigned char>(pair.second)),
                  expected);
    }
}

// Covers two faces, one of them at two sizes, and both signs: f with a quote and hyphen with A are
// loosening pairs.
INSTANTIATE_TEST_SUITE_P(
    Faces, DesignedKerning,
    testing::Values(DesignedPair{"LeagueSpartan_T_o", "zantroke_28", 'T', 'o', -160, 2000},
                    DesignedPair{"LeagueSpartanSmall_T_o", "zantroke_14", 'T', 'o', -160, 2000},
                    DesignedPair{"LeagueSpartan_A_V", "zantroke_28", 'A', 'V', -144, 2000},
                    DesignedPair{"LeagueSpartan_f_quote", "zantroke_28", 'f', '\'', 104, 2000},
                    DesignedPair{"ComicNeue_T_o", "blambot_casual_60", 'T', 'o', -80, 1000},
                    DesignedPair{"ComicNeue_hyphen_A", "blambot_casual_60", '-', 'A', 12, 1000}),
    CaseName());

// Tinting multiplies the texel by the label colour, so white takes on that colour and a dark rim
// stays dark. The letter H serves as the sample because its thick stems leave fully covered texels
// even at scale 1.
TEST(FontAssets, FillsAreWhiteSoTheLabelColourTintsThem) {
    for (const FontEntry& entry : fontList()) {
        for (const Bucket& bucket : BUCKETS) {
            SCOPED_TRACE(entry.name + " in " + bucket.folder);
            const LoadedFont& font = loadFont(entry.name, bucket.folder);
            const BmFontFile::Glyph& h = font.file.glyphs.at('H');
            int opaqueWhite = 0;
            int darkRim = 0;
            int tinted = 0;
            for (int y = h.y; y < h.y + h.height; ++y) {
                for (int x = h.x; x < h.x + h.width; ++x) {
                    uint32_t p = font.page.getPixel(x, y);
                    // Red is the top byte and alpha the lowest. Shifts bind tighter than &, so
                    // each term shifts first and masks afterwards.
                    uint32_t r = p >> 24, g = p >> 16 & 0xff, b = p >> 8 & 0xff, a = p & 0xff;
                    EXPECT_TRUE(r == g && g == b) << "grey only";
                    if (a == 255 && r == 255) {
                        ++opaqueWhite;
                    }
                    if (a > 120 && r < 60) {
                        ++darkRim;
                    }
                    // Counts visible texels that are not pure white. Without an outline there must
                    // be none, soft edges included: they have to fade through alpha alone, or they
                    // would show as a grey fringe.
                    if (a > 0 && r < 255) {
                        ++tinted;
                    }
                }
            }
            // Area grows with the square of the scale, so the minimum does too: 4, 16 and 64
            // texels must be exceeded.
            EXPECT_GT(opaqueWhite, 4 * bucket.scale * bucket.scale);
            if (entry.effects == "outline") {
                EXPECT_GT(darkRim, 4 * bucket.scale * bucket.scale);
            } else {
                EXPECT_EQ(tinted, 0);
            }
        }
    }
}

// The '|' of this font is not drawn as a vertical line, so a text that holds one shows a heavy
// exclamation mark. The test compares its size with '!' and then scans its rows from top to
// bottom.
TEST(FontAssets, TheBarIsABoldExclamationMark) {
    for (const FontEntry& entry : fontList()) {
        for (const Bucket& bucket : BUCKETS) {
            SCOPED_TRACE(entry.name + " in " + bucket.folder);
            const LoadedFont& font = loadFont(entry.name, bucket.folder);
            const BmFontFile::Glyph& bar = font.file.glyphs.at('|');
            const BmFontFile::Glyph& bang = font.file.glyphs.at('!');
            // Larger and heavier than the face's own exclamation mark…
            EXPECT_GT(bar.height, bang.height);
            EXPECT_GT(bar.width, bang.width);
            // …and, like it, a stroke over a dot: two separate runs of inked rows.
            int runs = 0;
            bool inRun = false;
            for (int y = bar.y; y < bar.y + bar.height; ++y) {
                bool ink = false;
                for (int x = bar.x; x < bar.x + bar.width && !ink; ++x) {
                    // Count only the white fill: the rim joins stroke and dot in small sizes.
                    uint32_t p = font.page.getPixel(x, y);
                    ink = (p & 0xff) > 200 && (p >> 24) > 200;
                }
                // A run is counted where ink follows a blank row. Rows of ink, ink, blank, ink
                // give 2; an unbroken vertical bar would give 1.
                if (ink && !inRun) {
                    ++runs;
                }
                inRun = ink;
            }
            EXPECT_EQ(runs, 2);
        }
    }
}

// Two bakes into separate folders show whether the output depends on the run, and the comparison
// with the built assets shows whether the build used the same inputs. Scale 2 has to go with the
// hdpi folder.
TEST(FontBaker, RebuildsAreByteIdenticalToTheBuild) {
    fs::path first = freshDir("first");
    fs::path second = freshDir("second");
    for (const FontEntry& entry : fontList()) {
        SCOPED_TRACE(entry.name);
        ASSERT_EQ(runTool(bakeArguments(entry, 2, first)), 0);
        ASSERT_EQ(runTool(bakeArguments(entry, 2, second)), 0);
        for (const std::string& file : {entry.name + ".fnt", entry.name + ".png"}) {
            std::string bytes = readFile(first / file);
            // Files that are missing on both sides read as equal empty strings, so content is
            // required first.
            EXPECT_FALSE(bytes.empty());
            EXPECT_EQ(bytes, readFile(second / file)) << file;
            EXPECT_EQ(bytes, readFile(assetDir("hdpi") / file)) << file;
        }
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(FontBaker, BadInputFailsWithoutOutput) {
    fs::path dir = freshDir("bad");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the tool opens it.
    std::ofstream(dir / "garbage.otf") << "this is not a font file at all";
    const std::string charset = std::string(MIRAVEL_SOURCE_DIR) + "/art/fonts/charset.txt";
    const std::string face = fontList().at(0).face;
    struct Case {
        const char* what;
        std::string arguments;
    };
    // Each case breaks one argument and keeps the others valid, so a refusal can be traced to that
    // argument. The huge size asks for 400 * 4 = 1600 pixels.
    const Case cases[] = {
        {"missing face", "--face /nonexistent/face.otf --size 28 --scale 1 --charset " + charset},
        {"garbage face",
         "--face " + (dir / "garbage.otf").string() + " --size 28 --scale 1 --charset " + charset},
        {"missing charset", "--face " + face + " --size 28 --scale 1 --charset /nonexistent"},
        {"zero size", "--face " + face + " --size 0 --scale 1 --charset " + charset},
        {"huge size", "--face " + face + " --size 400 --scale 4 --charset " + charset},
        {"unknown effect",
         "--face " + face + " --size 28 --scale 1 --effects glow --charset " + charset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Name and folder are the same for all the cases. They can share one folder because none
        // of them may leave a file behind.
        EXPECT_NE(runTool(c.arguments + " --name out --out " + dir.string()), 0);
        EXPECT_FALSE(fs::exists(dir / "out.fnt"));
        EXPECT_FALSE(fs::exists(dir / "out.png"));
    }
    fs::remove_all(dir);
}

TEST(AtlasPacker, PlacesBoxesApartOnAPowerOfTwoPage) {
    std::vector<fonts::AtlasPacker::Box> boxes;
    // A fixed but uneven mix of sizes, 5 to 27 wide and 8 to 26 high, so a failure repeats
    // exactly. For i = 4 the box is 5 + 28 % 23 = 10 wide and 8 + 44 % 19 = 14 high. The two zeros
    // are the position that pack() fills in.
    for (int i = 0; i < 90; ++i) {
        boxes.push_back({5 + (i * 7) % 23, 8 + (i * 11) % 19, 0, 0});
    }
    int width = 0;
    int height = 0;
    ASSERT_TRUE(fonts::AtlasPacker::pack(boxes, 2, 4096, width, height));
    // A power of two has a single bit set, so masking it with itself minus one leaves 0: 256 & 255
    // is 0, while 300 & 299 is not.
    EXPECT_EQ(width & (width - 1), 0);
    EXPECT_EQ(height & (height - 1), 0);
    EXPECT_LE(height, width);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& a = boxes[i];
        // The spacing of 2 is kept along the page's border as well as between boxes.
        EXPECT_GE(a.x, 2);
        EXPECT_GE(a.y, 2);
        EXPECT_LE(a.x + a.width + 2, width);
        EXPECT_LE(a.y + a.height + 2, height);
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const auto& b = boxes[j];
            // The spacing lies between every two boxes.
            bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x ||
                         a.y + a.height + 2 <= b.y || b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

// A box 300 wide cannot go on a page limited to 256, and pack() must say so by returning false. An
// empty list is no failure.
TEST(AtlasPacker, RefusesWhatCannotFit) {
    std::vector<fonts::AtlasPacker::Box> boxes = {{300, 20, 0, 0}};
    int width = 0;
    int height = 0;
    EXPECT_FALSE(fonts::AtlasPacker::pack(boxes, 1, 256, width, height));
    std::vector<fonts::AtlasPacker::Box> none;
    EXPECT_TRUE(fonts::AtlasPacker::pack(none, 1, 256, width, height));
}
