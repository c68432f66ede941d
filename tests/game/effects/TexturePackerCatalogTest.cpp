// The generated sprite-frame catalogs against the sheets the build made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TextureKey.h"
#include "effects/CrystalTexture.h"
#include "effects/MainTexture.h"
#include "effects/SplashTexture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"
#include "support/LogCapture.h"

using TexturePacker::CrystalTexture;
using TexturePacker::MainTexture;
using TexturePacker::SplashTexture;

namespace fs = std::filesystem;

namespace {

// Points the file utilities at one folder and leaves a blank engine afterwards.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheets are encrypted; the game hands the engine the same key at start-up.
        engine::TextureContainer::setKeyPart(0, miravel::texture_key::PART_0);
        engine::TextureContainer::setKeyPart(1, miravel::texture_key::PART_1);
        engine::TextureContainer::setKeyPart(2, miravel::texture_key::PART_2);
        engine::TextureContainer::setKeyPart(3, miravel::texture_key::PART_3);
    }
    // What the test made is autoreleased; no director loop drains it, the reset does.
    void TearDown() override { engine::EngineContext::getInstance().reset(); }
    // Makes one folder the source of the sheets. Callers pass the root with its closing slash. The
    // scale has to fit the bucket, since the sizes checked later are the same numbers in each one.
    static void useFolder(const std::string& root, const std::string& bucket, float scale) {
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(root);
        // The list is set to the root alone before a bucket joins it. The sheets bear the same
        // file names in each bucket, so a bucket left over from an earlier round could be found
        // first and its sheets loaded in place of the wanted ones.
        files->setSearchPaths({root});
        // An empty bucket means that the sheets lie in the root itself, as in the test that writes
        // its own.
        if (!bucket.empty()) {
            files->addSearchPath(bucket);
        }
        engine::Director::getInstance()->setContentScaleFactor(scale);
    }
};

// Null when the cache holds no frame of that name; the checks after each removal count on that.
engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

}  // namespace

// The rule drops each slash and capitalises what follows, while underscores and digits stay:
// "modal/statistic/icon/crystal01" becomes modalStatisticIconCrystal01, and "crystal/12/crystal"
// becomes crystal12Crystal. No sheet is loaded here, so the test needs no fixture.
TEST(TexturePackerNames, ConstantsFollowTheIdentifierRule) {
    EXPECT_STREQ(MainTexture::progressMiravel_highlight, "progress/miravel_highlight");
    EXPECT_STREQ(MainTexture::tutorialButton_selection, "tutorial/button_selection");
    EXPECT_STREQ(MainTexture::modalStatisticIconCrystal01, "modal/statistic/icon/crystal01");
    EXPECT_STREQ(MainTexture::modalButtonBorder_highlighted, "modal/button/border_highlighted");
    EXPECT_STREQ(MainTexture::backgroundBlue_bottom, "background/blue_bottom");
    EXPECT_STREQ(CrystalTexture::crystal01Crystal, "crystal/01/crystal");
    EXPECT_STREQ(CrystalTexture::crystal12Crystal, "crystal/12/crystal");
    EXPECT_STREQ(SplashTexture::splash, "splash");
    // The factories exist under the rule's names.
    engine::Sprite* (*factories[])() = {&MainTexture::createProgressMiravel_highlightSprite,
                                        &MainTexture::createTutorialButton_selectionSprite,
                                        &MainTexture::createModalStatisticIconCrystal01Sprite,
                                        &CrystalTexture::createCrystal01CrystalSprite,
                                        &SplashTexture::createSplashSprite};
    // Only the addresses are taken. Calling a factory would need its frame in the cache, and a
    // factory missing under its name already stops the build.
    for (auto* factory : factories) {
        EXPECT_NE(factory, nullptr);
    }
    // Eight main sheets numbered from 0, so the last is 7. The test with only two parts present
    // relies on this count.
    EXPECT_EQ(MainTexture::getSheetFiles().size(), 8u);
    EXPECT_EQ(MainTexture::getSheetFiles().front(), "tidewell_0.plist");
    EXPECT_EQ(MainTexture::getSheetFiles().back(), "tidewell_7.plist");
    EXPECT_EQ(CrystalTexture::getFrameNames().size(), 12u);
}

