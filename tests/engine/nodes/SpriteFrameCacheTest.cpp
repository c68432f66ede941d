/*
 * Loads sprite sheets from temporary asset files into the shared SpriteFrameCache and checks what
 * the cache then holds. A test writes a texture and a plist, adds the plist by name, and looks
 * frames up by their names in it. The parameterized suites cover the content scale, single bad
 * entries, which are skipped, and bad files, which add nothing. The remaining tests follow the
 * bookkeeping: which file a frame belongs to, which files count as loaded, and what survives
 * removal. Log capture starts just before the call under test, so that its lines come from that
 * call.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "SpriteSheetFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

using engine::Director;
using engine::Image;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;
using miravel::test::FrameEntry;
using miravel::test::sheetPlist;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// A 64 × 32 sheet: an untrimmed frame, a trimmed one, and a trimmed one stored rotated.
const std::vector<FrameEntry> SHEET = {
    {"plain", "{{0,0},{10,20}}", "{0,0}", "<false/>", "{{0,0},{10,20}}", "{10,20}"},
    {"trimmed", "{{10,0},{8,6}}", "{1,-2}", "<false/>", "{{3,5},{8,6}}", "{12,12}"},
    {"gem/rotated", "{{20,0},{14,10}}", "{-1,1}", "<true/>", "{{0,1},{14,10}}", "{16,14}"},
};

class SpriteFrameCacheTest : public miravel::test::SpriteSheetTest {
protected:
    // The picture is really 64 by 32, the same size the plist declares. The rectangles in the
    // cases are chosen against these bounds, so changing the size here changes which of them count
    // as outside.
    void writeSheet(const std::string& plist, const std::string& texture,
                    const std::vector<FrameEntry>& frames) {
        assets_.writePng(texture, Image(64, 32, 0xffffffffu));
        assets_.write(plist, sheetPlist(frames, texture, "{64,32}"));
    }
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

class SpriteFrameScale : public SpriteFrameCacheTest,
                         public ::testing::WithParamInterface<float> {};

}  // namespace

// The plist gives pixels, and the getters without InPixels divide them by the scale. At scale 2
// the trimmed frame's rectangle (10, 0, 8, 6) becomes (5, 0, 4, 3) and its offset (1, -2) becomes
// (0.5, -1). Exact comparison works because small whole numbers divided by 1, 2 or 4 have exact
// float values.
TEST_P(SpriteFrameScale, FramesInDesignUnitsArePixelsOverTheContentScale) {
    const float s = GetParam();
    Director::getInstance()->setContentScaleFactor(s);
    writeSheet("sheet.plist", "sheet.png", SHEET);
    cache()->addSpriteFramesWithFile("sheet.plist");
    ASSERT_EQ(cache()->getSpriteFrameCount(), 3u);

    SpriteFrame* plain = cache()->getSpriteFrameByName("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRectInPixels(), Rect(0, 0, 10, 20));
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 10 / s, 20 / s));
    EXPECT_EQ(plain->getOriginalSize(), Size(10 / s, 20 / s));
    EXPECT_FALSE(plain->isRotated());

    // The offset runs from the centre of the source picture to the centre of the trimmed part,
    // with y up. The part at (3, 5) sized 8 by 6 has its centre at (7, 8) from the top left, the
    // 12 by 12 source at (6, 6), which gives (1, -2).
    SpriteFrame* trimmed = cache()->getSpriteFrameByName("trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRectInPixels(), Rect(10, 0, 8, 6));
    EXPECT_EQ(trimmed->getRect(), Rect(10 / s, 0, 8 / s, 6 / s));
    EXPECT_EQ(trimmed->getOffsetInPixels(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOffset(), Vec2(1 / s, -2 / s));
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(12, 12));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(12 / s, 12 / s));

    // Stored turned, this frame covers 10 by 14 pixels of the sheet, yet its rectangle keeps the
    // upright 14 by 10. Only the rotated flag tells the two apart.
    SpriteFrame* rotated = cache()->getSpriteFrameByName("gem/rotated");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    EXPECT_EQ(rotated->getRectInPixels(), Rect(20, 0, 14, 10));  // size before rotation
    EXPECT_EQ(rotated->getRect().size, Size(14 / s, 10 / s));
    EXPECT_EQ(rotated->getOffset(), Vec2(-1 / s, 1 / s));
    EXPECT_EQ(rotated->getOriginalSize(), Size(16 / s, 14 / s));

    // One texture for the whole sheet, from the metadata, sized in design units too.
    EXPECT_EQ(plain->getTexture(), rotated->getTexture());
    // Two null textures would have passed the comparison above, so this check is needed as well as
    // guarding the calls below.
    ASSERT_NE(plain->getTexture(), nullptr);
    EXPECT_EQ(plain->getTexture()->getContentSize(), Size(64 / s, 32 / s));
    // Adding the sheet and asking for the texture's size must not decode its pixels.
    EXPECT_FALSE(plain->getTexture()->isDecoded());
}

INSTANTIATE_TEST_SUITE_P(ContentScale, SpriteFrameScale, ::testing::Values(1.0f, 2.0f, 4.0f),
                         [](const auto& info) {
                             // The cast drops any fraction, so 1.5 would be named x1 like 1.0.
                             // Test names within a suite must be unique, so a fractional scale
                             // needs another naming scheme.
                             return "x" + std::to_string(static_cast<int>(info.param));
                         });

TEST_F(SpriteFrameCacheTest, TextureIsFoundBesideTheSheetFile) {
    assets_.writePng("hdpi/sheet.png", Image(64, 32));
    assets_.write("hdpi/sheet.plist", sheetPlist(SHEET, "sheet.png", "{64,32}"));
    assets_.writePng("sheet.png", Image(8, 8));  // a decoy in the root
    // The plist exists only under hdpi, so its bare name is found through this path. The texture
    // named in it must then come from the same directory, not from the root, where a file of the
    // same name waits.
    engine::FileUtils::getInstance()->setSearchPaths({assets_.path() + "/hdpi/"});
    cache()->addSpriteFramesWithFile("sheet.plist");
    ASSERT_NE(cache()->getSpriteFrameByName("plain"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("plain")->getTexture()->getPath(),
              assets_.fullPath("hdpi/sheet.png"));
}

struct BrokenFrameCase {
    const char* name;
    // Has to be named "broken", because the test looks for that name in the cache and in the log.
    FrameEntry entry;
    // Must appear in the same log line as the entry's name. For a bad key it includes the double
    // quotes around the key.
    const char* logMentions;
};

// Test names and failure messages show the case by name.
void PrintTo(const BrokenFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteFrameBrokenEntry : public SpriteFrameCacheTest,
                               public ::testing::WithParamInterface<BrokenFrameCase> {};

TEST_P(SpriteFrameBrokenEntry, IsSkippedWithALogLineAndTheRestLoads) {
    std::vector<FrameEntry> frames = SHEET;
    // The bad entry goes second, with good ones on both sides. A loader that stopped at it would
    // leave one frame instead of three.
    frames.insert(frames.begin() + 1, GetParam().entry);
    writeSheet("sheet.plist", "sheet.png", frames);
    LogCapture logged;
    cache()->addSpriteFramesWithFile("sheet.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("broken"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
    EXPECT_THAT(logged.lines(),
                Contains(AllOf(HasSubstr("'broken'"), HasSubstr(GetParam().logMentions))));
}

// The bounds cases work against the 64 by 32 texture. OutsideTheTexture reaches x = 60 + 8 = 68.
// RotatedRunsOutOfTheTexture would fit upright, ending at y = 20 + 10 = 30, but turned it is 14
// high and ends at 34. TrimmedLargerThanSource lies within the texture and fails only because 8 by
// 8 cannot come from a 4 by 4 source. HugeNumbers is well formed, yet it is reported as a bad
// "frame" value and not as outside.
INSTANTIATE_TEST_SUITE_P(
    All, SpriteFrameBrokenEntry,
    ::testing::Values(
        BrokenFrameCase{"NoFrame", {"broken", "", "{0,0}", "<false/>", "", "{4,4}"}, "\"frame\""},
        BrokenFrameCase{"FrameNotNumbers",
                        {"broken", "{{a,0},{4,4}}", "{0,0}", "<false/>", "", "{4,4}"},
                        "\"frame\""},
        BrokenFrameCase{"FrameTooFewNumbers",
                        {"broken", "{{0,0},{4}}", "{0,0}", "<false/>", "", "{4,4}"},
                        "\"frame\""},
        BrokenFrameCase{"FrameUnbalancedBraces",
                        {"broken", "{{0,0},{4,4}", "{0,0}", "<false/>", "", "{4,4}"},
                        "\"frame\""},
        BrokenFrameCase{
            "NoOffset", {"broken", "{{0,0},{4,4}}", "", "<false/>", "", "{4,4}"}, "\"offset\""},
        BrokenFrameCase{"RotatedNotABool",
                        {"broken", "{{0,0},{4,4}}", "{0,0}", "<string>yes</string>", "", "{4,4}"},
                        "\"rotated\""},
        BrokenFrameCase{"NoSourceSize",
                        {"broken", "{{0,0},{4,4}}", "{0,0}", "<false/>", "", ""},
                        "\"sourceSize\""},
        BrokenFrameCase{"BadSourceColorRect",
                        {"broken", "{{0,0},{4,4}}", "{0,0}", "<false/>", "{{0,0}}", "{4,4}"},
                        "\"sourceColorRect\""},
        BrokenFrameCase{"OutsideTheTexture",
                        {"broken", "{{60,0},{8,8}}", "{0,0}", "<false/>", "", "{8,8}"},
                        "outside"},
        BrokenFrameCase{"RotatedRunsOutOfTheTexture",
                        {"broken", "{{0,20},{14,10}}", "{0,0}", "<true/>", "", "{14,10}"},
                        "outside"},
        BrokenFrameCase{"NegativeOrigin",
                        {"broken", "{{-1,0},{4,4}}", "{0,0}", "<false/>", "", "{4,4}"},
                        "outside"},
        BrokenFrameCase{"TrimmedLargerThanSource",
                        {"broken", "{{0,0},{8,8}}", "{0,0}", "<false/>", "", "{4,4}"},
                        "sizes"},
        BrokenFrameCase{"HugeNumbers",
                        {"broken", "{{0,0},{1e30,4}}", "{0,0}", "<false/>", "", "{4,4}"},
                        "\"frame\""}),
    CaseName());

struct BrokenFileCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases cannot capture anything. The text is
    // built when the test body calls it.
    std::string (*contents)();
};

// Test names and failure messages show the case by name.
void PrintTo(const BrokenFileCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteFrameBrokenFile : public SpriteFrameCacheTest,
                              public ::testing::WithParamInterface<BrokenFileCase> {};

// The texture is written for all cases, so the plist's contents alone decide the outcome. Several
// cases still list the three good frames of SHEET, and none of those may reach the cache.
TEST_P(SpriteFrameBrokenFile, AddsNothingAndSaysSo) {
    assets_.writePng("sheet.png", Image(64, 32));
    assets_.write("sheet.plist", GetParam().contents());
    LogCapture logged;
    cache()->addSpriteFramesWithFile("sheet.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    EXPECT_THAT(logged.lines(), Contains(HasSubstr("sheet.plist")));
}

// The lengths 19 and 20 are those of the exact tags being replaced. If sheetPlist stops writing a
// tag that way, find returns npos and replace throws, so the case fails instead of testing an
// intact sheet. TextureIsNotAnImage names the plist itself as the texture: a file that exists but
// holds no picture.
INSTANTIATE_TEST_SUITE_P(
    All, SpriteFrameBrokenFile,
    ::testing::Values(
        BrokenFileCase{"Empty", [] { return std::string(); }},
        BrokenFileCase{"NotXml", [] { return std::string("{ \"frames\": {} }"); }},
        BrokenFileCase{"TruncatedXml",
                       [] {
                           const std::string full = sheetPlist(SHEET, "sheet.png", "{64,32}");
                           return full.substr(0, full.size() / 2);
                       }},
        BrokenFileCase{"NoMetadata",
                       [] {
                           std::string text = sheetPlist(SHEET, "sheet.png", "{64,32}");
                           return text.replace(text.find("<key>metadata</key>"), 19,
                                               "<key>other</key>");
                       }},
        BrokenFileCase{"OtherFormat",
                       [] {
                           std::string text = sheetPlist(SHEET, "sheet.png", "{64,32}");
                           return text.replace(text.find("<integer>2</integer>"), 20,
                                               "<integer>3</integer>");
                       }},
        BrokenFileCase{"TextureMissing", [] { return sheetPlist(SHEET, "absent.png", "{64,32}"); }},
        BrokenFileCase{"TextureIsNotAnImage",
                       [] { return sheetPlist(SHEET, "sheet.plist", "{64,32}"); }}),
    CaseName());

TEST_F(SpriteFrameCacheTest, MissingSheetAddsNothing) {
    LogCapture logged;
    cache()->addSpriteFramesWithFile("tidewell_5.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    // A failed load must not be recorded as loaded.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("tidewell_5.plist"));
    EXPECT_THAT(logged.lines(), Contains(HasSubstr("tidewell_5.plist")));
}

// Both files define "trimmed", and the later one takes the name over. Of the four names then in
// the cache, removing a.plist takes "plain" and "gem/rotated" and leaves the two that belong to
// b.plist.
TEST_F(SpriteFrameCacheTest, RemovingAFileTakesExactlyWhatItAdded) {
    writeSheet("a.plist", "a.png", SHEET);
    writeSheet("b.plist", "b.png",
               {{"trimmed", "{{0,0},{4,4}}", "{0,0}", "<false/>", "", "{4,4}"},
                {"only_b", "{{4,4},{4,4}}", "{0,0}", "<false/>", "", "{4,4}"}});
    cache()->addSpriteFramesWithFile("a.plist");
    cache()->addSpriteFramesWithFile("b.plist");  // replaces "trimmed"
    SpriteFrame* fromB = cache()->getSpriteFrameByName("trimmed");
    ASSERT_NE(fromB, nullptr);
    EXPECT_EQ(fromB->getRectInPixels(), Rect(0, 0, 4, 4));

    // The file may be gone by the time its frames are removed.
    assets_.remove("a.plist");
    // With the plist deleted, the names to remove can only come from what the cache kept when it
    // loaded the file.
    cache()->removeSpriteFramesFromFile("a.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("plain"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("gem/rotated"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("trimmed"), fromB);  // b's, so it stays
    EXPECT_NE(cache()->getSpriteFrameByName("only_b"), nullptr);

    // The file was added by its short name, so both spellings must lead to the same record.
    cache()->removeSpriteFramesFromFile(assets_.fullPath("b.plist"));  // by its full path
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingAFileNeverLoadedIsQuiet) {
    engine::FileUtils::getInstance()->setPopupNotify(true);
    LogCapture logged;
    cache()->removeSpriteFramesFromFile("tidewell_7.plist");
    // Adding a missing sheet has to log its name; removing one that was never added must log
    // nothing at all.
    EXPECT_THAT(logged.lines(), IsEmpty());
}

TEST_F(SpriteFrameCacheTest, AddingAFileTwiceReadsItOnce) {
    writeSheet("a.plist", "a.png", SHEET);
    cache()->addSpriteFramesWithFile("a.plist");
    SpriteFrame* first = cache()->getSpriteFrameByName("plain");
    cache()->addSpriteFramesWithFile("a.plist");
    cache()->addSpriteFramesWithFile(assets_.fullPath("a.plist"));
    // The count would be 3 even if the frames had been replaced by equal ones, so the pointer is
    // compared too.
    EXPECT_EQ(cache()->getSpriteFrameByName("plain"), first);
    EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("a.plist"));
}

TEST_F(SpriteFrameCacheTest, FramesOutliveTheCacheWhileHeld) {
    writeSheet("a.plist", "a.png", SHEET);
    cache()->addSpriteFramesWithFile("a.plist");
    // The reference has to be taken before the removal, since from then on it is what keeps the
    // frame alive. The frame in turn keeps its texture after the texture cache is emptied.
    engine::RefPtr<SpriteFrame> held = cache()->getSpriteFrameByName("plain");
    cache()->removeSpriteFramesFromFile("a.plist");
    engine::TextureCache::getInstance()->removeAllTextures();
    ASSERT_NE(held->getTexture(), nullptr);
    EXPECT_EQ(held->getTexture()->getPixelsWide(), 64);
}

TEST_F(SpriteFrameCacheTest, EmptiedByTheDirectorReset) {
    writeSheet("a.plist", "a.png", SHEET);
    cache()->addSpriteFramesWithFile("a.plist");
    ASSERT_EQ(cache()->getSpriteFrameCount(), 3u);
    Director::getInstance()->purge();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    // The record of loaded files must go together with the frames. If it stayed, adding a.plist
    // again would count as a repeat and bring nothing back.
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("a.plist"));
}
