/*
 * Reduces a swipe to a unit direction, walks the cells in an order taken from it, and merges,
 * moves or leaves the gem found in a cell. The grid model changes during the walk, and the
 * matching node actions are queued alongside. Grid and board node are held between onEnter and
 * onExit, while builder, holder and merge guard are set anew for a swipe so that the private
 * helpers can reach them. A swipe that changes nothing queues no action and leaves the holder as
 * it was.
 */
#include "rules/DefaultMoveGridStrategy.h"

#include <algorithm>
#include <cmath>

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "engine/base/Random.h"
#include "model/Crystal.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/GridHelper.h"
#include "nodes/CrystalNode.h"
#include "nodes/GameStateNode.h"
#include "nodes/GridNode.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

namespace {

// Paid once for a swipe that changes the board, however many gems move or merge.
constexpr int UPGRADE_POINTS_PER_MOVE = 20;

// The sign of the component truncated towards zero: 1 from 1 up, −1 from −1 down, 0 between.
// Decided on the float itself, since a component beyond the int range (a script's 3e9) has no
// int to truncate to.
float truncatedSign(float value) {
    // A NaN fails both comparisons and ends as 0, which handle() then refuses as no direction.
    if (value >= 1.0f) {
        return 1.0f;
    }
    if (value <= -1.0f) {
        return -1.0f;
    }
    return 0.0f;
}

}  // namespace

DefaultMoveGridStrategy* DefaultMoveGridStrategy::create(RootNode* root) {
    return engine::Create::object<DefaultMoveGridStrategy>(root);
}

bool DefaultMoveGridStrategy::isHorizontal(const engine::Vec2& swipe) {
    return std::fabs(swipe.x) > std::fabs(swipe.y);
}

engine::Vec2 DefaultMoveGridStrategy::getDirection(const engine::Vec2& swipe) {
    // A swipe of (30, -40) gives (0, -1), and (-50, 10) gives (-1, 0).
    return isHorizontal(swipe) ? engine::Vec2{truncatedSign(swipe.x), 0.0f}
                               : engine::Vec2{0.0f, truncatedSign(swipe.y)};
}

bool DefaultMoveGridStrategy::init(RootNode* root) {
    if (!ActionStepStrategy::init(root)) {
        return false;
    }
    using namespace AudioEffect;
    // The same index in the three arrays makes up one sound set, so their orders must stay
    // matched.
    moveSounds_ = {CRYSTAL_MOVE_1, CRYSTAL_MOVE_2, CRYSTAL_MOVE_3, CRYSTAL_MOVE_4};
    mergeSounds_ = {CRYSTAL_MERGE_1, CRYSTAL_MERGE_2, CRYSTAL_MERGE_3, CRYSTAL_MERGE_4};
    appearSounds_ = {CRYSTAL_APPEAR_1, CRYSTAL_APPEAR_2, CRYSTAL_APPEAR_3, CRYSTAL_APPEAR_4};
    return true;
}

void DefaultMoveGridStrategy::onEnter() {
    ActionStepStrategy::onEnter();
    gridNode_ = getGameStateNode()->getGridNode();
    grid_ = getGameState()->getGrid();
}

void DefaultMoveGridStrategy::onExit() {
    // With these cleared, a swipe handled outside the scene is refused by the first check of
    // handle().
    gridNode_ = nullptr;
    grid_ = nullptr;
    ActionStepStrategy::onExit();
}

bool DefaultMoveGridStrategy::handle(AnimationBuilder* builder, engine::Vec2* swipe,
                                     DataHolder* holder) {
    // At a length of 20 or more the larger component is at least about 14, so an ordinary swipe
    // that passes here has a direction.
    if (!swipe || !grid_ || !gridNode_ || swipe->length() < MIN_SWIPE_LENGTH) {
        return false;
    }
    const engine::Vec2 direction = getDirection(*swipe);
    if (direction.x == 0.0f && direction.y == 0.0f) {
        return false;  // no direction (a vector of NaNs): a gem would meet itself
    }
    holder_ = holder;
    builder_ = builder;
    // Guards left from the last swipe would stop those gems from receiving a merge in this one.
    mergedCrystals_.clear();

    // The order matters: swiping right with unlike gems at x 0 and 1 of a four-wide row, the gem
    // at 1 must go to 3 first, so that the one at 0 can reach 2.
    const auto xs = GridHelper::getTraversal(static_cast<int>(direction.x));
    const auto ys = GridHelper::getTraversal(static_cast<int>(direction.y));
    bool changed = false;
    for (int x : xs) {
        for (int y : ys) {
            // Every cell is visited, whatever the earlier ones did.
            changed = handlePosition({static_cast<float>(x), static_cast<float>(y)}, direction) ||
                      changed;
        }
    }
    if (!changed) {
        return false;
    }

    // One draw picks the whole swipe's sound set: move, merge and the new gem's appearance.
    const int set = engine::Random::uniformInt(0, 3);
    // The new gem is not made here, so its sound is left in the holder, while the move and merge
    // sounds are queued directly.
    holder->setStringData(DataKey::APPEAR_SOUND, appearSounds_[set]);
    GameStateNode* screen = getGameStateNode();
    builder->addAction(AnimationStep::CRYSTALS_MOVE, screen,
                       PlayAudioAction::create(moveSounds_[set]));
    if (!mergedCrystals_.empty()) {
        builder->addAction(AnimationStep::CRYSTALS_MERGE, screen,
                           PlayAudioAction::create(mergeSounds_[set]));
    }
    holder->incIntData(DataKey::MOVES, 1);
    holder->incIntData(DataKey::UPGRADE_PROGRESS, UPGRADE_POINTS_PER_MOVE);
    return true;
}

