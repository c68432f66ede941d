// The statistic panel: which rows and headings show for the counters the player has, where
// they stand, what they read, and how tall the content grows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ScrollView.h"
#include "modals/InitMenuNodeStrategy.h"
#include "modals/InitStatisticNodeStrategy.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/StatisticRecordNode.h"
#include "support/CaseName.h"

namespace {

using Statistics = InitStatisticNodeStrategy;

/// What the panel shows: each visible heading or row, top first, as (text, y).
using Shown = std::vector<std::pair<std::string, float>>;

// One case of the parameterized test: the counters written to the saved data, as key to value, and
// what the opened panel must then report.
struct RefreshRow {
    const char* name;
    std::map<int, int> counters;
    // Items stand 80 apart, the first 30 below the content's top, so n items need n * 80 + 30.
    // Five items need 430 and the expected height stays 495; all 24 need 1950, and that case
    // expects the scroll bar.
    int contentHeight;
    bool scrollBar;
    Shown shown;  // headings by their text, rows by "name = value"
};

class StatisticPanelTest : public MenuFixture, public ::testing::WithParamInterface<RefreshRow> {
protected:
    ModalNode* statistics() const { return panel(ModalId::STATISTIC); }

    // Searches direct children only and returns the text of the first label. A node without one
    // gives an empty string, which shows up as a failed comparison instead of a crash.
    static std::string labelText(const engine::Node* node) {
        for (const engine::Node* child : node->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                return label->getString();
            }
        }
        return {};
    }

