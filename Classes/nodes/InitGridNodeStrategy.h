#pragma once

#include "action/SimpleActionStrategy.h"

/// Fills the board with the 16 selection marks and the 16 disabled-cell marks at start-up,
/// each tagged with its cell key.
class InitGridNodeStrategy : public SimpleActionStrategy {
public:
    static InitGridNodeStrategy* create(RootNode* root);

    /// Always succeeds and adds no actions: the marks start hidden.
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

protected:
    InitGridNodeStrategy() = default;
    friend class engine::Create;
};
