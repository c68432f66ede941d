/*
 * Feeds damaged save files to the game's start-up and checks what state comes out. A helper plays
 * and saves a real game, a test breaks that save as raw bytes or as a parsed message, writes it
 * back, boots again and compares the loaded state with the expected one. Two tables supply the
 * damage: one for files that must be refused as a whole, one for single bad records that must be
 * skipped or clamped while the rest loads. The real save has to be made before the broken one is
 * written, because making it runs and saves a game of its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "SaveGameFixture.h"
#include "persistence/StateRecordGuard.h"
#include "support/CaseName.h"

namespace {

// Files no save of this game writes. Each must give one defined result, never a crash: the
// whole file counts as no save (a new game; the file is moved aside, whole, before the
// start-up's save), or the load keeps every sound record and skips or clamps the broken one.
class HostileFileTest : public SaveGameFixture {
protected:
    /// The plain bytes of a real save of a played game (sound on, so the file ends with the
    /// sound flag).
    std::string realSave() {
        boot();
        playedState();
        // A flag that is off leaves no bytes in the file, so the sound must be on for the save to
        // end in a known field.
        state()->setAudioEnabled(true);
        save();
        std::string plain = readPlainSave();
        // The game must be down before the caller replaces the file, so that the next boot() loads
        // the changed one.
        shutDown();
        return plain;
    }
    GameStateMessage realMessage() {
        GameStateMessage message;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a message.
        EXPECT_TRUE(message.ParseFromString(realSave()));
        return message;
    }

    /// A new player's game: the tutorial's opening board, nothing earned.
    void expectNewGame() {
        EXPECT_EQ(state()->getTutorialState(), GameState::TUTORIAL_NEW);
        EXPECT_FALSE(state()->getGrid()->getCrystals().empty());
        EXPECT_EQ(state()->getProgress()->getCurrentLevelType(), 2);
        EXPECT_FALSE(state()->getProgress()->getLevel(2)->isCompleted());
        EXPECT_EQ(state()->getUpgradeBonusGroup()->getProgress(), 0);
        // ... and a real save of it stands where the broken file was.
        GameStateMessage message;
        ASSERT_TRUE(message.ParseFromString(readPlainSave()));
        // Parsing alone proves little: an empty message parses too, and its tutorial state also
        // reads 0.
        EXPECT_TRUE(StateRecordGuard::isSaveOfThisGame(message));
        EXPECT_EQ(message.tutorial_state(), 0);
    }

    /// Every gem in the model has its node on the board, and nothing else is there.
    void expectBoardMatchesModel() {
        EXPECT_EQ(crystalNodes().size(), state()->getGrid()->getCrystals().size());
        // The board has 16 cells, so occupied and free ones must add up to that: 3 gems leave 13
        // free positions. A gem kept off the board would upset the sum.
        EXPECT_EQ(state()->getGrid()->getCrystals().size() +
                      state()->getGrid()->getFreePositions().size(),
                  16u);
    }
};

// One way to spoil a whole file. The function receives the plain, unscrambled real save and
// returns exactly what goes to disk, so a case that should get past the unscrambling has to call
// scramble() itself.
struct WholeFileCase {
    const char* name;
    std::string (*bytes)(const std::string& realPlain);
};

const WholeFileCase kWholeFileCases[] = {
    {"Empty", [](const std::string&) { return std::string(); }},
    {"NotAMessage", [](const std::string&) { return std::string("\xff\xff\xff garbage"); }},
    {"RandomBytes",
     [](const std::string&) {
         // The fixed seed gives the same 300 bytes on each run, so a failure can be repeated.
         std::mt19937 generator(5);
         std::string bytes(300, '\0');
         for (char& c : bytes) {
             c = static_cast<char>(generator() & 0xFF);
         }
         return bytes;
     }},
    {"AnotherDevicesId",
     [](const std::string& plain) {
         // The content is a whole, valid save; only the id it is scrambled with differs from
         // DEVICE.
         return SaveGameFixture::scramble(plain, "6c1d0e9b2a7f4c3e8d5b");
     }},
    {"NotScrambled", [](const std::string& plain) { return plain; }},
    {"OnlyATutorialState",
     [](const std::string&) {
         GameStateMessage message;
         // This file unscrambles and parses without error, so only a check for the parts a save
         // must have can refuse it.
         message.set_tutorial_state(1000);
         return SaveGameFixture::scramble(message.SerializeAsString(), SaveGameFixture::DEVICE);
     }},
    {"EveryPartButThePowerFlags",
     [](const std::string& plain) {
         GameStateMessage message;
         message.ParseFromString(plain);
         // False is the default value and is not serialized, so setting both flags to false
         // removes them from the file. All the other parts stay as they were in the real save.
         message.mutable_power()->set_boosted(false);
         message.mutable_power()->set_reduced(false);
         return SaveGameFixture::scramble(message.SerializeAsString(), SaveGameFixture::DEVICE);
     }},
};

class WholeFileTest : public HostileFileTest,
                      public ::testing::WithParamInterface<WholeFileCase> {};

TEST_P(WholeFileTest, StartsANewGameAndKeepsTheFileAside) {
    const std::string plain = realSave();
    const std::string broken = GetParam().bytes(plain);
    // Must come after realSave(), which writes a good save, and before boot(), which reads the
    // file.
    writeFile(broken);
    boot();
    expectNewGame();
    expectBoardMatchesModel();
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        // rfind() with position 0 can match only at the start, so this is a prefix test. The rest
        // of the name is left open.
        if (entry.path().filename().string().rfind("data.dat.unreadable-", 0) == 0) {
            aside.push_back(entry.path().string());
        }
    }
    // Fatal, because the first entry is opened next. Exactly one file is expected, so a start-up
    // that set aside its own new save as well would fail here.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    // Compared byte for byte, so the file must be moved as it was and not written anew; the empty
    // file counts as well.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken);
}

INSTANTIATE_TEST_SUITE_P(Files, WholeFileTest, ::testing::ValuesIn(kWholeFileCases), CaseName());

TEST_F(HostileFileTest, SaveCutShortAtAnyLengthIsANewGame) {
    const std::string plain = realSave();
    // 0x68 is the tag of field 13 as a varint (13 * 8 + 0 = 104) and 0x01 is its value, true. The
    // one exception in the loop below relies on these being the last two bytes.
    ASSERT_EQ(plain.substr(plain.size() - 2), "\x68\x01");  // the sound flag comes last
    // Covers each proper prefix, from no bytes at all to all but the last one.
    for (std::size_t length = 0; length < plain.size(); ++length) {
        SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(plain.size()));
        writeFile(scramble(plain.substr(0, length), DEVICE));
        boot(false);
        if (length == plain.size() - 2) {
            // Only the trailing sound flag is lost, and a flag that is off is not written:
            // these bytes are a whole save of the game with the sound off.
            EXPECT_EQ(state()->getTutorialState(), GameState::TUTORIAL_FINISHED);
            EXPECT_EQ(state()->getPower()->getAmount(), 345);
            EXPECT_FALSE(state()->isAudioEnabled());
        } else {
            // Some cuts fail to parse, such as the one at size - 1, which leaves the tag 0x68
            // without its value. A cut between two top-level fields still parses but lacks the
            // later parts, so a successful parse must not be enough to accept a file.
            expectNewGame();
        }
        expectBoardMatchesModel();
        // Ends this round's game, so that the next length is loaded by a start-up of its own.
        shutDown();
    }
}

// One change to a parsed real save, and the check of the state loaded from it. The check looks at
// what the change touched; the test itself checks what holds for all cases.
struct RecordCase {
    const char* name;
    void (*mutate)(GameStateMessage& message);
    void (*check)(GameState* state);
};

// The gem is appended after the saved ones, so on a shared cell the saved gem comes first in the
// file and is the one expected to stay. The returned pointer belongs to the message.
CrystalMessage* addGem(GameStateMessage& message, int type, int x, int y) {
    CrystalMessage* gem = message.mutable_grid()->add_crystals();
    gem->set_type(type);
    gem->set_x(x);
    gem->set_y(y);
    return gem;
}

// The real save holds gems (0, 0) type 0, (2, 3) type 5, (3, 1) type 11.
void expectSavedBoard(GameState* state) {
    // The map's keys follow 10 * x + y: (2, 3) is found at 23 and (3, 1) at 31.
    const Grid::CrystalMap& gems = state->getGrid()->getCrystals();
    // A count of 3 shows that the added gem was dropped and did not land under some other key.
    ASSERT_EQ(gems.size(), 3u);
    EXPECT_EQ(gems.at(0)->getType(), 0);
    EXPECT_EQ(gems.at(23)->getType(), 5);
    EXPECT_EQ(gems.at(31)->getType(), 11);
}

void expectSavedLevels(GameState* state) {
    for (const auto& [type, level] : state->getProgress()->getLevels()) {
        // The played game has completed the levels up to 6. A second entry that marks level 8 as
        // completed would show here if it won over the saved one.
        EXPECT_EQ(level->isCompleted(), type <= 6) << type;
    }
    // The count is needed besides the flags: a completed level 1 that slipped in would satisfy
    // type <= 6, and only an eleventh entry would give it away.
    EXPECT_EQ(state->getProgress()->getLevels().size(), 10u);
}

// Many rows sit just past a limit: x = 4 on a board whose columns end at 3, gem type 12 where 11
// is the highest, level 12 where 11 is the last. Others are extreme: INT_MAX as a coordinate
// cannot be multiplied by 10 within an int, so it has to be refused before any key is made from
// it. The NaN row matters because NaN compares false with every limit, so a clamp built on
// comparisons alone can let it through; it must load as 0.
const RecordCase kRecordCases[] = {
    {"GemRightOfTheBoard", [](GameStateMessage& m) { addGem(m, 3, 4, 0); }, expectSavedBoard},
    {"GemBelowTheBoard", [](GameStateMessage& m) { addGem(m, 3, 1, -1); }, expectSavedBoard},
    {"GemFarAway", [](GameStateMessage& m) { addGem(m, 3, INT_MAX, INT_MIN); }, expectSavedBoard},
    {"SecondGemOnACell", [](GameStateMessage& m) { addGem(m, 9, 2, 3); }, expectSavedBoard},
    {"GemBeyondTheMiravel", [](GameStateMessage& m) { addGem(m, 12, 1, 1); }, expectSavedBoard},
    {"GemOfNegativeType", [](GameStateMessage& m) { addGem(m, -1, 1, 1); }, expectSavedBoard},
    {"LevelOne",
     [](GameStateMessage& m) {
         LevelMessage* level = m.mutable_progress()->add_levels();
         level->set_type(1);
         level->set_completed(true);
     },
     expectSavedLevels},
    {"LevelTwelve",
     [](GameStateMessage& m) {
         LevelMessage* level = m.mutable_progress()->add_levels();
         level->set_type(12);
         level->set_completed(true);
     },
     expectSavedLevels},
    {"LevelListedTwice",
     [](GameStateMessage& m) {
         LevelMessage* level = m.mutable_progress()->add_levels();
         level->set_type(8);
         level->set_completed(true);
     },
     expectSavedLevels},
    {"CurrentLevelMissing", [](GameStateMessage& m) { m.mutable_progress()->set_current_level(0); },
     [](GameState* s) { EXPECT_EQ(s->getProgress()->getCurrentLevelType(), 2); }},
    {"CurrentLevelNegative",
     [](GameStateMessage& m) { m.mutable_progress()->set_current_level(-40); },
     [](GameState* s) { EXPECT_EQ(s->getProgress()->getCurrentLevelType(), 2); }},
    {"CurrentLevelBeyondTheLast",
     [](GameStateMessage& m) { m.mutable_progress()->set_current_level(99); },
     [](GameState* s) { EXPECT_EQ(s->getProgress()->getCurrentLevelType(), 11); }},
    {"AchievementZeroAndThirteen",
     [](GameStateMessage& m) {
         // The numbers just below and just above the valid range.
         for (int number : {0, 13}) {
             AchievementMessage* entry = m.mutable_gameservice()->add_achievements();
             entry->set_type(number);
             entry->set_achieved(true);
         }
     },
     [](GameState* s) {
         // Looks into the map itself, since a getter that returns false could not tell a missing
         // entry from one that is merely not achieved.
         EXPECT_EQ(s->getGameService()->getAchievements().count(0), 0u);
         EXPECT_EQ(s->getGameService()->getAchievements().count(13), 0u);
         // A genuine achievement must survive beside the two refused ones.
         EXPECT_TRUE(s->getGameService()->isAchieved(6));
     }},
    {"AchievementListedTwice",
     [](GameStateMessage& m) {
         // The saved entry says achieved and comes first; the later contradiction must not take
         // the achievement away.
         AchievementMessage* entry = m.mutable_gameservice()->add_achievements();
         entry->set_type(1);
         entry->set_achieved(false);
     },
     [](GameState* s) { EXPECT_TRUE(s->getGameService()->isAchieved(1)); }},
    {"NegativePower", [](GameStateMessage& m) { m.mutable_power()->set_amount(-10); },
     [](GameState* s) { EXPECT_EQ(s->getPower()->getAmount(), 0); }},
    {"AbsurdPower", [](GameStateMessage& m) { m.mutable_power()->set_amount(INT_MAX); },
     [](GameState* s) { EXPECT_EQ(s->getPower()->getAmount(), StateRecordGuard::MAX_POWER); }},
    {"NegativeDailyBonusDay", [](GameStateMessage& m) { m.mutable_power()->set_daily_bonus(-1); },
     [](GameState* s) {
         // 0, unless the daily bonus was granted right after loading.
         const int day = s->getPower()->getDailyBonus();
         EXPECT_TRUE(day == 0 || day == SaveGameFixture::today()) << day;
     }},
    {"PowerFlagsAreNotTakenFromTheFile",
     [](GameStateMessage& m) {
         // A save always sets both; only a file that has them is read at all.
         m.mutable_power()->set_boosted(true);
         m.mutable_power()->set_reduced(true);
     },
     [](GameState* s) {
         EXPECT_TRUE(s->getPower()->isBoosted());
         EXPECT_TRUE(s->getPower()->isReduced());
     }},
    {"NegativeThriftboxProgress",
     [](GameStateMessage& m) { m.mutable_cheatbonus()->set_progress(-5); },
     [](GameState* s) { EXPECT_EQ(s->getCheatBonusGroup()->getProgress(), 0); }},
    {"ThriftboxProgressBeyondItsLimit",
     [](GameStateMessage& m) { m.mutable_cheatbonus()->set_progress(1.0e9f); },
     [](GameState* s) {
         // Progress is cut to the limit of 1000 and not reset, so the bonus counts as full and
         // must be active.
         EXPECT_EQ(s->getCheatBonusGroup()->getProgress(), 1000);
         EXPECT_TRUE(s->getCheatBonusGroup()->isActive());
     }},
    {"MasterProgressNotANumber",
     [](GameStateMessage& m) { m.mutable_upgradebonus()->set_progress(std::nanf("")); },
     [](GameState* s) { EXPECT_EQ(s->getUpgradeBonusGroup()->getProgress(), 0); }},
    {"MasterProgressJustBeyondFull",
     [](GameStateMessage& m) { m.mutable_upgradebonus()->set_progress(301.0f); },
     [](GameState* s) { EXPECT_EQ(s->getUpgradeBonusGroup()->getProgress(), 300); }},
    {"StatisticKeyNeverCounted",
     [](GameStateMessage& m) {
         // A well-formed record whose key is not among the five the game keeps, so the map must
         // still hold five entries afterwards.
         StatisticRecordMessage* record = m.mutable_statistic()->add_records();
         record->set_key(3);
         record->set_value(50);
     },
     [](GameState* s) {
         EXPECT_EQ(s->getStatistic()->getGameDataMap().count(3), 0u);
         EXPECT_EQ(s->getStatistic()->getGameDataMap().size(), 5u);
     }},
    {"NegativeStatistic",
     [](GameStateMessage& m) { m.mutable_statistic()->mutable_records(0)->set_value(-4); },
     [](GameState* s) {
         // Record 0 holds key 1. Its negative value becomes 0, while its neighbour, key 2, keeps
         // the saved 87.
         EXPECT_EQ(s->getStatistic()->getGameDataMap().at(1), 0);
         EXPECT_EQ(s->getStatistic()->getGameData(2), 87);
     }},
    {"StatisticListedTwice",
     [](GameStateMessage& m) {
         // Key 2 is already in the save with 87, so the appended 5 must be ignored, neither
         // replacing it nor being added to it.
         StatisticRecordMessage* record = m.mutable_statistic()->add_records();
         record->set_key(2);
         record->set_value(5);
     },
     [](GameState* s) { EXPECT_EQ(s->getStatistic()->getGameData(2), 87); }},
    {"UnknownTutorialState", [](GameStateMessage& m) { m.set_tutorial_state(7); },
     [](GameState* s) { EXPECT_EQ(s->getTutorialState(), GameState::TUTORIAL_FINISHED); }},
    {"FameBeyondTheMiravel",
     [](GameStateMessage& m) {
         // Both values are capped at 11, the highest gem type the board cases accept.
         m.mutable_fame()->set_max_value(40);
         m.mutable_fame()->set_current_value(50);
     },
     [](GameState* s) {
         EXPECT_EQ(s->getFame()->getMaxValue(), 11);
         EXPECT_EQ(s->getFame()->getCurrentValue(), 11);
     }},
    {"FameCurrentAboveItsMaximum",
     [](GameStateMessage& m) { m.mutable_fame()->set_current_value(9); },
     [](GameState* s) {
         // The saved maximum is 7, so a current value of 9 is cut to 7 although it lies below the
         // overall cap of 11. The maximum therefore has to be settled before the current value is
         // limited by it.
         EXPECT_EQ(s->getFame()->getMaxValue(), 7);
         EXPECT_EQ(s->getFame()->getCurrentValue(), 7);
     }},
    {"FameNegative",
     [](GameStateMessage& m) {
         m.mutable_fame()->set_max_value(-3);
         m.mutable_fame()->set_current_value(-5);
     },
     [](GameState* s) {
         // The two values have different lower limits: -3 rises to 2 for the maximum, and -5 rises
         // to -1 for the current value.
         EXPECT_EQ(s->getFame()->getMaxValue(), 2);
         EXPECT_EQ(s->getFame()->getCurrentValue(), -1);
     }},
};

class RecordTest : public HostileFileTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, SkipsOrClampsTheRecordAndKeepsTheRest) {
    GameStateMessage message = realMessage();
    GetParam().mutate(message);
    writeSave(message);
    boot();
    // The save was read, not replaced by a new game.
    EXPECT_EQ(state()->getTutorialState() == GameState::TUTORIAL_NEW, false);
    // Level 2 is completed in the played game but not in a new one, so this too tells a loaded
    // save from a fresh start.
    EXPECT_EQ(state()->getProgress()->getLevel(2)->isCompleted(), true);
    GetParam().check(state());
    expectBoardMatchesModel();
    // What was loaded is what the next save writes: the broken record is gone for good.
    const GameStateMessage saved = readSave();
    EXPECT_TRUE(StateRecordGuard::isSaveOfThisGame(saved));
    // The cast matches the int that crystals_size() returns and avoids comparing signed with
    // unsigned.
    EXPECT_EQ(saved.grid().crystals_size(),
              static_cast<int>(state()->getGrid()->getCrystals().size()));
}

INSTANTIATE_TEST_SUITE_P(Records, RecordTest, ::testing::ValuesIn(kRecordCases), CaseName());

TEST_F(HostileFileTest, UnknownFieldsAreSkipped) {
    const std::string plain = realSave();
    // Field 2 (no save uses it) as a varint, field 99 as bytes, inside and after the message.
    const std::string extra = std::string("\x10\x05", 2) + "\x9a\x06\x03xyz";
    // The tag of field 2 is 2 * 8 + 0 = 0x10, with the value 5. Field 99 as bytes gives 99 * 8 + 2
    // = 794, which as a varint is 0x9a 0x06, followed by the length 3 and "xyz". Both stand before
    // the real fields, so the parser has to step over them to reach anything checked below.
    writeFile(scramble(extra + plain, DEVICE));
    boot();
    EXPECT_EQ(state()->getPower()->getAmount(), 345);
    EXPECT_EQ(state()->getGrid()->getCrystals().size(), 3u);
}

}  // namespace
