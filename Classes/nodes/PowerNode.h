#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace engine

/// The ancient-power counter: its icon, the amount, and the change that flashes over the
/// amount with a magic burst whenever the amount moves.
///
/// The board has one at its foot and each bonus panel another; `PowerHelper` keeps them
/// together.
class PowerNode : public engine::Node {
public:
    static PowerNode* create();

    bool init() override;

    void setAmountLabel(int amount) const;
    /// "power/icon_all" when both, "power/icon_boosted" or "power/icon_reduced" for one,
    /// "power/icon" for neither.
    void setPowerIcon(bool boosted, bool reduced) const;
    static const std::string& getIconFrame(bool boosted, bool reduced);
    /// The text the change flashes: "+" and the number for a gain, the bare number otherwise
    /// (a minus sign for a loss, "0" for no change).
    static std::string formatDelta(int delta);

    /// Bound to this node: the new amount is written at once but hidden, the change flashes
    /// over it (1.5× and opaque, with magic in for a gain or none, magic out for a loss),
    /// and after 0.2 s the change shrinks and fades while the amount fades in, both over 0.4 s.
    engine::FiniteTimeAction* initUpdateAmountAction(int amount, int delta);

    engine::Sprite* getIcon() const { return icon_; }
    /// Null when the font could not be opened.
    engine::Label* getAmountLabel() const { return amountLabel_; }
    engine::Label* getDeltaLabel() const { return deltaLabel_; }

protected:
    PowerNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    void showChange(int amount, int delta);

    engine::Sprite* icon_ = nullptr;  // children, owned by the tree
    engine::Label* amountLabel_ = nullptr;
    engine::Label* deltaLabel_ = nullptr;
};
