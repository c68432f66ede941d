#pragma once

#include "action/SimpleActionStrategy.h"

/// The sound switch of the menu: flips the saved sound flag, silences whatever plays when
/// sound goes off, and has the menu show the matching button.
class SwitchAudioStrategy : public SimpleActionStrategy {
public:
    static SwitchAudioStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
