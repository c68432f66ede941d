#pragma once

#include "action/SimpleActionStrategy.h"

/// The turn's bookkeeping for the bonus groups: the power spent in the request fills the
/// thriftbox, the action points earned fill the master, each shown on its board button.
class CollectBonusGroupProgressStrategy : public SimpleActionStrategy {
public:
    static CollectBonusGroupProgressStrategy* create(RootNode* root);

    /// Always goes on.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

private:
    void collectCheat(AnimationBuilder* builder, DataHolder* holder) const;
    void collectUpgrade(AnimationBuilder* builder, DataHolder* holder) const;
};
