#pragma once

#include "rules/HandleBonusGroupStrategy.h"

/// The master button of the board: opens the master panel.
class HandleUpgradeStrategy : public HandleBonusGroupStrategy {
public:
    static HandleUpgradeStrategy* create(RootNode* root);

    bool init(RootNode* root) override;
};