    // Rebuilds the visible list from the node tree. Hidden children are skipped, rows are
    // recognized by their class and headings by their tag; any other child is left out, so it
    // cannot disturb the comparison.
    Shown shown() const {
        Shown items;
        for (const engine::Node* child :
             statistics()->getScrollView()->getInnerContainer()->getChildren()) {
            if (!child->isVisible()) {
                continue;
            }
            if (const auto* row = dynamic_cast<const StatisticRecordNode*>(child)) {
                items.emplace_back(
                    row->getNameLabel()->getString() + " = " + row->getValueLabel()->getString(),
                    row->getPositionY());
            } else if (child->getTag() >= Statistics::GEMS_HEADING_TAG &&
                       child->getTag() <= Statistics::MISCELLANEOUS_HEADING_TAG) {
                items.emplace_back(labelText(child), child->getPositionY());
            }
        }
        // Child order need not be display order, so the items are sorted by height, largest y
        // first. Two items at the same y would have no defined order.
        std::sort(items.begin(), items.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        return items;
    }
};

TEST_P(StatisticPanelTest, ShowsTheCountersThePlayerHas) {
    for (const auto& [key, value] : GetParam().counters) {
        // The records must be in the saved data before the menu is opened, because the panel is
        // expected to show them on its first opening.
        StatisticRecordMessage* record = saved.mutable_statistic()->add_records();
        record->set_key(key);
        record->set_value(value);
    }
    openFromMenu(InitMenuNodeStrategy::STATISTIC_TAG);
    // Stops the test if the panel is not the one visible modal, since the checks below dereference
    // it.
    ASSERT_EQ(visibleIds(), std::vector<int>{ModalId::STATISTIC});

    EXPECT_EQ(statistics()->getContentHeight(), GetParam().contentHeight);
    EXPECT_EQ(statistics()->getScrollView()->isScrollBarEnabled(), GetParam().scrollBar);
    EXPECT_EQ(shown(), GetParam().shown);
    // The view starts at the content's top.
    const engine::Node* content = statistics()->getScrollView()->getInnerContainer();
    EXPECT_FLOAT_EQ(content->getPositionY() + GetParam().contentHeight, ModalNode::VIEW_HEIGHT);
}

// The expected list for everyCounter(). Headings and rows share one 80 step: GEMS at 1920, gems
// from 1840 down to 960, ACHIEVEMENTS at 880, merges from 800 to 320, MISCELLANEOUS at 240 and the
// last row at 80.
Shown allCounters() {
    Shown items = {{"GEMS", 1920.0f}};
    const char* gems[] = {"MIRAVEL", "TAMPAR", "VERECA", "OUINGO", "TORATI", "MURLAY",
                          "NOULLA",  "KOTOMP", "OKETEW", "ALLOWI", "RENECT", "GELESS"};
    float y = 1840.0f;
    // Names run from the highest key down, and each value equals its key: MIRAVEL reads 1011,
    // GELESS 1000. After the loop y is already the next heading's position.
    for (int i = 0; i < 12; ++i, y -= 80.0f) {
        items.emplace_back(std::string(gems[i]) + " = " + std::to_string(1011 - i), y);
    }
    items.emplace_back("ACHIEVEMENTS", y);
    y -= 80.0f;
    const char* merges[] = {"CHEATER!", "WTF|",    "WHAT|",  "AWESOME!",
                            "SUPER!",   "TRIPLE!", "DOUBLE!"};
    for (int i = 0; i < 7; ++i, y -= 80.0f) {
        items.emplace_back(std::string(merges[i]) + " = " + std::to_string(508 - i), y);
    }
    items.emplace_back("MISCELLANEOUS", y);
    items.emplace_back("TRANSFORM = 2", y - 80.0f);
    items.emplace_back("MOVE = 1", y - 160.0f);
    return items;
}

// Gives each of the 21 counters its own key as value, so a row bound to the wrong counter shows a
// wrong number. With three headings this makes 24 items.
std::map<int, int> everyCounter() {
    std::map<int, int> counters = {{1, 1}, {2, 2}};
    for (int key = 502; key <= 508; ++key) {
        counters[key] = key;
    }
    for (int key = 1000; key <= 1011; ++key) {
        counters[key] = key;
    }
    return counters;
}

INSTANTIATE_TEST_SUITE_P(
    Counters, StatisticPanelTest,
    ::testing::Values(RefreshRow{"nothing counted yet", {}, 495, false, {}},
                      RefreshRow{"moves merges and the first gem type",
                                 {{1, 120}, {2, 87}, {1000, 130}},
                                 495,
                                 false,
                                 {{"GEMS", 465.0f},
                                  {"GELESS = 130", 385.0f},
                                  {"MISCELLANEOUS", 305.0f},
                                  {"TRANSFORM = 87", 225.0f},
                                  {"MOVE = 120", 145.0f}}},
                      RefreshRow{"one triple shows the merge group",
                                 {{1, 5}, {503, 1}},
                                 495,
                                 false,
                                 {{"ACHIEVEMENTS", 465.0f},
                                  {"TRIPLE! = 1", 385.0f},
                                  {"MISCELLANEOUS", 305.0f},
                                  {"MOVE = 5", 225.0f}}},
                      RefreshRow{"large values without grouping",
                                 {{1011, 1234567}},
                                 495,
                                 false,
                                 {{"GEMS", 465.0f}, {"MIRAVEL = 1234567", 385.0f}}},
                      RefreshRow{"every counter", everyCounter(), 1950, true, allCounters()}),
    CaseName());

// Each opening recomputes the panel from the model: a counter that appeared since shows.
TEST_F(StatisticPanelTest, EachOpeningFollowsTheCounters) {
    // No parameter exists in a TEST_F, so this test must not call GetParam().
    openFromMenu(InitMenuNodeStrategy::STATISTIC_TAG);
    EXPECT_EQ(shown(), Shown{});
    tapClose();
    ASSERT_TRUE(game->settle());
    ASSERT_EQ(openIds(), std::vector<int>{ModalId::MENU});
    // Changes the live model while the panel is closed; key 1 is the counter shown as MOVE.
    state()->getStatistic()->setGameData(1, 3);
    // The menu is still open underneath, so the panel is reopened by tapping its button.
    tapNode(panel(ModalId::MENU)->getModalNode(InitMenuNodeStrategy::STATISTIC_TAG));
    ASSERT_TRUE(game->settle());
    EXPECT_EQ(shown(), (Shown{{"MISCELLANEOUS", 465.0f}, {"MOVE = 3", 385.0f}}));
}

}  // namespace
