#pragma once

#include "action/ActionStepStrategy.h"

class ModalNode;

/// Each time the game-service panel becomes active, and whenever the platform reports a
/// finished sign-in or sign-out: signed in, the service buttons stand at the top, usable, with
/// "SIGN OUT" at the foot; signed out, "SIGN IN" stands at the top and the service buttons
/// below it are greyed and take no tap. Ends the refresh.
class UpdateGameServiceStrategy : public ActionStepStrategy<ModalNode> {
public:
    static UpdateGameServiceStrategy* create(RootNode* root);

    /// The subject is the game-service panel.
    bool condition(ModalNode* modal, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, ModalNode* modal, DataHolder* holder) override;
};
