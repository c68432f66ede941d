#pragma once

#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace engine

/// The banner that tells the player what to do while choosing gems for a bonus.
///
/// The text changes the moment it is set (also when the appear action is only built), so a
/// count that changes with every pick is never behind the board.
class AdviceNode : public engine::Node {
public:
    static AdviceNode* create();

    bool init() override;

    void updateAdvice(const std::string& text) const;
    /// Sets the text now and returns the banner's 0.1 s fade in (bound to the banner).
    engine::FiniteTimeAction* initAppearAction(const std::string& text) const;
    /// The banner's 0.1 s fade out (bound to the banner).
    engine::FiniteTimeAction* initDisappearAction() const;

    engine::Sprite* getBanner() const { return banner_; }
    /// Null when the font could not be opened.
    engine::Label* getTextLabel() const { return textLabel_; }

protected:
    AdviceNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    engine::Sprite* banner_ = nullptr;  // children, owned by the tree
    engine::Label* textLabel_ = nullptr;
};
