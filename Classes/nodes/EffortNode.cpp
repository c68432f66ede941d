/*
 * Shows a mark for one gem type: an outline with a gem on top of it. Two scales work
 * independently: the node's own scale reveals the whole mark, while the inner gem's scale tells
 * whether the mark is taken. Both start at 0, so the appear action shows just the outline until
 * the gem is scaled up by setTaken or the take action.
 */
#include "nodes/EffortNode.h"

#include <algorithm>

#include "effects/MainTexture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "model/Crystal.h"
#include "nodes/CrystalNode.h"
#include "nodes/MarkBounds.h"

using TexturePacker::MainTexture;

// Entries stand in order of gem type, starting at 0; the empty last one means no outline. The
// array is built once on first use, so references into it stay valid.
const std::array<std::string, 13>& EffortNode::getFrameNames() {
    static const std::array<std::string, 13> names = {
        MainTexture::fameCrystal01,
        MainTexture::fameCrystal02,
        MainTexture::fameCrystal03,
        MainTexture::fameCrystal04,
        MainTexture::fameCrystal05,
        MainTexture::fameCrystal06,
        MainTexture::fameCrystal07,
        MainTexture::fameCrystal08,
        MainTexture::fameCrystal09,
        MainTexture::fameCrystal10,
        MainTexture::fameCrystal11,
        MainTexture::fameCrystal12,
        "",
    };
    return names;
}

EffortNode* EffortNode::create(int type) {
    return engine::Create::object<EffortNode>(type);
}

bool EffortNode::init(int type) {
    // A negative type would make a random gem, not the mark of a type.
    if (type < 0 || !engine::Node::init()) {
        return false;
    }
    type_ = type;
    setTag(type);
    // The gem model is made just for this mark and kept alive by the gem node.
    crystalNode_ = CrystalNode::create(Crystal::create(type));
    if (!crystalNode_) {
        return false;
    }
    const auto& names = getFrameNames();
    // Types past the table share its last entry: type 3 takes index 3, while 12 and 40 both take
    // index 12 and get no outline.
    const std::string& frame =
        names[std::min<std::size_t>(static_cast<std::size_t>(type), names.size() - 1)];
    if (!frame.empty()) {
        outline_ = engine::Sprite::createWithSpriteFrameName(frame);
    }
    if (outline_) {
        outline_->setPosition(0.0f, 0.0f);
        addChild(outline_, 0);
    }
    crystalNode_->setPosition(0.0f, 0.0f);
    // Order 1 keeps the gem above the outline at order 0.
    addChild(crystalNode_, 1);
    setScale(0.0f);
    promiseMarkBounds(*this);
    return true;
}

// Sets the state at once, without animation; the take and lose actions reach the same scales over
// 0.2 s.
void EffortNode::setTaken(bool taken) const {
    crystalNode_->setScale(taken ? 1.0f : 0.0f);
}

engine::FiniteTimeAction* EffortNode::initAppearAction() {
    return engine::TargetedAction::create(
        this, engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)));
}

engine::FiniteTimeAction* EffortNode::initTakeAction() const {
    return CrystalNode::initAppearAction(crystalNode_);
}

engine::FiniteTimeAction* EffortNode::initLoseAction() {
    return CrystalNode::initDisappearAction(crystalNode_);
}

// Empties the mark in one instant when played, not when built, and without the shrinking of
// initLoseAction.
engine::FiniteTimeAction* EffortNode::initSilentLoseAction() {
    CrystalNode* gem = crystalNode_;
    return engine::TargetedAction::create(gem,
                                          engine::CallFunc::create([gem] { gem->setScale(0.0f); }));
}

// Moves the whole mark, outline and gem together, to an absolute position in its parent.
engine::FiniteTimeAction* EffortNode::initMoveAction(const engine::Vec2& position) {
    return engine::TargetedAction::create(this, engine::MoveTo::create(0.2f, position));
}
