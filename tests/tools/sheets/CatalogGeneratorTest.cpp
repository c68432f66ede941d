/*
 * Checks how frame names become C++ names, how numbered frames are grouped into animation
 * families, and what text the generated catalogs contain. The first test uses fixed names, while
 * the other two load the real frame list, so adding or renaming art there can change what they
 * must expect. Generated code is compared as text and is not compiled here.
 */
#include "tools/sheets/CatalogGenerator.h"

#include <gtest/gtest.h>

#include <map>

using sheets::CatalogGenerator;
using sheets::FrameList;

TEST(CatalogGenerator, IdentifierAndFactoryNames) {
    struct Case {
        const char* frame;
        const char* identifier;
        const char* factory;
    };
    // Slashes vanish and the letter after one is capitalised, while underscores and digits stay:
    // "modal/button/border_shadow" gives modalButtonBorder_shadow. The factory name capitalises
    // the first letter too and wraps the result in "create" and "Sprite".
    const Case cases[] = {
        {"tutorial/button_selection", "tutorialButton_selection",
         "createTutorialButton_selectionSprite"},
        {"modal/statistic/icon/crystal01", "modalStatisticIconCrystal01",
         "createModalStatisticIconCrystal01Sprite"},
        {"crystal/01/crystal", "crystal01Crystal", "createCrystal01CrystalSprite"},
        {"progress/miravel_highlight", "progressMiravel_highlight",
         "createProgressMiravel_highlightSprite"},
        {"splash", "splash", "createSplashSprite"},
        {"modal/button/border_shadow", "modalButtonBorder_shadow",
         "createModalButtonBorder_shadowSprite"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CatalogGenerator::identifierOf(c.frame), c.identifier);
        EXPECT_EQ(CatalogGenerator::factoryOf(c.frame), c.factory);
    }
}

TEST(CatalogGenerator, TheFrameListGivesExactlyTheSevenFamiliesInNumberOrder) {
    FrameList list;
    std::string error;
    ASSERT_TRUE(list.load(MIRAVEL_SOURCE_DIR "/art/frames.txt", &error)) << error;
    // A family's name is the frame path without its trailing number, in capitals with underscores
    // for slashes: "compliment/win_4" belongs to COMPLIMENT_WIN and "progress/stone1" to
    // PROGRESS_STONE.
    const auto families = CatalogGenerator::familiesOf(list.framesOf(FrameList::Sheet::Main));
    std::map<std::string, std::vector<std::string>> byName;
    for (const auto& f : families) {
        byName[f.name] = f.frames;
    }
    const std::map<std::string, std::size_t> expected = {
        {"COMPLIMENT_WIN", 4},
        {"FAME_CRYSTAL", 12},
        {"MODAL_ICON_POWER", 3},
        {"MODAL_ICON_UPGRADE", 3},
        {"MODAL_STATISTIC_ICON_CRYSTAL", 12},
        {"PROGRESS_CRYSTAL", 12},
        {"PROGRESS_STONE", 3},
    };
    // Equal sizes rule out an extra family. A missing one shows in the loop, where the lookup
    // creates an empty entry whose size 0 differs from the expected count.
    ASSERT_EQ(byName.size(), expected.size());
    for (const auto& [name, count] : expected) {
        ASSERT_EQ(byName[name].size(), count) << name;
    }
    EXPECT_EQ(byName["FAME_CRYSTAL"].front(), "fame/crystal01");
    // Index 9 must hold number 10, since numbering starts at 1; this catches a gap or a wrong
    // order in the middle that the first and last entries would not show.
    EXPECT_EQ(byName["FAME_CRYSTAL"][9], "fame/crystal10");
    EXPECT_EQ(byName["FAME_CRYSTAL"].back(), "fame/crystal12");
    EXPECT_EQ(byName["COMPLIMENT_WIN"].back(), "compliment/win_4");
    EXPECT_EQ(byName["PROGRESS_STONE"].front(), "progress/stone1");
}

TEST(CatalogGenerator, GeneratedCatalogsDeclareEveryFrameAndTheLoadingRules) {
    FrameList list;
    std::string error;
    ASSERT_TRUE(list.load(MIRAVEL_SOURCE_DIR "/art/frames.txt", &error)) << error;
    const auto files = CatalogGenerator::generate(list);
    ASSERT_EQ(files.size(), 6u);
    std::map<std::string, std::string> text;
    for (const auto& f : files) {
        text[f.path] = f.text;
    }
    // These references stay valid although later lookups may add entries, because std::map never
    // moves its elements. A file that was not generated reads as empty text, so the searches for
    // expected code fail.
    const std::string& mainHeader = text["effects/MainTexture.h"];
    const std::string& mainSource = text["effects/MainTexture.cpp"];
    for (const auto& frame : list.framesOf(FrameList::Sheet::Main)) {
        const std::string id = CatalogGenerator::identifierOf(frame.name);
        // Matches the whole declaration, so the identifier and the frame path it stands for must
        // be paired correctly.
        EXPECT_NE(
            mainHeader.find("static constexpr const char* " + id + " = \"" + frame.name + "\";"),
            std::string::npos)
            << frame.name;
        EXPECT_NE(mainHeader.find(CatalogGenerator::factoryOf(frame.name) + "();"),
                  std::string::npos);
    }
    // The family name goes into the method names unchanged, capitals included.
    EXPECT_NE(mainHeader.find("getFAME_CRYSTALAnimationFrames()"), std::string::npos);
    EXPECT_NE(mainHeader.find("createPROGRESS_STONEAnimateAction(float delay, unsigned loops)"),
              std::string::npos);
    // The optional parts are probed with the notice off, and the setting is put back.
    EXPECT_NE(mainSource.find("\"tidewell_7.plist\""), std::string::npos);
    // The notice setting is global to the caller, so the generated code must restore the saved
    // value rather than simply switch it on.
    EXPECT_NE(mainSource.find("setPopupNotify(false)"), std::string::npos);
    EXPECT_NE(mainSource.find("setPopupNotify(notify)"), std::string::npos);
    EXPECT_NE(text["effects/CrystalTexture.h"].find("crystal12Crystal = \"crystal/12/crystal\""),
              std::string::npos);
    // In "crystal/12/crystal" the number is in the middle of the path, not at the end, so these
    // frames form no family and get no animation methods.
    EXPECT_EQ(text["effects/CrystalTexture.h"].find("AnimationFrames"), std::string::npos);
    EXPECT_NE(text["effects/SplashTexture.cpp"].find("\"splash.plist\""), std::string::npos);
}
