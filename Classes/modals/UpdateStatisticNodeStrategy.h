#pragma once

#include "action/ActionStepStrategy.h"
#include "engine/base/RefPtr.h"

class ModalNode;
class Statistic;

/// Each time the statistic panel becomes active: shows the rows of the counters the player
/// has, stacked from the top under their group headings (gems, merge counts, moves and merges;
/// in each group the highest key first), sets their values, and sizes the content to fit.
/// Ends the refresh.
class UpdateStatisticNodeStrategy : public ActionStepStrategy<ModalNode> {
public:
    static constexpr int ROW_HEIGHT = 80;
    /// Room above the first heading.
    static constexpr int TOP_MARGIN = 30;

    static UpdateStatisticNodeStrategy* create(RootNode* root);

    /// The subject is the statistic panel.
    bool condition(ModalNode* modal, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, ModalNode* modal, DataHolder* holder) override;

    void onEnter() override;
    void onExit() override;

private:
    bool hasStatisticRecord(int id) const;
    /// Some key in [first, last] is counted.
    bool anyStatisticRecord(int first, int last) const;
    void updateStatisticRecord(int id);
    /// From `last` down to `first`.
    void updateStatisticRecords(int first, int last);
    void updateStatisticGroup(int first, int last, int tag);

    engine::RefPtr<Statistic> statistic_;
    engine::RefPtr<ModalNode> modal_;
    float cursor_ = 0.0f;  // where the next heading or row goes, from the top down
};
