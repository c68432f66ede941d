#pragma once

#include <string>
#include <vector>

#include "action/SimpleActionStrategy.h"

/// Fills the info panel once at start-up: the game's credits, role by role, and the fonts the
/// game draws its texts with, credited to their authors under their licence.
class InitInfoNodeStrategy : public SimpleActionStrategy {
public:
    /// One line of the credits: a role (set off in brown) or a name under it.
    struct Line {
        enum class Kind { ROLE, NAME };
        Kind kind;
        std::string text;
        float y;
    };

    static InitInfoNodeStrategy* create(RootNode* root);

    /// The credits in panel order, top first.
    static const std::vector<Line>& getCredits();

    bool handle(AnimationBuilder* builder, DataHolder* holder) override;
};
