#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CraftedGame.h"
#include "action/ActionStep.h"
#include "action/AnimationStep.h"
#include "action/DataKey.h"
#include "engine/nodes/Label.h"
#include "model/Statistic.h"
#include "nodes/ComplimentNode.h"
#include "services/AudioEffect.h"
#include "support/CaseName.h"

namespace {

class ComplimentTest : public CraftedGameTest {
protected:
    /// What the compliment banner says once everything asked for has played.
    std::string shownText() {
        ComplimentNode* compliment = game().getGameStateNode()->getComplimentNode();
        // The banner plays on its own queue, a second per compliment, after the request's.
        for (int frame = 0; frame < 60 * 5 && compliment->hasRunningActions(); ++frame) {
            game().step();
        }
        EXPECT_FALSE(compliment->hasRunningActions());
        return compliment->getTextLabel() ? compliment->getTextLabel()->getString() : "";
    }

    /// The compliment sounds asked for, in order.
    std::vector<std::string> complimentSounds() const {
        std::vector<std::string> found;
        for (const std::string& sound : sounds()) {
            if (sound == AudioEffect::ACHIEVEMENT_APPEAR_1 ||
                sound == AudioEffect::ACHIEVEMENT_APPEAR_2) {
                found.push_back(sound);
            }
        }
        return found;
    }
};

struct PraiseRow {
    const char* name;
    int tutorial;
    int merges;
    std::vector<int> reached;  // gem types the fame strip newly reached in the request
    std::string text;          // empty: no compliment shows
    std::string sound;         // empty: none
    int points;                // what the master gains
};

class PraiseTest : public ComplimentTest, public ::testing::WithParamInterface<PraiseRow> {};

// A new gem type outranks any number of merges and only the highest is named; one merge is
// no feat. The master gets 10 per type or per merge, also while the tutorial hides the text.
TEST_P(PraiseTest, PraisesTheBestOfTheMove) {
    const PraiseRow& row = GetParam();
    boot({.board = {"....", "....", "....", "3..."}, .level = 11, .tutorial = row.tutorial});
    clearSounds();
    DataHolder* holder = DataHolder::create();
    holder->setIntData(DataKey::MERGES, row.merges);
    for (int type : row.reached) {
        holder->incIntData(DataKey::FAME_REACHED_BASE + type, 1);
    }
    ASSERT_TRUE(callStep(ActionStep::CHECK_COMPLIMENT, holder, {AnimationStep::FAME_UPDATE}));
    EXPECT_EQ(holder->getIntData(DataKey::UPGRADE_PROGRESS, 0), row.points);
    EXPECT_EQ(holder->getBoolData(DataKey::COMPLIMENT_SHOWN, false), !row.text.empty());
    settleAll();
    EXPECT_EQ(shownText(), row.text);
    EXPECT_EQ(complimentSounds(),
              row.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.sound});
}

constexpr int DONE = GameState::TUTORIAL_FINISHED;
const std::string& MERGE_SOUND = AudioEffect::ACHIEVEMENT_APPEAR_1;
const std::string& TYPE_SOUND = AudioEffect::ACHIEVEMENT_APPEAR_2;

INSTANTIATE_TEST_SUITE_P(
    Moves, PraiseTest,
    ::testing::Values(
        PraiseRow{"no merge", DONE, 0, {}, "", "", 0},
        PraiseRow{"one merge shows nothing", DONE, 1, {}, "", "", 0},
        PraiseRow{"double", DONE, 2, {}, "DOUBLE!", MERGE_SOUND, 20},
        PraiseRow{"triple", DONE, 3, {}, "TRIPLE!", MERGE_SOUND, 30},
        PraiseRow{"super", DONE, 4, {}, "SUPER!", MERGE_SOUND, 40},
        PraiseRow{"awesome", DONE, 5, {}, "AWESOME!", MERGE_SOUND, 50},
        PraiseRow{"what", DONE, 6, {}, "WHAT|", MERGE_SOUND, 60},
        PraiseRow{"wtf", DONE, 7, {}, "WTF|", MERGE_SOUND, 70},
        PraiseRow{"cheater", DONE, 8, {}, "CHEATER!", MERGE_SOUND, 80},
        PraiseRow{"new type outranks three merges", DONE, 3, {6}, "MURLAY", TYPE_SOUND, 60},
        PraiseRow{"new type with one merge", DONE, 1, {2}, "ALLOWI", TYPE_SOUND, 20},
        PraiseRow{"only the highest new type", DONE, 2, {4, 5}, "NOULLA", TYPE_SOUND, 50},
        PraiseRow{"the Miravel", DONE, 1, {11}, "MIRAVEL", TYPE_SOUND, 110},
        PraiseRow{"tutorial new player counts silently", 0, 3, {}, "", "", 30},
        PraiseRow{"tutorial swiped left counts silently", 1, 1, {2}, "", "", 20},
        PraiseRow{"tutorial swiped right counts silently", 2, 2, {}, "", "", 20},
        PraiseRow{"tutorial after the vertical swipe shows", 3, 2, {}, "DOUBLE!", MERGE_SOUND, 20}),
    CaseName());

// The whole turn: three merges that also make the board's first type-6 gem are praised with
// the gem's name, not the merges; the multi-merge counter still counts the triple.
TEST_F(ComplimentTest, ATripleThatMakesANewTypeShowsItsName) {
    boot({.board = {"5511", "22..", "....", "...."}, .level = 7});
    clearSounds();
    game().swipe(-150.0f, 0.0f);
    settleAll();
    EXPECT_EQ(board()[0].substr(0, 2), "62");
    EXPECT_EQ(state()->getStatistic()->getGameData(503), 1);
    EXPECT_EQ(shownText(), "MURLAY");
    EXPECT_EQ(complimentSounds(), std::vector<std::string>{TYPE_SOUND});
}

TEST_F(ComplimentTest, ASingleMergeTurnShowsNothing) {
    boot({.board = {"5...", "11..", "....", "...."}, .level = 7});
    clearSounds();
    game().swipe(-150.0f, 0.0f);
    settleAll();
    EXPECT_EQ(board()[1].substr(0, 1), "2");
    EXPECT_EQ(shownText(), "");
    EXPECT_TRUE(complimentSounds().empty());
}

}  // namespace