// Each round loads the three catalogs, checks them and unloads them again. The unloading also
// matters for the next round: frames left in the cache would answer to the same names, and a
// bucket with missing frames could pass on those of the one before.
TEST_F(CatalogTest, EveryFrameResolvesInEveryBucket) {
    struct Bucket {
        const char* name;
        float scale;
    };
    for (const Bucket& bucket : {Bucket{"mdpi", 1}, Bucket{"hdpi", 2}, Bucket{"xhdpi", 4}}) {
        SCOPED_TRACE(bucket.name);
        useFolder(MIRAVEL_BINARY_DIR "/assets/", bucket.name, bucket.scale);
        MainTexture::addSpriteFramesToCache();
        CrystalTexture::addSpriteFramesToCache();
        SplashTexture::addSpriteFramesToCache();
        for (const auto* names : {&MainTexture::getFrameNames(), &CrystalTexture::getFrameNames(),
                                  &SplashTexture::getFrameNames()}) {
            for (const auto& name : *names) {
                EXPECT_NE(frame(name), nullptr) << name;
            }
        }
        // Sprites take the frame's untrimmed size in design units, whatever the bucket.
        auto* gem = CrystalTexture::createCrystal07CrystalSprite();
        // A fatal check, because the next lines use the sprite; when it fails, the remaining
        // buckets are not tried.
        ASSERT_NE(gem, nullptr);
        // At scale 4 these 85 units stand for 340 pixels, at scale 1 for 85.
        EXPECT_FLOAT_EQ(gem->getContentSize().width, 85);
        EXPECT_FLOAT_EQ(gem->getContentSize().height, 85);
        auto* grid = MainTexture::createGridGridSprite();
        ASSERT_NE(grid, nullptr);
        EXPECT_FLOAT_EQ(grid->getContentSize().width, 400);
        auto* splash = SplashTexture::createSplashSprite();
        ASSERT_NE(splash, nullptr);
        EXPECT_FLOAT_EQ(splash->getContentSize().height, 800);

        // The gem is still alive at this point, which lets the check below tell a frame held by
        // its sprite from one that only the cache kept.
        MainTexture::removeSpriteFramesFromCache();
        CrystalTexture::removeSpriteFramesFromCache();
        SplashTexture::removeSpriteFramesFromCache();
        EXPECT_EQ(frame(MainTexture::gridGrid), nullptr);
        EXPECT_EQ(frame(CrystalTexture::crystal07Crystal), nullptr);
        EXPECT_EQ(frame(SplashTexture::splash), nullptr);
        // A sprite made earlier keeps its frame.
        EXPECT_NE(gem->getSpriteFrame(), nullptr);
        // With the frame gone the factory gives null, not a sprite without a picture.
        EXPECT_EQ(MainTexture::createGridGridSprite(), nullptr);
    }
}

TEST_F(CatalogTest, FamiliesListTheirFramesInOrderAndAnimateThem) {
    useFolder(MIRAVEL_BINARY_DIR "/assets/", "mdpi", 1);
    MainTexture::addSpriteFramesToCache();
    const auto fame = MainTexture::getFAME_CRYSTALAnimationFrames();
    // Fatal, since the loop below reads up to index 11.
    ASSERT_EQ(fame.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        char name[32];
        // The list counts from 0 and the names from 1, padded to two digits: index 0 is
        // "fame/crystal01" and index 11 is "fame/crystal12".
        std::snprintf(name, sizeof name, "fame/crystal%02d", i + 1);
        // Pointers are compared, so the list must hold the very frames of the cache, not equal
        // copies.
        EXPECT_EQ(fame[static_cast<std::size_t>(i)], frame(name)) << name;
    }
    EXPECT_EQ(MainTexture::getCOMPLIMENT_WINAnimationFrames().size(), 4u);
    EXPECT_EQ(MainTexture::getMODAL_ICON_POWERAnimationFrames().size(), 3u);
    EXPECT_EQ(MainTexture::getMODAL_ICON_UPGRADEAnimationFrames().size(), 3u);
    EXPECT_EQ(MainTexture::getMODAL_STATISTIC_ICON_CRYSTALAnimationFrames().size(), 12u);
    EXPECT_EQ(MainTexture::getPROGRESS_CRYSTALAnimationFrames().size(), 12u);
    const auto stones = MainTexture::getPROGRESS_STONEAnimationFrames();
    ASSERT_EQ(stones.size(), 3u);
    // This family has no padding: index 2 is "stone3".
    EXPECT_EQ(stones[2], frame("progress/stone3"));

    engine::Animate* animate = MainTexture::createPROGRESS_STONEAnimateAction(0.1f, 2);
    ASSERT_NE(animate, nullptr);
    // Three frames of 0.1 seconds, played twice, last 0.6 seconds; the tolerance takes up the
    // rounding of the float sum.
    EXPECT_NEAR(animate->getDuration(), 0.6f, 1e-5f);

    // Without the sheet the lists are empty and no animation can be made of them.
    MainTexture::removeSpriteFramesFromCache();
    // The same getter gave twelve frames at the top of the test, so its list has to follow the
    // cache and not be kept from the first call.
    EXPECT_TRUE(MainTexture::getFAME_CRYSTALAnimationFrames().empty());
}

