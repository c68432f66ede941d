#pragma once

#include "action/SimpleActionStrategy.h"

/// A bonus-group button of the board (thriftbox, master): opens the group's panel, with its
/// sound. Taken in play once the tutorial is over, and during the tutorial only on the screen
/// that introduces the groups.
class HandleBonusGroupStrategy : public SimpleActionStrategy {
public:
    bool condition(DataHolder* holder) override;
    /// Always goes on.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

protected:
    /// The panel the button opens.
    bool init(RootNode* root, int modalId);

private:
    using SimpleActionStrategy::init;

    int modalId_ = 0;
};
