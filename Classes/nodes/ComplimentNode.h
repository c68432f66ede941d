#pragma once

#include <string>

#include "action/ActionQueueNode.h"
#include "engine/base/Create.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Sprite;
}  // namespace engine

/// The banner that praises a good move over the board: text and sound, a short fade in,
/// a hold and a fade out.
///
/// It plays on its own queue, so compliments of quick moves show one after another and the
/// request that asked for one never waits for it.
class ComplimentNode : public ActionQueueNode {
public:
    static ComplimentNode* create();

    bool init() override;

    /// An instant call (bound to this node) that, when played, queues on this node: 0.2 s
    /// delay, the text, the sound, 0.1 s fade in, 0.6 s hold, 0.1 s fade out.
    engine::FiniteTimeAction* initComplimentAction(const std::string& text,
                                                   const std::string& soundName);

    engine::Sprite* getBanner() const { return banner_; }
    /// Null when the font could not be opened.
    engine::Label* getTextLabel() const { return textLabel_; }

protected:
    ComplimentNode() = default;
    friend class engine::Create;  // runs the protected creation step

private:
    engine::Sprite* banner_ = nullptr;  // children, owned by the tree
    engine::Label* textLabel_ = nullptr;
};
