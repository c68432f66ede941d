/*
 * Exercises texture loading through the cache and directly through Texture2D, checking sizes,
 * identity, failures and log lines. A typical test writes a file into the fixture's folder, asks
 * the cache for it by name, then inspects the returned texture or expects null. Both fixtures hold
 * the folder and a texture key as members and reset the engine context in TearDown. Tests that
 * check messages start a LogCapture before the call expected to log, since the assertions read
 * only what it collected.
 */
#include "engine/render/TextureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "TempAssetDir.h"
#include "engine/base/EngineContext.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

using engine::Director;
using engine::Image;
using engine::Texture2D;
using engine::TextureCache;
using miravel::test::ScopedTextureKey;
using miravel::test::TempAssetDir;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr uint32_t GAME_KEY[4] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
// Differs from GAME_KEY only in the lowest bit of the last part, so the wrong-key test covers a
// near miss, not just a wholly different key.
constexpr uint32_t OTHER_KEY[4] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444445u};

// Fills an image with values that vary by position, with the low byte forced to 0xff. For example,
// pixel (1,0) is 7919, or 0x1eef, which becomes 0x1eff, and pixel (0,1) is 104729, or 0x19919,
// which becomes 0x199ff.
Image pattern(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            img.setPixel(x, y, static_cast<uint32_t>(x * 7919 + y * 104729) | 0xffu);
        }
    }
    return img;
}

class TextureCacheTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the context is reset while the
    // folder, search paths and key are still in place.
    void TearDown() override { engine::EngineContext::getInstance().reset(); }
    TempAssetDir assets_;
    ScopedTextureKey key_{GAME_KEY};
};

}  // namespace

TEST_F(TextureCacheTest, PngIsSizedFromItsHeaderAndNeverDecodedHeadless) {
    assets_.writePng("sheet.png", pattern(40, 24));
    // Set before loading: at scale 2 the 40x24 pixels give a content size of 20x12, while the
    // pixel counts stay unscaled.
    Director::getInstance()->setContentScaleFactor(2.0f);
    Texture2D* texture = TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 40);
    EXPECT_EQ(texture->getPixelsHigh(), 24);
    EXPECT_EQ(texture->getContentSize(), engine::Size(20, 12));
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_FALSE(texture->isUploaded());
    EXPECT_EQ(texture->getPath(), assets_.fullPath("sheet.png"));
}

TEST_F(TextureCacheTest, CachesByFullPath) {
    assets_.writePng("a.png", pattern(4, 4));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* byName = cache->addImage("a.png");
    ASSERT_NE(byName, nullptr);
    // The bare name and the full path must lead to one entry, hence the same pointer and a count
    // of 1 after three calls.
    EXPECT_EQ(cache->addImage(assets_.fullPath("a.png")), byName);
    EXPECT_EQ(cache->addImage("a.png"), byName);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey("a.png"), byName);
    EXPECT_EQ(cache->getTextureForKey(assets_.fullPath("a.png")), byName);

    // Keeps the old texture alive after the cache lets go of it. Otherwise the new one could be
    // allocated at the same address, and the pointer comparison below would prove nothing.
    byName->retain();
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_NE(cache->addImage("a.png"), byName);  // loaded afresh
    byName->release();
}

TEST_F(TextureCacheTest, ContainerWithTheRightKeyLoadsWithoutDecoding) {
    // Encoded under the fixture's GAME_KEY, which is still set when the file is loaded; the second
    // file covers the unencrypted form.
    assets_.writeContainer("crystal.pvr.ccz", pattern(32, 16), true);
    assets_.writeContainer("plain.pvr.ccz", pattern(8, 8), false);
    Texture2D* sheet = TextureCache::getInstance()->addImage("crystal.pvr.ccz");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getPixelsWide(), 32);
    EXPECT_EQ(sheet->getPixelsHigh(), 16);
    EXPECT_FALSE(sheet->isDecoded());
    ASSERT_NE(TextureCache::getInstance()->addImage("plain.pvr.ccz"), nullptr);
}

