#pragma once

#include <vector>

namespace engine {
class FiniteTimeAction;
}

class DataHolder;
class PowerNode;
class RootNode;

/// Shows every change of the ancient-power amount on all the game's power counters at
/// once: the board's, and those at the foot of the dead-end, thriftbox and master panels.
namespace PowerHelper {

/// The counters that show the power: the board's first, then each bonus panel's that exists.
std::vector<PowerNode*> getPowerNodes(RootNode* root);

/// For a change already made to the model: a sound, then every counter's update to the
/// current amount with `delta` flashing over it. A loss plays the power-down sound and adds
/// its size to the request's power spent (which fills the thriftbox); gains take turns over
/// the three power-up sounds within one request. Null without a scene root.
engine::FiniteTimeAction* initUpdateAmountAction(RootNode* root, DataHolder* holder, int delta);
/// Writes the amount on every counter at once.
void setAmountLabel(RootNode* root, int amount);
/// Sets the icon of every counter at once.
void setPowerIcon(RootNode* root, bool boosted, bool reduced);

}  // namespace PowerHelper