bool DefaultMoveGridStrategy::handlePosition(const engine::Vec2& cell,
                                             const engine::Vec2& direction) {
    Crystal* crystal = grid_->getCrystalAt(cell);
    if (!crystal) {
        return false;
    }
    // The last free cell on the way, or the gem's own cell when it is blocked at once. With an
    // obstacle at x 3, a gem sliding right from 0 gets 2, and the obstacle is found at 2 + 1.
    const engine::Vec2 farthest = grid_->findFartherestPosition(cell, direction);
    const engine::Vec2 next = farthest + direction;
    Crystal* other = grid_->getCrystalAt(next);  // null beyond the wall
    // Tested before the check for standing still, because a gem next to its match has not moved
    // and must still merge.
    if (other && canMerge(crystal, other)) {
        mergeCrystals(crystal, cell, other, next);
        return true;
    }
    if (farthest == cell) {
        return false;
    }
    moveCrystal(crystal, cell, farthest);
    return true;
}

// With types 2, 1, 1 against the right wall, the two 1s merge into a 2. The first 2 now matches it
// by type, and this guard alone makes it stop beside it.
bool DefaultMoveGridStrategy::canMerge(Crystal* moving, Crystal* target) const {
    return moving->getType() == target->getType() &&
           std::find(mergedCrystals_.begin(), mergedCrystals_.end(), target) ==
               mergedCrystals_.end();
}

void DefaultMoveGridStrategy::mergeCrystals(Crystal* moving, const engine::Vec2& from,
                                            Crystal* target, const engine::Vec2& at) {
    // Both nodes are looked up before the grid changes, and the moving gem is not touched after
    // the merge, when the grid no longer holds it.
    CrystalNode* movingNode = gridNode_->getCrystalNode(moving->getId());
    CrystalNode* targetNode = gridNode_->getCrystalNode(target->getId());
    grid_->mergeCrystals(moving, from, target, at);
    addMergeAction(movingNode, targetNode, gridNode_->convertToNodePosition(at));
    mergedCrystals_.push_back(target);
    holder_->incIntData(DataKey::MERGES, 1);
    // Read after the merge, so two gems of type 1 count as one new gem of type 2.
    holder_->incIntData(DataKey::NEW_CRYSTAL_BASE + target->getType(), 1);
}

void DefaultMoveGridStrategy::moveCrystal(Crystal* crystal, const engine::Vec2& from,
                                          const engine::Vec2& to) {
    CrystalNode* node = gridNode_->getCrystalNode(crystal->getId());
    grid_->moveCrystal(crystal, from, to);
    addMoveAction(node, gridNode_->convertToNodePosition(to));
}

void DefaultMoveGridStrategy::addMoveAction(CrystalNode* node, const engine::Vec2& position) {
    if (node) {
        builder_->addAction(AnimationStep::CRYSTALS_MOVE, node,
                            CrystalNode::initMoveAction(node, position));
    }
}

void DefaultMoveGridStrategy::addMergeAction(CrystalNode* moving, CrystalNode* target,
                                             const engine::Vec2& position) {
    // The moving node slides onto the target's cell in the move step and is removed in the merge
    // step, as the target plays its merge animation. A missing node loses its animation, but the
    // merge in the model stands.
    if (moving) {
        builder_->addAction(AnimationStep::CRYSTALS_MOVE, moving,
                            CrystalNode::initMoveAction(moving, position));
        builder_->addAction(AnimationStep::CRYSTALS_MERGE, moving,
                            CrystalNode::initRemoveAction(moving));
    }
    if (target) {
        builder_->addAction(AnimationStep::CRYSTALS_MERGE, target,
                            target->initMergeAnimationAction());
    }
}