TEST_F(TextureCacheTest, ContainerWithAWrongKeyGivesNullAndALogLine) {
    assets_.writeContainer("crystal.pvr.ccz", pattern(64, 64), true);
    // Must come after the container is written, so that the file is encoded with GAME_KEY and read
    // with OTHER_KEY. Its destructor puts GAME_KEY back before the fixture restores the earlier
    // key.
    ScopedTextureKey wrong(OTHER_KEY);
    LogCapture logged;
    Texture2D* texture = TextureCache::getInstance()->addImage("crystal.pvr.ccz");
    EXPECT_EQ(texture, nullptr);
    EXPECT_THAT(logged.lines(), Contains(AllOf(HasSubstr("crystal.pvr.ccz"), HasSubstr("key"))));
    // A failed load must leave no entry behind, not even a null one that counts.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

struct BadFileCase {
    const char* name;
    const char* file;
    // A function rather than ready bytes: the table is built before any fixture exists, while the
    // encoding has to run inside the test, with the fixture's key set.
    std::string (*bytes)();
};

// Test names and failure messages show the case by name.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

std::string damagedContainer() {
    std::vector<uint8_t> rgba(64 * 64 * 4, 0x5a);
    std::string bytes = engine::TextureContainer::encode(rgba, 64, 64, true);
    // Starts past the header, so the header stays intact and only the payload is damaged. XOR with
    // a nonzero value changes every byte it touches, here one in three.
    for (size_t i = engine::TextureContainer::HEADER_SIZE; i < bytes.size(); i += 3) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0xa5);
    }
    return bytes;
}

const BadFileCase BAD_FILES[] = {
    {"Empty", "empty.png", [] { return std::string(); }},
    {"Text", "text.png", [] { return std::string("not an image, just words"); }},
    {"TruncatedPngHeader", "short.png", [] { return pattern(4, 4).encodePng().substr(0, 20); }},
    {"TruncatedContainer", "short.pvr.ccz",
     [] {
         std::vector<uint8_t> rgba(16 * 16 * 4, 7);
         return engine::TextureContainer::encode(rgba, 16, 16, true).substr(0, 40);
     }},
    {"DamagedContainerPayload", "damaged.pvr.ccz", damagedContainer},
    {"ContainerClaimingHugeSize", "huge.pvr.ccz",
     [] {
         std::vector<uint8_t> rgba(4 * 4 * 4, 7);
         std::string bytes = engine::TextureContainer::encode(rgba, 4, 4, false);
         // Only these three bytes change; the rest is still the container of a 4x4 image with 64
         // bytes of pixels.
         bytes[8] = bytes[9] = bytes[10] = static_cast<char>(0xff);
         return bytes;
     }},
};

class TextureCacheBadFile : public ::testing::TestWithParam<BadFileCase> {
protected:
    void TearDown() override { engine::EngineContext::getInstance().reset(); }
    TempAssetDir assets_;
    ScopedTextureKey key_{GAME_KEY};
};

TEST_P(TextureCacheBadFile, GivesNullAndSaysWhichFile) {
    const auto& c = GetParam();
    // The bytes are made here, under the key set by key_, and written before log capture begins,
    // so the captured lines come from the load.
    assets_.write(c.file, c.bytes());
    LogCapture logged;
    Texture2D* texture = TextureCache::getInstance()->addImage(c.file);
    EXPECT_EQ(texture, nullptr);
    EXPECT_THAT(logged.lines(), Contains(HasSubstr(c.file)));
}

INSTANTIATE_TEST_SUITE_P(All, TextureCacheBadFile, ::testing::ValuesIn(BAD_FILES), CaseName());

