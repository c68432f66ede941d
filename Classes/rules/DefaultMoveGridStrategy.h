#pragma once

#include <array>
#include <string>
#include <vector>

#include "action/ActionStepStrategy.h"
#include "engine/math/Vec2.h"

class Crystal;
class CrystalNode;
class Grid;
class GridNode;

/// The swipe rule: every gem slides as far as it can in the swipe's direction, and a gem
/// that meets one of its own type merges into it, making the next type.
///
/// Cells nearest the wall the gems move towards are handled first, and a gem that received a
/// merge in this swipe takes no second one, so no gem takes part in two merges. Answers true
/// when the board changed.
class DefaultMoveGridStrategy : public ActionStepStrategy<engine::Vec2> {
public:
    /// Shorter swipes (taps and slips) move nothing.
    static constexpr float MIN_SWIPE_LENGTH = 20.0f;

    static DefaultMoveGridStrategy* create(RootNode* root);

    /// The swipe's direction: the dominant axis (a swipe at exactly 45° counts as vertical),
    /// signed by the component truncated towards zero.
    static engine::Vec2 getDirection(const engine::Vec2& swipe);
    static bool isHorizontal(const engine::Vec2& swipe);

    bool init(RootNode* root) override;
    bool handle(AnimationBuilder* builder, engine::Vec2* swipe, DataHolder* holder) override;

    void onEnter() override;
    void onExit() override;

private:
    bool handlePosition(const engine::Vec2& cell, const engine::Vec2& direction);
    bool canMerge(Crystal* moving, Crystal* target) const;
    void mergeCrystals(Crystal* moving, const engine::Vec2& from, Crystal* target,
                       const engine::Vec2& at);
    void moveCrystal(Crystal* crystal, const engine::Vec2& from, const engine::Vec2& to);
    void addMoveAction(CrystalNode* node, const engine::Vec2& position);
    void addMergeAction(CrystalNode* moving, CrystalNode* target, const engine::Vec2& position);

    std::array<std::string, 4> moveSounds_;
    std::array<std::string, 4> mergeSounds_;
    std::array<std::string, 4> appearSounds_;
    GridNode* gridNode_ = nullptr;  // taken on entering the scene
    Grid* grid_ = nullptr;
    std::vector<Crystal*> mergedCrystals_;  // the merge guard of the swipe being handled
    DataHolder* holder_ = nullptr;
    AnimationBuilder* builder_ = nullptr;
};
