#pragma once

class AnimationBuilder;
class BonusGroup;
class ProgressButtonNode;

/// How the thriftbox and the master fill up, and what their board buttons show of it.
namespace BonusGroupHelper {

/// Adds `delta` (negative after a bonus of the group was used) to the group's progress, never
/// past its limit, and shows it on its button at `BONUS_PROGRESS`: while the group is not
/// full the gauge follows its share; once full a lit button only wobbles; a group that has
/// just filled shows a full gauge and lights up, after a pause when `wait` (a compliment of
/// the same turn shows first).
void addBonusGroupProgress(BonusGroup* group, ProgressButtonNode* button, AnimationBuilder* builder,
                           int delta, bool wait);

}  // namespace BonusGroupHelper
