#pragma once

#include <vector>

#include "rules/BonusStrategy.h"

class Crystal;

/// The dead-end bonus that removes three random gems among those above type 1 and below the
/// fame's current type: the panel closes, the price is paid, and the gems vanish one after
/// another, each with its own sound and its own refund on the counter.
///
/// A blocked board of mostly low gems may hold fewer than three such gems: then the ones
/// there are go (one or two), and with none at all the bonus is refused, nothing paid.
class RemoveRandomStrategy : public BonusStrategy {
public:
    static constexpr int COUNT = 3;

    static RemoveRandomStrategy* create(RootNode* root);

    /// The gems the bonus may take, in board order.
    static std::vector<Crystal*> getCandidates(const GameState* state);

    /// The price is covered and at least one gem may be taken.
    bool condition(Bonus* bonus, DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, Bonus* bonus, DataHolder* holder) override;

private:
    /// Up to three different gems, in the order they were drawn.
    std::vector<Crystal*> pickTargets() const;
};
