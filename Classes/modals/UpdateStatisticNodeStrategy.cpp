/*
 * Lays out the statistic panel in two passes over the same counters. The first adds up the height
 * needed and sizes the content; the second walks cursor_ down from the top, placing a heading and
 * its present rows group by group. Both passes must count the same headings and rows, or the
 * content ends too short or too tall. The statistic and the panel are looked up on entering and
 * released on leaving.
 */
#include "modals/UpdateStatisticNodeStrategy.h"

#include "engine/base/Create.h"
#include "modals/InitStatisticNodeStrategy.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "modals/StatisticRecordNode.h"
#include "model/GameState.h"
#include "model/Statistic.h"

namespace {

constexpr int MOVES = Statistic::MOVES;
constexpr int MERGES = Statistic::MERGES;
// The ranges include both ends: offsets 2 to 8 give seven merge keys, and 0 to 11 below give
// twelve gem keys.
constexpr int FIRST_MULTI_MERGE = Statistic::MULTI_MERGE_BASE + 2;
constexpr int LAST_MULTI_MERGE = Statistic::MULTI_MERGE_BASE + 8;
constexpr int FIRST_GEM = Statistic::CRYSTAL_BASE;
constexpr int LAST_GEM = Statistic::CRYSTAL_BASE + 11;

// What the groups add to the content beside their rows: the gems' heading, the merges'
// heading with the room under it (or that room alone), and the last heading.
constexpr int GEMS_ROOM = 80;
// One 80 heading step plus 30, the same 30 that stays when there are no merges and that matches
// TOP_MARGIN.
constexpr int MERGES_ROOM = 110;
constexpr int NO_MERGES_ROOM = 30;
constexpr int BASICS_ROOM = 80;

}  // namespace

UpdateStatisticNodeStrategy* UpdateStatisticNodeStrategy::create(RootNode* root) {
    return engine::Create::object<UpdateStatisticNodeStrategy>(root);
}

void UpdateStatisticNodeStrategy::onEnter() {
    ActionStepStrategy::onEnter();
    statistic_ = getGameState()->getStatistic();
    modal_ = getModalStack()->getModalNode(ModalId::STATISTIC);
}

void UpdateStatisticNodeStrategy::onExit() {
    statistic_ = nullptr;
    modal_ = nullptr;
    ActionStepStrategy::onExit();
}

bool UpdateStatisticNodeStrategy::condition(ModalNode* modal, DataHolder*) {
    return modal && modal->getTag() == ModalId::STATISTIC;
}

bool UpdateStatisticNodeStrategy::handle(AnimationBuilder*, ModalNode*, DataHolder*) {
    if (!statistic_ || !modal_) {
        return false;
    }
    const bool gems = anyStatisticRecord(FIRST_GEM, LAST_GEM);
    const bool merges = anyStatisticRecord(FIRST_MULTI_MERGE, LAST_MULTI_MERGE);
    const bool basics = anyStatisticRecord(MOVES, MERGES);
    // The counter map holds only the 21 keys the game counts (loading drops any other).
    const int n = static_cast<int>(statistic_->getGameDataMap().size());
    // With all 21 counters: 1680 for rows + 80 + 110 + 80 = 1950. The cursor then starts at 1920
    // and takes 24 steps of 80 (21 rows, 3 headings), so the last row stands at 80.
    int height = n * ROW_HEIGHT;
    height += gems ? GEMS_ROOM : 0;
    height += merges ? MERGES_ROOM : NO_MERGES_ROOM;
    height += basics ? BASICS_ROOM : 0;
    modal_->setContentHeight(height);  // never below the view's height

    // Read back and not taken from `height`, because a short list is raised to the view's height:
    // one gem and the moves need 350 but get 495, so the first heading stands at 465.
    cursor_ = static_cast<float>(modal_->getContentHeight() - TOP_MARGIN);
    updateStatisticGroup(FIRST_GEM, LAST_GEM, InitStatisticNodeStrategy::GEMS_HEADING_TAG);
    updateStatisticGroup(FIRST_MULTI_MERGE, LAST_MULTI_MERGE,
                         InitStatisticNodeStrategy::MERGES_HEADING_TAG);
    updateStatisticGroup(MOVES, MERGES, InitStatisticNodeStrategy::MISCELLANEOUS_HEADING_TAG);
    return false;
}

bool UpdateStatisticNodeStrategy::hasStatisticRecord(int id) const {
    return statistic_->getGameDataMap().count(id) > 0;
}

bool UpdateStatisticNodeStrategy::anyStatisticRecord(int first, int last) const {
    const auto& data = statistic_->getGameDataMap();
    // The map is ordered by key, so the first key not below `first` decides: if it lies past
    // `last`, the range is empty.
    const auto found = data.lower_bound(first);
    return found != data.end() && found->first <= last;
}

void UpdateStatisticNodeStrategy::updateStatisticGroup(int first, int last, int tag) {
    engine::Node* heading = modal_->getModalNode(tag);
    if (!anyStatisticRecord(first, last)) {
        if (heading) {
            heading->setVisible(false);
        }
        // An empty group leaves the cursor alone, so the next group closes the gap.
        return;
    }
    if (heading) {
        heading->setVisible(true);
        heading->setPosition(0.0f, cursor_);
    }
    cursor_ -= ROW_HEIGHT;
    updateStatisticRecords(first, last);
}

void UpdateStatisticNodeStrategy::updateStatisticRecords(int first, int last) {
    for (int id = last; id >= first; --id) {
        updateStatisticRecord(id);
    }
}

void UpdateStatisticNodeStrategy::updateStatisticRecord(int id) {
    auto* row = dynamic_cast<StatisticRecordNode*>(
        modal_->getModalNode(id + InitStatisticNodeStrategy::RECORD_TAG_BASE));
    const bool present = hasStatisticRecord(id);
    if (row) {
        row->setVisible(present);
    }
    if (!present) {
        return;
    }
    if (row) {
        row->setPositionY(cursor_);
        row->setValueLabel(statistic_->getGameData(id));
    }
    // Moves on even if the row node is missing, since the height above counted this counter too.
    cursor_ -= ROW_HEIGHT;
}
