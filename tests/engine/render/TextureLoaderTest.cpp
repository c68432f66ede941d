/*
 * Drives the loader through its stages: load() queues a path, worker threads decode the file, and
 * collect() moves the finished pixels into the texture cache on the calling thread.
 * waitForDecodes() comes before collect() so that the results do not depend on thread timing. The
 * cache is a singleton and the tests count its textures from zero, so the fixture resets the
 * engine context after each of them.
 */
#include "engine/render/TextureLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "TempAssetDir.h"
#include "engine/base/EngineContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"

using engine::Image;
using engine::Texture2D;
using engine::TextureCache;
using engine::TextureLoader;
using miravel::test::ScopedTextureKey;
using miravel::test::TempAssetDir;

namespace {

constexpr uint32_t KEY[4] = {0x0badf00du, 0x12345678u, 0x9abcdef0u, 0x0fedcba9u};
constexpr uint32_t OTHER_KEY[4] = {1, 2, 3, 4};

Image gradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Red and green hold the ramps above the constant low half: x = 3, y = 2 gives
            // 0x302080ff. Coordinates must stay below 16, since y = 16 would spill into the byte
            // of x.
            img.setPixel(x, y,
                         (static_cast<uint32_t>(x * 16) << 24) |
                             (static_cast<uint32_t>(y * 16) << 16) | 0x80ffu);
        }
    }
    return img;
}

class TextureLoaderTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the context is reset while the asset directory and
    // the key are still in place.
    void TearDown() override { engine::EngineContext::getInstance().reset(); }
    TempAssetDir assets_;
    ScopedTextureKey key_{KEY};
    TextureCache* cache_ = TextureCache::getInstance();
};

}  // namespace

TEST_F(TextureLoaderTest, DecodedFilesReachTheCacheOnlyWhenCollected) {
    const std::string png = assets_.writePng("a.png", gradient(8, 4));
    const std::string sheet = assets_.writeContainer("b.pvr.ccz", gradient(4, 8), true);
    TextureLoader loader(2);
    loader.load(png);
    loader.load(sheet);
    loader.load(png);  // once is enough
    // A worker may already have finished by now; the count is still 2 because a decode stays
    // pending until collect() takes it.
    EXPECT_EQ(loader.getPendingDecodes(), 2u);
    loader.waitForDecodes();
    // The workers never touch the cache: until collected, nothing is there.
    EXPECT_EQ(cache_->getTextureCount(), 0u);
    EXPECT_FALSE(loader.isDone());
    loader.collect();
    EXPECT_EQ(loader.getPendingDecodes(), 0u);
    for (const std::string& path : {png, sheet}) {
        SCOPED_TRACE(path);
        Texture2D* texture = cache_->getTextureForKey(path);
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(texture->isDecoded());
        EXPECT_FALSE(texture->needsDecoding());
        EXPECT_EQ(texture->getPath(), path);
    }
    EXPECT_EQ(cache_->getTextureForKey(png)->getPixelsWide(), 8);
    EXPECT_EQ(cache_->getTextureForKey(sheet)->getPixelsHigh(), 8);
    // The game's own load finds them and reads no file.
    EXPECT_EQ(cache_->addImage("a.png"), cache_->getTextureForKey(png));
}

TEST_F(TextureLoaderTest, ATextureMadeMeanwhileTakesThePixels) {
    const std::string png = assets_.writePng("early.png", gradient(4, 4));
    Texture2D* early = cache_->addImage("early.png");
    ASSERT_NE(early, nullptr);
    // addImage() has made the texture without decoding its file, which gives loadCachedTextures()
    // something to queue.
    ASSERT_TRUE(early->needsDecoding());
    TextureLoader loader(1);
    loader.loadCachedTextures();
    loader.waitForDecodes();
    loader.collect();
    EXPECT_EQ(cache_->getTextureForKey(png), early);  // the same texture, now with pixels
    EXPECT_EQ(cache_->getTextureCount(), 1u);
    EXPECT_FALSE(early->needsDecoding());
    // Nothing is queued for a texture that has its pixels.
    loader.load(png);
    loader.loadCachedTextures();
    EXPECT_EQ(loader.getPendingDecodes(), 0u);
}

TEST_F(TextureLoaderTest, AFileThatCannotBeDecodedIsDroppedWithoutAWord) {
    const std::string junk = assets_.write("junk.png", "not a picture");
    std::string locked;
    {
        // The container is written under another key. The inner scope ends before the loader
        // starts, so decoding runs with the fixture's key and cannot unlock it.
        ScopedTextureKey otherKey{OTHER_KEY};
        locked = assets_.writeContainer("locked.pvr.ccz", gradient(4, 4), true);
    }
    const std::string missing = assets_.fullPath("missing.png");
    LogCapture logged;
    {
        // The loader's scope closes before the log is checked, so anything its destructor logged
        // would be caught too.
        TextureLoader loader(2);
        for (const std::string& path : {junk, locked, missing}) {
            loader.load(path);
        }
        loader.waitForDecodes();
        loader.collect();
        EXPECT_TRUE(loader.isDone());
    }
    EXPECT_EQ(cache_->getTextureCount(), 0u);
    EXPECT_TRUE(logged.lines().empty());
}

TEST_F(TextureLoaderTest, WithoutAContextTheTexturesWaitForTheirFirstDraw) {
    const std::string png = assets_.writePng("later.png", gradient(4, 4));
    TextureLoader loader(1);
    loader.load(png);
    loader.waitForDecodes();
    loader.collect();
    // With no graphics context nothing can be uploaded, yet the loader counts as done: the decoded
    // pixels now belong to the texture, and the loader has nothing left to wait for.
    EXPECT_EQ(loader.upload(5), 0u);
    EXPECT_TRUE(loader.isDone());
    Texture2D* texture = cache_->getTextureForKey(png);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->isUploaded());
    EXPECT_FALSE(texture->needsDecoding());  // its pixels wait in it
}
