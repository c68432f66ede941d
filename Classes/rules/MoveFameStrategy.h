#pragma once

#include "action/ActionStepStrategy.h"

/// The strip's arrows: scrolls the fame strip by one type by hand. The subject is +1 for the
/// left arrow (towards lower types) and −1 for the right arrow (towards higher ones); the
/// strip stops at type 0 and at its reach. Only the screen changes: nothing runs after it and
/// nothing is saved.
class MoveFameStrategy : public ActionStepStrategy<int> {
public:
    static constexpr int LOWER = 1;
    static constexpr int HIGHER = -1;

    static MoveFameStrategy* create(RootNode* root);

    bool condition(int* subject, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, int* subject, DataHolder* holder) override;
};