TEST_F(TextureCacheTest, MissingFileGivesNull) {
    LogCapture logged;
    EXPECT_EQ(TextureCache::getInstance()->addImage("nowhere.png"), nullptr);
    // An empty name must also give null; the log check below covers only the named file.
    EXPECT_EQ(TextureCache::getInstance()->addImage(""), nullptr);
    EXPECT_THAT(logged.lines(), Contains(HasSubstr("nowhere.png")));
}

TEST_F(TextureCacheTest, AFileOfNeitherFormatIsRefusedOnItsFirstBytes) {
    // A sheet can name any file as its texture; one that never ends must not be read whole.
    LogCapture logged;
    // Reads from this device never reach an end. The call goes straight to Texture2D, so the cache
    // plays no part.
    EXPECT_EQ(Texture2D::createWithFile("/dev/zero"), nullptr);
    EXPECT_THAT(logged.lines(), Contains(HasSubstr("neither a PNG nor a texture container")));
}

TEST_F(TextureCacheTest, FormatIsToldByContentNotName) {
    // Uneven sides make a mix-up of width and height show: the height must be 5, not 3.
    assets_.writePng("really_a_png.pvr.ccz", pattern(3, 5));
    Texture2D* texture = TextureCache::getInstance()->addImage("really_a_png.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsHigh(), 5);
}

TEST_F(TextureCacheTest, EmptiedByTheDirectorResetEvenAfterEarlierPurges) {
    assets_.writePng("a.png", pattern(4, 4));
    TextureCache* cache = TextureCache::getInstance();
    // The second round is the real check. The first purge dropped every listener, so a cache that
    // subscribed only once would still hold its texture when the count is read again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(TextureCache::getInstance()->addImage("a.png"), nullptr);
        EXPECT_EQ(cache->getTextureCount(), 1u);
        Director::getInstance()->purge();  // posts the reset, then drops every listener
        EXPECT_EQ(cache->getTextureCount(), 0u) << "round " << round;
    }
}

TEST_F(TextureCacheTest, InMemoryImagesUnderAKey) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage(pattern(2, 3), "particle:spark");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isDecoded());  // it came decoded
    EXPECT_EQ(cache->getTextureForKey("particle:spark"), texture);
    // A default-constructed image has no pixels to make a texture from, so the cache returns null.
    EXPECT_EQ(cache->addImage(Image(), "particle:none"), nullptr);
    // Removal by pointer must clear the key as well. The test retained no reference, so the
    // texture is not dereferenced after this.
    cache->removeTexture(texture);
    EXPECT_EQ(cache->getTextureForKey("particle:spark"), nullptr);
}

TEST_F(TextureCacheTest, TextureParametersAndRenderTargets) {
    Texture2D* target = Texture2D::createRenderTarget(16, 8);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_FALSE(target->isUploaded());
    target->setAliasTexParameters();
    EXPECT_EQ(target->getTexParameters().minFilter, static_cast<GLenum>(GL_NEAREST));
    target->setAntiAliasTexParameters();
    EXPECT_EQ(target->getTexParameters().magFilter, static_cast<GLenum>(GL_LINEAR));
    // The test never sets the wrap mode, so this checks that clamping holds by default and
    // survives both filter changes.
    EXPECT_EQ(target->getTexParameters().wrapS, static_cast<GLenum>(GL_CLAMP_TO_EDGE));
    // Capture starts after the valid calls because ElementsAre wants exactly these three lines in
    // this order; one extra message would fail the test. The sizes cover zero and negative, one in
    // each dimension.
    LogCapture logged;
    EXPECT_EQ(Texture2D::createRenderTarget(0, 8), nullptr);
    EXPECT_EQ(Texture2D::createRenderTarget(8, -1), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(Image()), nullptr);
    EXPECT_THAT(logged.lines(), ElementsAre("Texture2D: bad render target size 0x8",
                                            "Texture2D: bad render target size 8x-1",
                                            "Texture2D: cannot make a texture of an empty image"));
}
