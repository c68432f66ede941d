/*
 * Changes a bonus group's progress and queues the matching button animation. The model is updated
 * first, and the animation is then chosen from the group's new state and whether the button is
 * already lit.
 */
#include "rules/BonusGroupHelper.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "model/BonusGroup.h"
#include "nodes/ProgressButtonNode.h"

namespace BonusGroupHelper {

void addBonusGroupProgress(BonusGroup* group, ProgressButtonNode* button, AnimationBuilder* builder,
                           int delta, bool wait) {
    if (!group) {
        return;
    }
    // Summed wide: a hostile progress and a huge delta must not wrap round to a full group.
    const std::int64_t sum = static_cast<std::int64_t>(group->getProgress()) + delta;
    group->setProgress(static_cast<int>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    // The progress is already stored at this point, so a caller without a builder or button still
    // changes the group and only goes without the animation.
    if (!builder || !button) {
        return;
    }
    constexpr int step = AnimationStep::BONUS_PROGRESS;
    if (!group->isActive()) {
        builder->addAction(step, button,
                           button->initUpdateProgressAction(group->getProgressPercent()));
    } else if (button->isHighlighted()) {
        builder->addAction(step, button, button->initShakeAction());
    } else {
        // The delay has to be added first, ahead of the full gauge and the highlight it holds
        // back.
        if (wait) {
            builder->addAction(step, button, button->initDelayAction());
        }
        builder->addAction(step, button, button->initUpdateProgressAction(1.0f));
        builder->addAction(step, button, button->initHighlightAction());
    }
}

}  // namespace BonusGroupHelper