// Only parts 0 and 1 present: both are loaded, the six absent ones raise no missing-file
// notice, and the notice setting is as it was.
TEST_F(CatalogTest, LoadsOnlyThePartsThatExistWithoutTheMissingFileNotice) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("miravel_catalog_" + std::to_string(::getpid()));
    fs::create_directories(root);
    // Four bytes for each of 16 by 16 pixels, 1024 in all. One encoded texture serves both parts,
    // because the test looks at frame names and never at pixels.
    std::vector<std::uint8_t> pixels(16 * 16 * 4, 0xff);
    const std::string texture = engine::TextureContainer::encode(pixels, 16, 16, false);
    // The smallest sheet description that will do: a single frame of 8 by 8, neither trimmed nor
    // rotated, in the corner of a 16 by 16 texture that is named by its file.
    auto plist = [](const std::string& frameName, const std::string& textureFile) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>frames</key><dict><key>" +
               frameName +
               "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
               "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceColorRect</key><string>{{0,0},{8,8}}</string>"
               "<key>sourceSize</key><string>{8,8}</string></dict></dict>"
               "<key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>size</key><string>{16,16}</string><key>textureFileName</key><string>" +
               textureFile + "</string></dict></dict></plist>\n";
    };
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->writeDataToFile(texture, (root / "tidewell_0.pvr.ccz").string()));
    ASSERT_TRUE(files->writeDataToFile(texture, (root / "tidewell_1.pvr.ccz").string()));
    // Each part carries one frame of its own, so a frame found later tells which part was loaded.
    ASSERT_TRUE(files->writeDataToFile(plist("grid/grid", "tidewell_0.pvr.ccz"),
                                       (root / "tidewell_0.plist").string()));
    ASSERT_TRUE(files->writeDataToFile(plist("grid/selector", "tidewell_1.pvr.ccz"),
                                       (root / "tidewell_1.plist").string()));
    useFolder(root.string() + "/", "", 1);

    // Both settings are needed. A loader that simply switched the notice on when done would pass
    // the first round and fail the second.
    for (bool notify : {true, false}) {
        SCOPED_TRACE(notify);
        files->setPopupNotify(notify);
        // A new capture for each round, started before the loading, so that lines of an earlier
        // round do not count.
        LogCapture logged;
        MainTexture::addSpriteFramesToCache();
        EXPECT_NE(frame(MainTexture::gridGrid), nullptr);
        EXPECT_NE(frame(MainTexture::gridSelector), nullptr);
        for (int part = 2; part < 8; ++part) {
            EXPECT_THAT(logged.lines(), testing::Not(testing::Contains(testing::HasSubstr(
                                            "tidewell_" + std::to_string(part)))));
        }
        EXPECT_EQ(files->isPopupNotify(), notify);

        // Empties the cache for the next round, which would otherwise find the frames without
        // loading them. It also shows that unloading copes with six absent parts.
        MainTexture::removeSpriteFramesFromCache();
        EXPECT_EQ(frame(MainTexture::gridGrid), nullptr);
        EXPECT_EQ(frame(MainTexture::gridSelector), nullptr);
    }
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(root, ec);
}
