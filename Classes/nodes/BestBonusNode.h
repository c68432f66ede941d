#pragma once

#include <string>

#include "engine/base/Create.h"
#include "nodes/BonusNode.h"

class CrystalNode;

/// The bonus button that removes the best gem: its icon is that gem, shown at 0.6 of its
/// size and updated to the board's best type whenever the panel opens.
class BestBonusNode : public BonusNode {
public:
    static constexpr float GEM_SCALE = 0.6f;

    /// Null without a bonus.
    static BestBonusNode* create(const std::string& text, const std::string& eventName,
                                 Bonus* bonus);

    /// Gives the gem node's model the type and shows it.
    void setCrystalType(int type) const;
    CrystalNode* getCrystalNode() const { return crystalNode_; }

    bool init(const std::string& text, const std::string& eventName, Bonus* bonus) override;

protected:
    BestBonusNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    CrystalNode* crystalNode_ = nullptr;  // the icon, a child owned by the tree
};
