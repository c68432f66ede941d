#pragma once

#include <map>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "model/Bonus.h"
#include "nodes/ModalButtonNode.h"

/// A panel button that offers one bonus: its icon, its text, and its power cost with the
/// power mark (normal or reduced) beside it.
///
/// The button holds the bonus itself, so a rule that reads the bonus from the tapped button
/// always gets the model's object.
class BonusNode : public ModalButtonNode {
public:
    /// Null without a bonus. A bonus type without an icon frame gets a button without icon.
    static BonusNode* create(const std::string& text, const std::string& eventName, Bonus* bonus);

    /// The icon frame of each bonus type that has one (the best-gem bonus shows a gem instead).
    static const std::map<int, std::string>& getIconFrames();

    Bonus* getBonus() const { return bonus_.get(); }
    /// Null when the button font could not be opened.
    engine::Label* getCostLabel() const { return costLabel_; }
    void setCostLabel(const std::string& text) const;
    /// Shows the reduced power mark exactly when `reduced`, the normal one otherwise.
    void setPowerIcon(bool reduced) const;
    engine::Sprite* getPowerIcon() const { return powerIcon_; }
    engine::Sprite* getReducedPowerIcon() const { return reducedPowerIcon_; }

    virtual bool init(const std::string& text, const std::string& eventName, Bonus* bonus);

protected:
    BonusNode() = default;
    friend class engine::Create;  // runs the protected creation step
    using ModalButtonNode::init;

    /// The shared creation of both bonus buttons, with the icon already chosen.
    bool initWithIcon(engine::Node* icon, const std::string& text, const std::string& eventName,
                      Bonus* bonus);

private:
    engine::RefPtr<Bonus> bonus_;
    engine::Label* costLabel_ = nullptr;  // children, owned by the tree
    engine::Sprite* powerIcon_ = nullptr;
    engine::Sprite* reducedPowerIcon_ = nullptr;
};
