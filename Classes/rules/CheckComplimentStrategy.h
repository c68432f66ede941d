#pragma once

#include <map>
#include <string>

#include "action/SimpleActionStrategy.h"

/// In a turn that did not win: praises the highest gem type the board reached for the first
/// time, or else a move of several merges, with a text over the board, and gives the master
/// 10 points per type or per merge. While the forced swipes of the tutorial run, the points
/// still count but nothing is shown.
class CheckComplimentStrategy : public SimpleActionStrategy {
public:
    static CheckComplimentStrategy* create(RootNode* root);

    bool init(RootNode* root) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

    /// The text for a move of this many merges; empty where there is none (below 2).
    const std::string& getMergeText(int merges) const;
    /// The text for the fame-reached key of a gem type (15 … 25); empty for other keys.
    const std::string& getTypeText(int key) const;

protected:
    CheckComplimentStrategy() = default;
    friend class engine::Create;

private:
    /// True in the tutorial states where compliments show (3, and the finished tutorial).
    bool isShown() const;

    std::map<int, std::string> mergeTexts_;  // merges → text
    std::map<int, std::string> typeTexts_;   // fame-reached key → gem name
};
