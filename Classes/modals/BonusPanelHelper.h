#pragma once

#include <string>

namespace engine {
class Label;
}

class BonusNode;
class ModalNode;
class Power;

/// The pieces the three bonus panels (dead end, thriftbox, master) are built from, and the
/// refresh they share: each bonus button shows its price as the power model makes it.
/// Positions are in the panel's scrolled content, x = 0 on its centre line.
namespace BonusPanelHelper {

/// The width a panel's paragraph wraps at.
inline constexpr float TEXT_WIDTH = 270.0f;

/// Adds `label` (null-safe) as a paragraph: hanging from its middle top at (0, y), its lines
/// centred and wrapped at `TEXT_WIDTH`. A tag of 0 or more marks it for the refresh.
engine::Label* addTextBlock(ModalNode* modal, engine::Label* label, float y, int tag = -1);
/// The divider picture across the panel at height y.
void addDivider(ModalNode* modal, float y);
/// Adds the button (null-safe) centred at (0, y), tagged (its analytic click type too).
void addBonusNode(ModalNode* modal, BonusNode* button, float y, int tag);

/// The content's element with that tag when it is a bonus button, else null.
BonusNode* getBonusNode(const ModalNode* modal, int tag);
/// The content's element with that tag when it is a label, else null.
engine::Label* getLabel(const ModalNode* modal, int tag);
/// The button's cost: its bonus's price after the power's halving, with the mark that says
/// whether the price is halved.
void showCost(const BonusNode* button, const Power* power);

}  // namespace BonusPanelHelper
