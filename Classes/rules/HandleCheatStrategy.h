#pragma once

#include "rules/HandleBonusGroupStrategy.h"

/// The thriftbox button of the board: opens the thriftbox panel.
class HandleCheatStrategy : public HandleBonusGroupStrategy {
public:
    static HandleCheatStrategy* create(RootNode* root);

    bool init(RootNode* root) override;
};
