#pragma once

#include <map>
#include <string>

#include "action/SimpleActionStrategy.h"
#include "engine/base/RefPtr.h"

class ModalNode;

/// Fills the statistic panel once at start-up: one hidden row per counter the game keeps and
/// the three group headings, hidden too. The refresh shows and stacks what the player has.
class InitStatisticNodeStrategy : public SimpleActionStrategy {
public:
    /// A row's tag is its counter's key plus this.
    static constexpr int RECORD_TAG_BASE = 10000;
    // The headings' tags.
    static constexpr int GEMS_HEADING_TAG = 42;
    static constexpr int MERGES_HEADING_TAG = 43;
    static constexpr int MISCELLANEOUS_HEADING_TAG = 44;

    static InitStatisticNodeStrategy* create(RootNode* root);

    bool init(RootNode* root) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

    void onEnter() override;
    void onExit() override;

protected:
    using SimpleActionStrategy::init;

private:
    void addStatisticRecordNode(int id);
    void addHeading(int tag, const std::string& text, bool divider);

    std::map<int, std::string> texts_;  // counter key → row text
    std::map<int, std::string> icons_;  // counter key → icon frame
    engine::RefPtr<ModalNode> modal_;
};
