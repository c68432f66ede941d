#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CraftedGame.h"
#include "action/ActionStep.h"
#include "action/AnimationStep.h"
#include "action/DataKey.h"
#include "model/Fame.h"
#include "support/CaseName.h"

namespace {

class FameRulesTest : public CraftedGameTest {
protected:
    /// Every mark stands where a strip centred on `centre` puts it: the centre, the next
    /// higher type inner left, the next lower inner right, the rest outside.
    void expectCentredOn(int centre) const {
        EXPECT_EQ(strip()->getCurrentType(), centre);
        for (int type = 0; type <= 11; ++type) {
            engine::Vec2 expected = FameNode::getOuterRightEffortPosition();
            if (type == centre) {
                expected = FameNode::getCenterEffortPosition();
            } else if (type == centre + 1) {
                expected = FameNode::getInnerLeftEffortPosition();
            } else if (type == centre - 1) {
                expected = FameNode::getInnerRightEffortPosition();
            } else if (type > centre + 1) {
                expected = FameNode::getOuterLeftEffortPosition();
            }
            EXPECT_EQ(effort(type)->getPosition(), expected) << "mark of type " << type;
        }
    }

    /// The marks of types 0 to `current` hold their gems, none above.
    void expectTakenUpTo(int current) const {
        for (int type = 0; type <= 11; ++type) {
            EXPECT_EQ(isTaken(type), type <= current) << "mark of type " << type;
        }
    }

    void tapLeftArrow() { game().tap(65.0f, 515.0f); }
    void tapRightArrow() { game().tap(392.0f, 515.0f); }
};

struct BestGemRow {
    const char* name;
    SavedGame saved;
    int current;                 // the fame's current value afterwards
    std::map<int, int> reached;  // FAME_REACHED_BASE + type → count
};

class BestGemTest : public FameRulesTest, public ::testing::WithParamInterface<BestGemRow> {};

// The strip follows the board's best gem: each newly reached type scrolls in and is taken and
// counted, each lost type is dropped and scrolled out.
TEST_P(BestGemTest, StripFollowsTheBestGem) {
    const BestGemRow& row = GetParam();
    boot(row.saved);
    engine::RefPtr<DataHolder> holder(DataHolder::create());  // outlives the frames below
    EXPECT_TRUE(callStep(ActionStep::UPDATE_FAME, holder.get(), {AnimationStep::FAME_UPDATE}));
    settleAll();

    EXPECT_EQ(state()->getFame()->getCurrentValue(), row.current);
    expectCentredOn(row.current);
    expectTakenUpTo(row.current);
    for (int type = 0; type <= 11; ++type) {
        const auto found = row.reached.find(DataKey::FAME_REACHED_BASE + type);
        EXPECT_EQ(holder->getIntData(DataKey::FAME_REACHED_BASE + type, 0),
                  found == row.reached.end() ? 0 : found->second)
            << "reached type " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BestGemTest,
    ::testing::Values(
        // Key 14 is the first type's: a board's first gem of type 0 counts there too.
        BestGemRow{"new board whose best gem is type 1",
                   {.board = {"....", "....", "....", "1.0."}, .fameCurrent = -1},
                   1,
                   {{14, 1}, {15, 1}}},
        BestGemRow{"first type 4 after type 3",
                   {.board = {"....", "....", "..3.", "4.1."}, .level = 5, .fameCurrent = 3},
                   4,
                   {{18, 1}}},
        BestGemRow{"the only type 4 lost, type 2 next best",
                   {.board = {"....", "....", "....", "2.1."}, .level = 5, .fameCurrent = 4},
                   2,
                   {}},
        BestGemRow{
            "best type unchanged", {.board = {"....", "....", "..3.", "3.1."}, .level = 4}, 3, {}}),
    CaseName());

// A new game's first board asks for type 2, which the strip already reaches: no mark grows,
// and the strip follows the opening gems.
TEST(FameNewGameTest, FirstBoardAddsNoMark) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.settle());
    FameNode* strip = game.getGameStateNode()->getFameNode();
    for (int frame = 0; frame < 600 && strip->hasRunningActions(); ++frame) {
        game.step();
    }
    const Fame* fame = game.getGameState()->getFame();
    const int best = game.getGameState()->getGrid()->getBestCrystal()->getType();
    EXPECT_EQ(fame->getMaxValue(), 2);
    EXPECT_EQ(fame->getCurrentValue(), best);
    EXPECT_EQ(strip->getCurrentType(), best);
    for (int type = 0; type <= 2; ++type) {
        EXPECT_EQ(strip->getEffortNode(type)->getScale(), 1.0f) << "mark of type " << type;
    }
    EXPECT_EQ(strip->getEffortNode(3)->getScale(), 0.0f);
    EXPECT_EQ(strip->getEffortNode(best)->getPosition(), FameNode::getCenterEffortPosition());
}

// The arrows scroll the strip by hand, one type per tap, down to type 0 and up to the
// strip's reach and no further; they save nothing. The next turn that changes the best type
// first brings the strip back.
TEST_F(FameRulesTest, ArrowsStopAtBothEndsAndTheNextTurnScrollsBack) {
    boot({.board = {"....", "....", "....", "11.."}, .level = 3});
    ASSERT_EQ(strip()->getCurrentType(), 1);
    const std::string saved = readSaveBytes();

    for (int expected : {0, 0}) {
        tapLeftArrow();
        settleAll();
        expectCentredOn(expected);
    }
    for (int expected : {1, 2, 3, 3}) {
        tapRightArrow();
        settleAll();
        expectCentredOn(expected);
    }
    EXPECT_EQ(state()->getFame()->getCurrentValue(), 1);
    EXPECT_EQ(game().dump()["fame"], (nlohmann::json{{"max", 3}, {"current", 1}, {"centred", 3}}));
    EXPECT_EQ(readSaveBytes(), saved) << "scrolling by hand is not saved";

    game().swipe(-150.0f, 0.0f);  // the two type-1 gems make the first type 2
    settleAll();
    EXPECT_EQ(state()->getFame()->getCurrentValue(), 2);
    expectCentredOn(2);
    expectTakenUpTo(2);
}

}  // namespace
