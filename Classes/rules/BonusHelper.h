#pragma once

#include <string>

class AnimationBuilder;
class Bonus;
class Crystal;
class DataHolder;
class GameState;
class RootNode;

/// Paying for bonuses and the power a removed gem gives back, shared by every bonus rule.
///
/// The model changes at once; what the player sees goes into the builder (none without one).
/// A counter action reads the amount when it is built, so each payment or refund is shown
/// right after it was made, and the counters step through the amounts in the same order.
namespace BonusHelper {

/// The bonus's cost after the always-on halving: what the player pays. 0 without a bonus.
int getPrice(const GameState* state, const Bonus* bonus);
/// Whether the power covers the price. Never for a missing bonus.
bool canPay(const GameState* state, const Bonus* bonus);
/// Takes the price from the power and, at `step` keyed on the board screen, shows the loss on
/// every counter (which counts it as power spent). Answers the price.
int pay(RootNode* root, AnimationBuilder* builder, int step, const Bonus* bonus,
        DataHolder* holder);
/// Takes a gem off the board for a bonus and gives back its power, 2 × (type + 1). At `step`,
/// keyed on the board screen, one after another: `sound`, the cell's mark fading, the gem
/// shrinking and leaving the board, 0.2 s, and the refund on the counters. The mark must have
/// been shown before (a pick, or the bonus's own mark). Answers the refund.
int removeCrystal(RootNode* root, AnimationBuilder* builder, int step, Crystal* crystal,
                  const std::string& sound, DataHolder* holder);
/// Shows the mark of the gem's cell at `step`: the gem is chosen.
void markCrystal(RootNode* root, AnimationBuilder* builder, int step, const Crystal* crystal);
/// The end of a finished choice: the marks of the gems it could not take fade at `step`, and
/// both target sets are emptied (they must never outlive their choice).
void clearTargets(RootNode* root, AnimationBuilder* builder, int step);

}  // namespace BonusHelper
