/*
 * Checks how sound names are sorted and turned into file paths. One table asks whether a name
 * counts as a game sound, and two plain tests check the path rule and that the game and interface
 * lists stay free of repeats and overlap. No sound is played and no engine is started.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/AudioContext.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

namespace {

// One row of the table: a label for the test's name, the sound name asked about, and whether it
// must count as a game sound.
struct SoundCase {
    const char* name;
    std::string sound;
    bool game;
};

class SoundContextTest : public ::testing::TestWithParam<SoundCase> {};

// The board's sounds stand still while a panel is open; the interface's, and any name in
// neither list, go on.
TEST_P(SoundContextTest, NamePlaysOnItsContext) {
    EXPECT_EQ(AudioEffect::isGameSound(GetParam().sound), GetParam().game);
}

// Interface sounds and unlisted names give the same answer, false, so a false does not prove that
// a name is listed. GoogleTest accepts only letters, digits and underscores in these test names,
// so labels with spaces cannot serve unchanged.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundContextTest,
    ::testing::Values(SoundCase{"bonus appear", AudioEffect::BONUS_APPEAR, true},
                      SoundCase{"crystal merge 4", AudioEffect::CRYSTAL_MERGE_4, true},
                      SoundCase{"crystal complete", AudioEffect::CRYSTAL_COMPLETE, true},
                      SoundCase{"power down", AudioEffect::POWER_DOWN, true},
                      SoundCase{"Miravel switch", AudioEffect::MIRAVEL_SWITCH, true},
                      SoundCase{"button click", AudioEffect::BUTTON_CLICK, false},
                      SoundCase{"menu appear", AudioEffect::MENU_APPEAR, false},
                      SoundCase{"firework 3", AudioEffect::FIREWORK_3, false},
                      SoundCase{"crystal select", AudioEffect::CRYSTAL_SELECT, false},
                      SoundCase{"crystal unselect", AudioEffect::CRYSTAL_UNSELECT, false},
                      SoundCase{"unknown name", "999", false}, SoundCase{"empty name", "", false}),
    CaseName());

TEST(AudioEffectTest, NamesMapToOggFilesInTheSoundFolder) {
    EXPECT_EQ(AudioContext::getFilePath(AudioEffect::BONUS_APPEAR), "sound/001.ogg");
    EXPECT_EQ(AudioContext::getFilePath(AudioEffect::MIRAVEL_SWITCH), "sound/024.ogg");
}

// A set drops repeats, so a name listed twice would leave 29 in the set against 30 in the list.
// The sizes are fixed numbers: adding or removing a sound means changing them here too.
TEST(SoundListsTest, EveryNameIsInOneListOnce) {
    const std::set<std::string> game(AudioEffect::GAME_SOUNDS.begin(),
                                     AudioEffect::GAME_SOUNDS.end());
    const std::set<std::string> interfaceSounds(AudioEffect::INTERFACE_SOUNDS.begin(),
                                                AudioEffect::INTERFACE_SOUNDS.end());
    EXPECT_EQ(game.size(), 30u);
    EXPECT_EQ(AudioEffect::GAME_SOUNDS.size(), 30u);
    EXPECT_EQ(interfaceSounds.size(), 7u);
    EXPECT_EQ(AudioEffect::INTERFACE_SOUNDS.size(), 7u);
    // Looking up one list in the other is enough, as a shared name would be found from either
    // side.
    for (const std::string& name : interfaceSounds) {
        EXPECT_EQ(game.count(name), 0u) << name;
    }
}

}  // namespace
