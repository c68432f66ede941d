#pragma once

class AnimationBuilder;
class GameStateNode;

/// The swap between the game view and the progress view (the level track): the board and the
/// fame strip leave as the track slides in, and the Miravel button glows while the track is
/// shown. Every action is added at the given animation step, keyed on the node it moves, so
/// they all play at once.
namespace MiravelHelper {

/// The fame strip rises away, the board slides out to the left, the track comes in from the
/// right, the Miravel button lights up; a tutorial screen on show steps aside.
void initSwitchToProgressActions(GameStateNode* screen, AnimationBuilder* builder, int step);
/// The reverse: strip and board come back, the track leaves, the light goes out; a tutorial
/// screen that stepped aside shows again.
void initSwitchToGameActions(GameStateNode* screen, AnimationBuilder* builder, int step);

}  // namespace MiravelHelper
