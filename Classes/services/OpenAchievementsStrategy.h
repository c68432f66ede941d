/*
 * A handler without fields of its own, so one request leaves nothing for the next.
 */
#pragma once

#include "action/SimpleActionStrategy.h"

/// Shows the platform's achievements screen.
class OpenAchievementsStrategy : public SimpleActionStrategy {
public:
    static OpenAchievementsStrategy* create(RootNode* root);

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
