#pragma once

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

class AnimationBuilder;
class DataHolder;
class FameNode;
class RootNode;

/// What the fame rules share: scrolling the hall-of-fame strip by one type, and keeping it in
/// step with the best gem of the board.
///
/// Every strip action goes into the builder wrapped in the strip's background action, so the
/// strip plays its scrolling on its own queue, one move after another, without holding up the
/// board's groups.
namespace FameHelper {

/// One spawn of slides that centres type `a` + 1: slot a − 1 to the outer right, a to the
/// inner right, a + 1 to the centre, a + 2 to the inner left. Slots without a mark (below 0,
/// beyond the last gem type) are skipped; null when none of the four has one.
engine::FiniteTimeAction* initMoveRightActions(RootNode* root, int a);
/// The mirror image, centring type `a` − 1: slot a + 1 to the outer left, a to the inner left,
/// a − 1 to the centre, a − 2 to the inner right.
engine::FiniteTimeAction* initMoveLeftActions(RootNode* root, int a);

/// Adds `action` at the animation step, keyed on `node`, wrapped in the strip's background
/// action. Nothing is added without a builder or an action.
void addStripAction(AnimationBuilder* builder, int step, engine::Node* node, FameNode* strip,
                    engine::FiniteTimeAction* action);

/// Brings the strip and the fame's current value to the board's best gem type, all at the
/// animation step, keyed on `node`. A strip scrolled by hand is first brought back to the
/// current value; then each newly reached type scrolls in and is taken (counted under
/// `FAME_REACHED_BASE` + that type), or each lost type is dropped and scrolled out. The model
/// changes also without a builder.
void applyMaxValue(RootNode* root, engine::Node* node, AnimationBuilder* builder, int step,
                   DataHolder* holder);

}  // namespace FameHelper
